/*
 * Reduces a picture to a small palette and one index a pixel. choose_colours counts the pixels of
 * each six-bit colour and lists the colours found as shades; groups are neighbouring ranges of
 * that one list, which split reorders and divides until the limit is reached. Each group then
 * gives one palette entry, and the table of counts is reused to lead from a colour to its entry.
 */
#include "platform/image/colour_choice.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// A colour of six bits a component as one number, red highest.
using Key = std::uint32_t;
constexpr int KEYS = 1 << 18;

int component(Key key, int axis) { return int(key >> (12 - 6 * axis) & 63); }

// Scaled to the nearest step, not shifted: 255 gives 63, 128 gives 32, 2 gives 0 and 3 gives 1.
std::uint8_t six_bits(std::uint32_t eight_bits) { return std::uint8_t((eight_bits * 63 + 127) / 255); }

Key key_of(std::uint32_t rgb) {
  return Key(six_bits(rgb >> 16 & 0xff)) << 12 | Key(six_bits(rgb >> 8 & 0xff)) << 6 | six_bits(rgb & 0xff);
}

struct Shade {
  Key key;
  std::uint32_t pixels;
};

// shades[begin, end), with the component that reaches furthest across them.
struct Group {
  std::size_t begin, end;
  std::uint64_t pixels;
  int axis, reach;
};

Group group_of(const std::vector<Shade>& shades, std::size_t begin, std::size_t end) {
  // A reach of -1 lets even a group of one shade take axis 0; on equal reaches the earlier
  // component wins, red before green before blue.
  Group g{begin, end, 0, 0, -1};
  std::array<int, 3> low{63, 63, 63}, high{0, 0, 0};
  for (std::size_t i = begin; i < end; ++i) {
    g.pixels += shades[i].pixels;
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], component(shades[i].key, axis));
      high[axis] = std::max(high[axis], component(shades[i].key, axis));
    }
  }
  for (int axis = 0; axis < 3; ++axis)
    if (high[axis] - low[axis] > g.reach) g.axis = axis, g.reach = high[axis] - low[axis];
  return g;
}

// The group next to split: the widest reach weighted by pixels, the first of equals.
std::size_t widest(const std::vector<Group>& groups) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < groups.size(); ++i)
    if (groups[i].reach * groups[i].pixels > groups[best].reach * groups[best].pixels) best = i;
  return best;
}

// Sorted along its axis and cut where half its pixels lie before, each half keeping a shade.
void split(std::vector<Shade>& shades, std::vector<Group>& groups, std::size_t which) {
  // A copy, because the entry is overwritten and push_back may move the vector while the old
  // bounds are still needed.
  const Group g = groups[which];
  std::sort(shades.begin() + std::ptrdiff_t(g.begin), shades.begin() + std::ptrdiff_t(g.end),
            [axis = g.axis](const Shade& a, const Shade& b) {
              const int ca = component(a.key, axis), cb = component(b.key, axis);
              // Keys are unique, so this tie-break leaves one possible order and the result does
              // not depend on how std::sort treats equals.
              return ca != cb ? ca < cb : a.key < b.key;
            });
  // Pixel counts of 1, 2, 3, 4 are cut after the third shade, the first point where 2 * before
  // (12) reaches the total of 10. The bounds on cut leave a shade on both sides, so the group must
  // hold at least two.
  std::size_t cut = g.begin + 1;
  for (std::uint64_t before = shades[g.begin].pixels; cut + 1 < g.end && 2 * before < g.pixels; ++cut)
    before += shades[cut].pixels;
  groups[which] = group_of(shades, g.begin, cut);
  groups.push_back(group_of(shades, cut, g.end));
}

Rgb6 mean_of(const std::vector<Shade>& shades, const Group& g) {
  std::array<std::uint64_t, 3> sums{};
  for (std::size_t i = g.begin; i < g.end; ++i)
    for (int axis = 0; axis < 3; ++axis) sums[axis] += std::uint64_t(component(shades[i].key, axis)) * shades[i].pixels;
  // Rounded to nearest: three pixels of 10 and one of 20 give (50 + 2) / 4 = 13. A group of one
  // shade gets its own colour back exactly.
  auto mean = [&](int axis) { return std::uint8_t((sums[axis] + g.pixels / 2) / g.pixels); };
  return {mean(0), mean(1), mean(2)};
}

}  // namespace

void choose_colours(const std::uint32_t* pixels, std::size_t count, int limit, ChosenColours& chosen) {
  limit = std::clamp(limit, 1, MOST_CHOSEN_COLOURS);
  std::vector<std::uint32_t> seen(KEYS);
  for (std::size_t i = 0; i < count; ++i) ++seen[key_of(pixels[i])];
  std::vector<Shade> shades;
  for (Key key = 0; key < KEYS; ++key)
    if (seen[key]) shades.push_back({key, seen[key]});
  std::vector<Group> groups;
  if (shades.size() <= std::size_t(limit)) {
    for (std::size_t i = 0; i < shades.size(); ++i) groups.push_back({i, i + 1, shades[i].pixels, 0, 0});
  } else {
    // More shades than entries: some group always holds two, which differ somewhere.
    groups.push_back(group_of(shades, 0, shades.size()));
    while (groups.size() < std::size_t(limit)) split(shades, groups, widest(groups));
  }
  chosen.count = int(groups.size());
  for (std::size_t n = 0; n < groups.size(); ++n) {
    chosen.palette[n] = mean_of(shades, groups[n]);
    // The counts are already in the shades, so seen can now hold entry numbers. The groups cover
    // every shade, so no pixel's colour is left with a count in place of its entry.
    for (std::size_t i = groups[n].begin; i < groups[n].end; ++i) seen[shades[i].key] = std::uint32_t(n);
  }
  chosen.indexes.resize(count);
  for (std::size_t i = 0; i < count; ++i) chosen.indexes[i] = std::uint8_t(seen[key_of(pixels[i])]);
}

}  // namespace platform
