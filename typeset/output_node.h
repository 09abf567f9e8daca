#pragma once
// The Output Tree: the display twin of the Parser Tree. It keeps the formula as typed
// (with the groups the two-dimensional layout needs) while the Parser Tree is folded.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/tree_release.h"

namespace typeset {

struct OutputNode {
  std::int16_t kind = 0;       // a TokenKind; KIND_GROUP only for inserted parentheses
  std::int16_t width = 0;      // size of the node's box, in character cells
  std::int16_t height = 0;
  std::int16_t baseline = 0;   // row of the box, from its top, carrying the main line
  std::int16_t glyph_col = 0;  // Output Box cell of the node's own symbol
  std::int16_t glyph_row = 0;
  std::string text;            // display text, or the number's text for a value
  std::unique_ptr<OutputNode> left;
  std::unique_ptr<OutputNode> right;
  std::uint8_t into_left = 0;  // selection marks: the way down went left / right
  std::uint8_t into_right = 0;
  std::int16_t box_col = 0;    // Output Box cell of the top-left corner of the node's box
  std::int16_t box_row = 0;
  OutputNode* parent = nullptr;  // valid only after strip_parentheses

  OutputNode() = default;
  OutputNode(const OutputNode&) = delete;
  OutputNode& operator=(const OutputNode&) = delete;
  ~OutputNode() { engine::release_children(*this); }  // iterative, so a deep tree cannot overflow the stack
};

}  // namespace typeset
