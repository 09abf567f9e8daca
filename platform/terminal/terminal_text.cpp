/*
 * Moves the page's text from pixel positions to terminal cells and builds the escape sequences
 * that write it. place_text comes first; its list then serves to blank the glyphs out of the
 * picture, to write the characters and to map a terminal cell back to a page pixel. The list's
 * order carries meaning: writing goes forward, so later texts cover earlier ones, and the lookup
 * goes backward to find the one on top. Colours stay palette indexes until they are written or
 * painted.
 */
#include "platform/terminal/terminal_text.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

struct Rgb8 {
  int r, g, b;
};

// The 16 terminal colours in their own order (red is 1, blue 4), as VGA shows them.
constexpr std::array<Rgb8, 16> ANSI_COLORS = {{
    {0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {170, 85, 0}, {0, 0, 170}, {170, 0, 170}, {0, 170, 170}, {170, 170, 170},
    {85, 85, 85}, {255, 85, 85}, {85, 255, 85}, {255, 255, 85}, {85, 85, 255}, {255, 85, 255}, {85, 255, 255},
    {255, 255, 255},
}};
constexpr std::array<int, 6> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};  // of the 256-colour cube

// Squared, which is enough because distances are only compared with each other.
int distance(const Rgb8& a, const Rgb8& b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// On a tie the lower level stays: 115 lies 20 from both 95 and 135 and gives index 1.
int nearest_level(int component) {
  int best = 0;
  for (int i = 1; i < 6; ++i)
    if (std::abs(CUBE_LEVELS[i] - component) < std::abs(CUBE_LEVELS[best] - component)) best = i;
  return best;
}

// The nearest of the cube's colours and of the grey ramp 232..255 (8, 18, .. 238).
int indexed_256(const Rgb8& c) {
  const int r = nearest_level(c.r), g = nearest_level(c.g), b = nearest_level(c.b);
  const Rgb8 cube{CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]};
  // Adding 5 before the division rounds to the nearest step. For (100,100,100), 97 / 10 gives step
  // 9, grey 98; its distance 12 beats the cube's 75 at level 95, so the result is 241.
  const int step = std::clamp(((c.r + c.g + c.b) / 3 - 8 + 5) / 10, 0, 23);
  const int grey = 8 + 10 * step;
  return distance(c, {grey, grey, grey}) < distance(c, cube) ? 232 + step : 16 + 36 * r + 6 * g + b;
}

int indexed_16(const Rgb8& c) {
  int best = 0;
  for (int i = 1; i < 16; ++i)
    if (distance(c, ANSI_COLORS[i]) < distance(c, ANSI_COLORS[best])) best = i;
  return best;
}

// "38;2;r;g;b" for a foreground, "48;..." for a background.
std::string color_parameters(const Rgb8& c, bool foreground, TerminalColors colors) {
  const std::string ground = foreground ? "3" : "4";
  switch (colors) {
    case TerminalColors::Direct:
      return ground + "8;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
    case TerminalColors::Indexed256: return ground + "8;5;" + std::to_string(indexed_256(c));
    case TerminalColors::Indexed16: break;
  }
  // The eight bright colours have a code range of their own: index 9 becomes 91 as a foreground
  // and 101 as a background, while index 1 becomes 31 or 41.
  const int index = indexed_16(c);
  return std::to_string(index < 8 ? (foreground ? 30 : 40) + index : (foreground ? 90 : 100) + index - 8);
}

Rgb8 rgb_of(const Palette& palette, std::uint8_t index) {
  const Rgb6& c = palette[index];
  return {widen_component(c.r), widen_component(c.g), widen_component(c.b)};
}

// The colour the run's box shows most on the shown page, not counting the run's own.
std::uint8_t background_of(const Kit& kit, const TextRun& run) {
  const PixelBox box = on_page(run_box(run), kit);
  std::array<int, 256> counts{};
  const std::vector<std::uint8_t>& pixels = kit_shown_pixels(kit);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) ++counts[pixels[static_cast<std::size_t>(y) * kit.width + x]];
  // With its own count at zero the run's colour cannot win over another one present. A tie goes to
  // the lowest index, and a box of nothing but the run's colour gives 0.
  counts[run.color] = 0;
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The terminal cell of a page pixel, by the middle of the run's first page cell.
int cell_of(int pixel, int cell_pixels, int page_pixels, int cells) {
  // On a page 320 pixels wide shown in 80 columns, a run at pixel 0 with cells of 8 has its middle
  // at 4 and lands in column 1. The clamp keeps a run that starts off the page inside the picture.
  return std::clamp(static_cast<int>((long(pixel) + cell_pixels / 2) * cells / page_pixels), 0, cells - 1);
}

struct Columns {
  int first = 0, end = 0;  // first .. end - 1
};

// The ends are exclusive, so columns 0 to 5 and 5 to 8 touch without sharing.
bool share(const Columns& a, const Columns& b) { return a.first < b.end && b.first < a.end; }

Columns columns_of(const PlacedText& text) {
  return {text.column, text.column + static_cast<int>(utf8_length(text.text))};
}

// Below every run placed from higher up the page that shares a column with it.
int row_below_higher_runs(const std::vector<PlacedText>& placed, const TextRun& run, int top, int row,
                          const Columns& columns) {
  // This ends because row only grows, and a run it has passed no longer meets p.row >= row.
  for (bool moved = true; moved;) {
    moved = false;
    for (const PlacedText& p : placed) {
      // Half a cell of slack treats runs at nearly the same height as one line, which may overlap:
      // with top 40 and cells of 16, only boxes starting at 32 or higher push this run down.
      if (p.box.top <= top - run.cell_height / 2 && p.row >= row && share(columns_of(p), columns)) {
        row = p.row + 1;
        moved = true;
      }
    }
  }
  return row;
}

// Terminals count from 1 and take the row first.
std::string cursor_to(int column, int row) {
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

std::vector<PlacedText> place_text(const Kit& kit, const TextGrid& grid) {
  // Keeps zero sizes away from the divisions and clamps in cell_of.
  if (kit.width <= 0 || kit.height <= 0 || grid.picture_columns <= 0 || grid.picture_rows <= 0) return {};
  std::vector<const TextRun*> runs;
  for (const TextRun& run : kit_shown_text(kit)) runs.push_back(&run);
  // Higher runs must be placed before lower ones can move below them. The stable sort keeps the
  // kit's order among equal tops, and so which of them covers the other.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const TextRun* a, const TextRun* b) { return run_box(*a).top < run_box(*b).top; });
  std::vector<PlacedText> placed;
  for (const TextRun* run : runs) {
    const int top = run_box(*run).top;
    // Only the origin is scaled; the run's column is added afterwards in terminal cells, so the
    // pieces of a block keep their spacing. Its line is treated the same way below.
    const int column = cell_of(run->x, run->cell_width, kit.width, grid.picture_columns) + run->column;
    const Columns columns{column, column + static_cast<int>(utf8_length(run->text))};
    int row = cell_of(run->y, run->cell_height, kit.height, grid.picture_rows) + run->line;
    row = row_below_higher_runs(placed, *run, top, row, columns);
    // Later lines of a block are dropped below the picture, but a first line is pulled up to the
    // last row instead, even if it covers another text there.
    if (row >= grid.picture_rows && run->line > 0) continue;
    row = std::min(row, grid.picture_rows - 1);
    const int room = grid.terminal_columns - column;
    if (room <= 0) continue;
    // The cut is made at a character's offset, not a byte count, so no UTF-8 character is split.
    std::string text = run->text.substr(0, utf8_offset(run->text, static_cast<std::size_t>(room)));
    placed.push_back({column, row, std::move(text), run->color, background_of(kit, *run), run->reverse, run_box(*run),
                      run->cell_width});
  }
  return placed;
}

bool page_point_of_text(const std::vector<PlacedText>& texts, int column, int row, int& x, int& y) {
  for (auto t = texts.rbegin(); t != texts.rend(); ++t) {
    const Columns columns = columns_of(*t);
    if (t->row != row || column < columns.first || column >= columns.end) continue;
    // Two characters into a run with cells of 8, x is left + 16 + 4.
    x = t->box.left + (column - t->column) * t->cell_width + t->cell_width / 2;
    y = (t->box.top + t->box.bottom) / 2;
    return true;
  }
  return false;
}

// rgb must already hold three bytes for each page pixel.
void cover_placed_text(const std::vector<PlacedText>& texts, const Kit& kit, std::vector<std::uint8_t>& rgb) {
  for (const PlacedText& t : texts) {
    const Rgb8 c = rgb_of(kit.palette, t.background);
    const PixelBox box = on_page(t.box, kit);
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        std::uint8_t* pixel = &rgb[3 * (static_cast<std::size_t>(y) * kit.width + x)];
        pixel[0] = static_cast<std::uint8_t>(c.r);
        pixel[1] = static_cast<std::uint8_t>(c.g);
        pixel[2] = static_cast<std::uint8_t>(c.b);
      }
    }
  }
}

// The page must have at least one pixel. The side loop skips the first and last rows, so that
// corners are not counted twice; a tie goes to the lowest index.
std::uint8_t page_background(const Kit& kit) {
  std::array<int, 256> counts{};
  const std::vector<std::uint8_t>& pixels = kit_shown_pixels(kit);
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * kit.width + x]; };
  for (int x = 0; x < kit.width; ++x) ++counts[at(x, 0)], ++counts[at(x, kit.height - 1)];
  for (int y = 1; y + 1 < kit.height; ++y) ++counts[at(0, y)], ++counts[at(kit.width - 1, y)];
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

std::string text_sequences(const std::vector<PlacedText>& texts, const TextGrid& grid, const Palette& palette,
                           TerminalColors colors, std::uint8_t background) {
  // Erasing fills with the background set (as every terminal with colours does today).
  std::string out = "\033[0;" + color_parameters(rgb_of(palette, background), false, colors) + "m";
  // Skipped when the picture fills the width: the cursor would stop at the last column and the
  // erase would take a picture cell.
  if (grid.picture_columns < grid.terminal_columns)
    for (int row = 0; row < grid.picture_rows; ++row) out += cursor_to(grid.picture_columns, row) + "\033[K";
  out += cursor_to(0, grid.picture_rows) + "\033[J";
  for (const PlacedText& t : texts) {
    // The leading 0 clears the reverse attribute a previous text may have set.
    out += cursor_to(t.column, t.row) + "\033[0;" +
           color_parameters(rgb_of(palette, t.color), true, colors) + ";" +
           color_parameters(rgb_of(palette, t.background), false, colors) + (t.reverse ? ";7m" : "m") + t.text;
  }
  return out + "\033[0m";
}

}  // namespace platform
