/*
 * Gives tests an outside view of windows through their own X connection: they look a window up by
 * title, then use its id to query state, size and pixels or to send it a close. One Display
 * pointer serves every call, so x_connect must succeed first. Counting maps needs x_watch_maps
 * before x_maps_seen.
 */
#include "x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kit_test {

namespace {

Display* x = nullptr;
int maps_seen = 0;

Window find_under(Window under, const std::string& title) {
  // The raw bytes of WM_NAME: a program in a UTF-8 locale stores it as UTF8_STRING or
  // COMPOUND_TEXT, which XFetchName refuses; an ASCII title reads the same in all of them.
  XTextProperty name{};
  if (XGetWMName(x, under, &name) && name.value) {
    const bool match = title == std::string(reinterpret_cast<char*>(name.value), name.nitems);
    XFree(name.value);
    if (match) return under;
  }
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  // Searches depth first, the window before its children, and ends at the first match. Xlib
  // allocates the child list, so each level frees its own.
  if (XQueryTree(x, under, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = find_under(children[i], title);
    if (children) XFree(children);
  }
  return found;
}

// A request that fails (reading a window that is partly off the screen) answers nothing;
// Xlib's own handler would end the test program and leave the server running.
int ignore_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool x_connect(const std::string& display) {
  x = XOpenDisplay(display.c_str());
  // The handler holds for the whole process, so failures reach the callers below as zero or null
  // results.
  XSetErrorHandler(ignore_error);
  return x != nullptr;
}

void x_disconnect() {
  if (x) XCloseDisplay(x);
  x = nullptr;
}

unsigned long x_find_window(const std::string& title) {
  XSync(x, False);
  return find_under(DefaultRootWindow(x), title);
}

MapState x_map_state(unsigned long window) {
  XSync(x, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x, window, &attributes)) return MapState::Unmapped;
  // Viewable means the window and all its ancestors are mapped; Unviewable means it is mapped
  // under an unmapped ancestor. A window that cannot be queried counts as Unmapped.
  if (attributes.map_state == IsViewable) return MapState::Viewable;
  return attributes.map_state == IsUnviewable ? MapState::Unviewable : MapState::Unmapped;
}

void x_window_size(unsigned long window, int& width, int& height) {
  XSync(x, False);
  XWindowAttributes attributes;
  XGetWindowAttributes(x, window, &attributes);
  width = attributes.width;
  height = attributes.height;
}

bool x_window_pixels(unsigned long window, int width, int height, std::vector<std::uint32_t>& rgb) {
  XSync(x, False);
  XImage* image = XGetImage(x, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return false;
  rgb.resize(std::size_t(width) * height);
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px)
      rgb[std::size_t(py) * width + px] = XGetPixel(image, px, py) & 0xffffff;
  XDestroyImage(image);
  return true;
}

void x_bind_keysyms(const std::vector<std::string>& names) {
  int min_code = 0, max_code = 0, per_code = 0;
  XDisplayKeycodes(x, &min_code, &max_code);
  KeySym* map = XGetKeyboardMapping(x, min_code, max_code - min_code + 1, &per_code);
  std::size_t next = 0;
  for (int code = max_code; code >= min_code && next < names.size(); --code) {
    // The map holds per_code symbols for each key, starting at min_code: with min_code 8 and
    // per_code 7, key 10 begins at index 14. A key is spare only if all its symbols are empty.
    const KeySym* syms = map + (code - min_code) * per_code;
    bool spare = true;
    for (int i = 0; i < per_code; ++i) spare = spare && syms[i] == NoSymbol;
    if (!spare) continue;
    KeySym sym = XStringToKeysym(names[next++].c_str());
    XChangeKeyboardMapping(x, code, 1, &sym, 1);
  }
  XFree(map);
  XSync(x, False);
}

void x_send_close(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  // The flush is needed because sending only queues the request.
  XSendEvent(x, window, False, NoEventMask, &event);
  XFlush(x);
}

void x_watch_maps() {
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, True);  // only the maps from now on
  maps_seen = 0;
}

int x_maps_seen() {
  XSync(x, False);
  XEvent event;
  // The check never blocks. It also takes other substructure events off the queue uncounted, and
  // the total grows across calls until x_watch_maps resets it.
  while (XCheckMaskEvent(x, SubstructureNotifyMask, &event))
    if (event.type == MapNotify) ++maps_seen;
  return maps_seen;
}

}  // namespace kit_test
