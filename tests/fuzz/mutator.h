#pragma once
// Deterministic mutations for the replay driver: each input is a seed (or the previous
// input) changed by a few edits: bit flips, random bytes, dictionary tokens, cut, copied or
// spliced ranges.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/dictionary.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

class Mutator {
 public:
  Mutator(std::uint64_t seed, std::vector<Bytes> seeds, Dictionary dictionary);
  Bytes next();

 private:
  std::uint64_t random();                 // splitmix64: the same numbers everywhere
  std::size_t below(std::size_t bound);   // 0 .. bound-1; 0 for bound 0
  void edit(Bytes& bytes);
  void insert(Bytes& bytes, const Bytes& piece);
  const Bytes& some_seed();

  std::uint64_t state_;
  std::vector<Bytes> seeds_;
  Dictionary dictionary_;
  Bytes previous_;
  std::size_t max_size_;
};

}  // namespace fuzz
