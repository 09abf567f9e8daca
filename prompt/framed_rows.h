#pragma once
// Rows of the double-line frames both programs draw on the console (the error box, the
// banners). Each row is exactly 80 characters in the current colours and ends without a
// line break: the console wraps after column 80.

namespace prompt {

void frame_top_row();     // 201, 78 times 205, 187
void frame_bottom_row();  // 200, 78 times 205, 188
// 186, blanks_before blanks, the text, blanks up to the 79th column, 186.
void frame_text_row(const char* text, int blanks_before);

}  // namespace prompt
