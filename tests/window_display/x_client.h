#pragma once
// What the window test asks the X server, kept away from Xlib's macros.
#include <cstdint>
#include <string>
#include <vector>

namespace kit_test {

enum class MapState { Unmapped, Unviewable, Viewable };

bool x_connect(const std::string& display);
void x_disconnect();
// The window with this title, 0 when there is none.
unsigned long x_find_window(const std::string& title);
MapState x_map_state(unsigned long window);
void x_window_size(unsigned long window, int& width, int& height);
// The window's pixels as 0xRRGGBB, row by row; false when it cannot be read.
bool x_window_pixels(unsigned long window, int width, int height, std::vector<std::uint32_t>& rgb);
// Puts keysyms ("eacute") on spare keys of the keyboard, so that typing them needs no
// keyboard remapping in the middle of a test.
void x_bind_keysyms(const std::vector<std::string>& names);
// What a window manager sends when the user closes the window.
void x_send_close(unsigned long window);
// Counts the top-level windows mapped from now on, as a window manager sees them.
void x_watch_maps();
int x_maps_seen();

}  // namespace kit_test
