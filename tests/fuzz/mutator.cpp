#include "tests/fuzz/mutator.h"

#include <algorithm>

namespace fuzz {

Mutator::Mutator(std::uint64_t seed, std::vector<Bytes> seeds, Dictionary dictionary)
    : state_(seed), seeds_(std::move(seeds)), dictionary_(std::move(dictionary)), max_size_(512) {
  for (const Bytes& s : seeds_) max_size_ = std::max(max_size_, s.size() + 64);
}

std::uint64_t Mutator::random() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::size_t Mutator::below(std::size_t bound) {
  return bound == 0 ? 0 : static_cast<std::size_t>(random() % bound);
}

const Bytes& Mutator::some_seed() { return seeds_[below(seeds_.size())]; }

void Mutator::insert(Bytes& bytes, const Bytes& piece) {
  const auto at = static_cast<std::ptrdiff_t>(below(bytes.size() + 1));
  bytes.insert(bytes.begin() + at, piece.begin(), piece.end());
}

// One edit. Ranges are short, so that an edit changes a part and leaves the rest readable.
void Mutator::edit(Bytes& bytes) {
  const std::size_t size = bytes.size();
  switch (below(8)) {
    case 0:  // flip one bit
      if (size > 0) bytes[below(size)] ^= static_cast<std::uint8_t>(1u << below(8));
      break;
    case 1:  // one byte of any value
      if (size > 0) bytes[below(size)] = static_cast<std::uint8_t>(random());
      break;
    case 2:  // insert a token
      if (!dictionary_.empty()) insert(bytes, dictionary_[below(dictionary_.size())]);
      break;
    case 3:  // overwrite with a token
      if (!dictionary_.empty() && size > 0) {
        const Bytes& token = dictionary_[below(dictionary_.size())];
        const std::size_t at = below(size);
        for (std::size_t i = 0; i < token.size() && at + i < size; ++i) bytes[at + i] = token[i];
      }
      break;
    case 4: {  // cut a range
      const std::size_t at = below(size);
      const std::size_t count = std::min(size - at, 1 + below(16));
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
      break;
    }
    case 5: {  // repeat a range
      if (size == 0) break;
      const std::size_t at = below(size);
      const std::size_t count = std::min(size - at, 1 + below(16));
      const Bytes piece(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
      insert(bytes, piece);
      break;
    }
    case 6: {  // splice in a range of another seed
      const Bytes& other = some_seed();
      if (other.empty()) break;
      const std::size_t at = below(other.size());
      const std::size_t count = std::min(other.size() - at, 1 + below(32));
      insert(bytes, Bytes(other.begin() + static_cast<std::ptrdiff_t>(at),
                          other.begin() + static_cast<std::ptrdiff_t>(at + count)));
      break;
    }
    default:  // cut the end off
      bytes.resize(below(size + 1));
      break;
  }
}

Bytes Mutator::next() {
  // Now and then the previous input again, so that edits can pile up.
  Bytes bytes = !previous_.empty() && below(4) == 0 ? previous_ : some_seed();
  for (std::size_t edits = 1 + below(4); edits > 0; --edits) edit(bytes);
  if (bytes.size() > max_size_) bytes.resize(max_size_);
  previous_ = bytes;
  return bytes;
}

}  // namespace fuzz
