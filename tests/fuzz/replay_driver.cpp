// Runs a fuzz target without libFuzzer: every seed of its corpus folder, then a fixed
// series of pseudo-random mutations of them. The same seed gives the same inputs on every
// machine, so a failure here can always be replayed.
//
//   <target> <corpus folder> [--dict <file>] [--mutations <count>] [--seed <number>] [--trace 1]
//
// --trace 1 prints every input before it runs: the last one printed is the one that failed,
// also where a sanitizer stops the process without the report of the input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/dictionary.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/mutator.h"
#include "tests/tools/files.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Options {
  fs::path corpus;
  fs::path dictionary;
  long mutations = 2000;
  std::uint64_t seed = 1;
  bool trace = false;
};

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: fuzz_<target> <corpus folder> [--dict <file>] [--mutations <count>] "
               "[--seed <number>] [--trace 1]\n");
  std::exit(2);
}

Options read_options(int argc, char** argv) {
  Options options;
  if (argc < 2) usage();
  // Absolute: a target may move into a scratch folder of its own.
  options.corpus = fs::absolute(argv[1]);
  for (int i = 2; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 >= argc) usage();
    const char* value = argv[i + 1];
    if (name == "--dict")
      options.dictionary = fs::absolute(value);
    else if (name == "--mutations")
      options.mutations = std::strtol(value, nullptr, 10);
    else if (name == "--seed")
      options.seed = std::strtoull(value, nullptr, 10);
    else if (name == "--trace")
      options.trace = std::strcmp(value, "0") != 0;
    else
      usage();
  }
  return options;
}

Bytes file_bytes(const fs::path& path) {
  const std::string text = test_tools::read_file(path);
  return {text.begin(), text.end()};
}

// Sorted by name, so the mutations do not depend on the order the folder lists them in.
std::vector<std::pair<std::string, Bytes>> read_corpus(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::pair<std::string, Bytes>> seeds;
  for (const fs::path& path : paths) seeds.emplace_back(path.filename().string(), file_bytes(path));
  return seeds;
}

bool trace = false;

void run(const Bytes& input, const std::string& origin) {
  fuzz::set_current_input(input.data(), input.size(), origin);
  if (trace) fuzz::report_current_input();
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

// Sanitizers call this on the way down, so that a crash shows the input that caused it.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

int main(int argc, char** argv) {
  const Options options = read_options(argc, argv);
  trace = options.trace;
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(fuzz::report_current_input);

  const auto seeds = read_corpus(options.corpus);
  if (seeds.empty()) {
    std::fprintf(stderr, "no seed inputs in %s\n", options.corpus.c_str());
    return 1;
  }
  std::vector<Bytes> pool;
  for (const auto& [name, bytes] : seeds) {
    run(bytes, name);
    pool.push_back(bytes);
  }

  fuzz::Mutator mutator(options.seed, pool,
                        options.dictionary.empty() ? fuzz::Dictionary{}
                                                   : fuzz::read_dictionary(options.dictionary));
  for (long n = 1; n <= options.mutations; ++n) {
    const Bytes input = mutator.next();
    run(input, "mutation " + std::to_string(n) + " of seed " + std::to_string(options.seed));
  }
  fuzz::set_current_input(nullptr, 0, "");
  std::printf("%zu seeds and %ld mutations passed\n", seeds.size(), options.mutations);
  return 0;
}
