/*
 * Keeps a list of text runs for each page, adding to and removing from the draw page's list and
 * handing out the shown page's. A block of cells is split into rows, each row into parts of one
 * look, and every part goes through kit_record_text, which first removes the runs it overlaps.
 * Positions are counted in characters, one a cell, and turned into bytes only to cut the text.
 */
#include "platform/raster/text_runs.h"

#include <algorithm>

#include "platform/raster/kit.h"

namespace platform {

namespace {

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// The edges are half-open, so runs that merely touch, such as 0..8 and 8..16, both stay.
bool overlap(const PixelBox& a, const PixelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Only what lies on the page counts: a run running off the edge is covered by a fill
// of the whole page.
bool covered(const PixelBox& box, const Kit& kit, int left, int top, int right, int bottom) {
  const PixelBox seen = on_page(box, kit);
  // A box wholly off the page comes back from on_page with its edges crossed or equal, and counts
  // as covered.
  if (seen.left >= seen.right || seen.top >= seen.bottom) return true;
  // The fill includes its last pixel and the box does not, hence the + 1: a fill up to 7 covers a
  // box ending at 8.
  return seen.left >= left && seen.right <= right + 1 && seen.top >= top && seen.bottom <= bottom + 1;
}

// One row of a block cut where the reversed columns begin and end.
void attach_row(Kit& kit, TextRun run, std::string_view cells, const CellBlock& reversed) {
  const bool in_rows = run.line >= reversed.row && run.line < reversed.row + reversed.height;
  const int length = static_cast<int>(utf8_length(cells));
  // With 10 cells and columns 3 to 6 reversed the cuts are 0, 3, 7, 10. Outside the reversed rows
  // both middle cuts fall on the length, leaving one plain part.
  auto cut = [&](int column) { return static_cast<std::size_t>(std::clamp(in_rows ? column : length, 0, length)); };
  const std::size_t cuts[] = {0, cut(reversed.column), cut(reversed.column + reversed.width),
                              static_cast<std::size_t>(length)};
  for (int part = 0; part < 3; ++part) {
    if (cuts[part] >= cuts[part + 1]) continue;
    const std::size_t from = utf8_offset(cells, cuts[part]);
    run.column = static_cast<int>(cuts[part]);
    run.reverse = part == 1;
    run.text = cells.substr(from, utf8_offset(cells, cuts[part + 1]) - from);
    kit_record_text(kit, run);
  }
}

}  // namespace

PixelBox run_box(const TextRun& run) {
  const int left = run.x + run.column * run.cell_width, top = run.y + run.line * run.cell_height;
  return {left, top, left + static_cast<int>(utf8_length(run.text)) * run.cell_width, top + run.cell_height};
}

PixelBox on_page(const PixelBox& box, const Kit& kit) {
  return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, kit.width), std::min(box.bottom, kit.height)};
}

std::size_t utf8_offset(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  // The count drops at each character's first byte: for character 2 of "aπb" it stops at byte 3,
  // past both bytes of π.
  for (; at < text.size(); ++at)
    if (!continuation_byte(text[at]) && characters-- == 0) break;
  return at;
}

std::size_t utf8_length(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !continuation_byte(c); }));
}

TextRun text_run_at(const Kit& kit, int x, int y, std::uint8_t color) {
  TextRun run;
  run.x = x;
  run.y = y;
  run.cell_width = kit.cell_width;
  run.cell_height = kit.cell_height;
  run.color = color;
  return run;
}

void kit_record_text(Kit& kit, TextRun run) {
  std::vector<TextRun>& runs = kit.text_runs[kit.draw_page];
  const PixelBox box = run_box(run);
  std::erase_if(runs, [&](const TextRun& earlier) { return overlap(run_box(earlier), box); });
  runs.push_back(std::move(run));
}

void kit_attach_text_cells(Kit& kit, int x, int y, std::uint8_t color, std::string_view rows,
                           const CellBlock& reversed) {
  TextRun run = text_run_at(kit, x, y, color);
  for (; !rows.empty(); ++run.line) {
    const std::size_t end = std::min(rows.find('\n'), rows.size());
    attach_row(kit, run, rows.substr(0, end), reversed);
    // Steps over the newline too, but not past the end when the last row has none.
    rows.remove_prefix(std::min(end + 1, rows.size()));
  }
}

void kit_drop_covered_text(Kit& kit, int left, int top, int right, int bottom) {
  std::erase_if(kit.text_runs[kit.draw_page],
                [&](const TextRun& run) { return covered(run_box(run), kit, left, top, right, bottom); });
}

const std::vector<TextRun>& kit_shown_text(const Kit& kit) { return kit.text_runs[kit.shown_page]; }

}  // namespace platform
