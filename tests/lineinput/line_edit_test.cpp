// The edit state alone: keys change it and report what the drawing step must show, with
// no console at all.
#include "lineinput/line_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/variant.h"

namespace lineinput {
namespace {

using engine::Variant;

// One letter per key: n nothing, t typed, e erased, f finished, b back, w forward.
char letter(EditChange change) {
  switch (change) {
    case EditChange::None: return 'n';
    case EditChange::Typed: return 't';
    case EditChange::Erased: return 'e';
    case EditChange::Finished: return 'f';
    case EditChange::Back: return 'b';
    case EditChange::Forward: return 'w';
  }
  return '?';
}

struct Fed {
  std::string changes;
  std::string line;  // finished_line after the last key
};

// keys as a program reads them: 0 and a second code for a special key.
Fed feed(LineEdit& edit, const std::string& keys) {
  Fed fed;
  EditChange last = EditChange::None;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int key = static_cast<unsigned char>(keys[i]);
    last = key == 0 ? apply_special_key(edit, static_cast<unsigned char>(keys[++i])) : apply_key(edit, key);
    fed.changes += letter(last);
  }
  fed.line = finished_line(edit, last);
  return fed;
}

TEST(LineEdit, KeysChangeTheStateAndSayWhatToDraw) {
  const std::string UP("\0H", 2), DOWN("\0P", 2), LEFT("\0K", 2), INS("\0R", 2);
  const struct {
    Variant variant;
    LineEditMode mode;
    const char* initial;
    std::string keys;
    const char* changes;
    std::string line;
  } cases[] = {
      {Variant::Workbench, LINE_EDIT_TEXT, "sin(x)", "\b\by)\r", "eettf", "sin(y)"},
      {Variant::Workbench, LINE_EDIT_TEXT, "", "\r\bA B\r", "nntttf", "ab"},      // empty: Enter and Backspace do nothing
      {Variant::Workbench, LINE_EDIT_TEXT, "", "\x1b\t\x80\xff" + LEFT + INS, "nnnnnn", ""},
      {Variant::Workbench, LINE_EDIT_TEXT, "abc", UP, "b", "back"},
      {Variant::Workbench, LINE_EDIT_NUMBER, "", DOWN, "w", "forward"},           // both modes in the workbench
      {Variant::Plotter, LINE_EDIT_NUMBER, "", UP + DOWN + "\r", "nnf", "20"},    // number mode ignores them
      {Variant::Plotter, LINE_EDIT_TEXT, "No", DOWN, "w", "forward"},
      {Variant::Plotter, LINE_EDIT_TEXT, "", std::string(127, 'a') + "b\r", "", std::string(127, 'a')},
  };
  for (const auto& c : cases) {
    LineEdit edit = start_edit(c.mode, c.initial, 20.0, c.variant);
    const Fed fed = feed(edit, c.keys);
    if (*c.changes) {
      EXPECT_EQ(fed.changes, c.changes) << c.initial << " " << c.keys;
    }
    EXPECT_EQ(fed.line, c.line) << c.initial << " " << c.keys;
  }
}

TEST(LineEdit, AFullLineRefusesTheNextCharacterButTakesBackspace) {
  LineEdit edit = start_edit(LINE_EDIT_TEXT, "", 0.0, Variant::Plotter);
  EXPECT_EQ(edit.longest, 127u);
  edit.text.assign(127, 'x');
  EXPECT_EQ(type_character(edit, 'y'), EditChange::None);
  EXPECT_EQ(erase_last(edit), EditChange::Erased);
  EXPECT_EQ(type_character(edit, 'y'), EditChange::Typed);
  EXPECT_EQ(edit.text.back(), 'y');
  EXPECT_EQ(edit.text.size(), 127u);
}

}  // namespace
}  // namespace lineinput
