/*
 * Applies the rules for editing one line, without touching the console. start_edit builds the
 * state, apply_key and apply_special_key each change it for one key and report what happened, and
 * finished_line makes the caller's text. That last report must reach finished_line, since the
 * state does not record whether Enter or an arrow ended the edit.
 */
#include "lineinput/line_edit.h"

#include <cstring>

#include "engine/script_line.h"
#include "engine/variant.h"
#include "lineinput/offered_number.h"
#include "platform/base/dos_keys.h"

namespace lineinput {

LineEdit start_edit(LineEditMode mode, const char* initial_text, double number, engine::Variant variant) {
  const bool workbench = variant == engine::Variant::Workbench;
  // Number mode never reads initial_text. An initial text above the limit is kept whole, and
  // typing stays blocked until erasing brings it below the limit.
  LineEdit edit{mode == LINE_EDIT_NUMBER ? shortest_number_text(number) : std::string(initial_text),
                engine::longest_input_line(variant), mode == LINE_EDIT_TEXT || workbench};
  return edit;
}

bool is_typed_key(int key) { return key >= 32 && key <= 127; }

EditChange type_character(LineEdit& edit, int key) {
  if (!is_typed_key(key) || edit.text.size() >= edit.longest) return EditChange::None;
  edit.text.push_back(static_cast<char>(key));
  return EditChange::Typed;
}

EditChange erase_last(LineEdit& edit) {
  if (edit.text.empty()) return EditChange::None;
  edit.text.pop_back();
  return EditChange::Erased;
}

EditChange apply_key(LineEdit& edit, int key) {
  if (is_typed_key(key)) return type_character(edit, key);
  if (key == platform::KEY_BACKSPACE) return erase_last(edit);
  // An empty line is not accepted: reading simply goes on.
  if (key == platform::KEY_ENTER && !edit.text.empty()) return EditChange::Finished;
  return EditChange::None;
}

EditChange apply_special_key(LineEdit& edit, int scan) {
  if (!edit.arrows_end_edit) return EditChange::None;
  if (scan == platform::KEY_UP) return EditChange::Back;
  if (scan == platform::KEY_DOWN) return EditChange::Forward;
  return EditChange::None;
}

std::string finished_line(const LineEdit& edit, EditChange last) {
  if (last == EditChange::Back) return "back";
  if (last == EditChange::Forward) return "forward";
  std::string line = edit.text;
  engine::canonicalise_line(line.data());
  // The line was rewritten in place and may be shorter: "X + 1" becomes "x+1", so five characters
  // are cut to three.
  line.resize(std::strlen(line.c_str()));
  return line;
}

}  // namespace lineinput
