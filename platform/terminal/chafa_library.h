#pragma once
// The part of libchafa (and of GLib under it) the terminal display uses, from the system's
// libraries loaded on first use.
#include <chafa.h>

#include <string>

#include "platform/display/shared_library.h"

namespace platform {

#define PLATFORM_CHAFA_FUNCTIONS(X)                                                          \
  X(chafa_term_db_get_default) X(chafa_term_db_detect) X(chafa_term_db_get_fallback_info)    \
  X(chafa_term_info_supplement) X(chafa_term_info_have_seq) X(chafa_term_info_unref)         \
  X(chafa_calc_canvas_geometry) X(chafa_canvas_config_new) X(chafa_canvas_config_unref)      \
  X(chafa_canvas_config_set_geometry) X(chafa_canvas_config_set_cell_geometry)               \
  X(chafa_canvas_config_set_pixel_mode) X(chafa_canvas_config_set_canvas_mode)               \
  X(chafa_canvas_config_set_symbol_map) X(chafa_symbol_map_new) X(chafa_symbol_map_unref)    \
  X(chafa_symbol_map_add_by_tags) X(chafa_canvas_new) X(chafa_canvas_unref)                  \
  X(chafa_canvas_draw_all_pixels) X(chafa_canvas_print) X(g_string_free)

struct ChafaLibrary {
  PLATFORM_CHAFA_FUNCTIONS(PLATFORM_LIBRARY_MEMBER)
};

// Loaded once; nullptr with the reason when the library or one of its functions is missing.
const ChafaLibrary* chafa_library(std::string& why);

}  // namespace platform
