/*
 * Composes one picture back to front: cleared page, surface with axes, then the overlays, so each
 * later call covers what it overlaps.
 */
#include "plotter/scene/surface_picture.h"

#include "gfx/gfx.h"
#include "plotter/scene/picture_overlays.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "typeset/formula_panel.h"

namespace plotter {

void draw_surface_picture(const Frame& frame, const engine::CompiledTree& function, const typeset::OutputBox& box,
                          const TilePainter& painter) {
  const PlotSettings& settings = frame.settings;
  const ViewGeometry& view = frame.view;
  clear_page(settings, view);
  // draw_scene needs an oriented view; the Frame is const but holds the view by reference, so this
  // can update it.
  view_orient(settings, frame.view);
  // False means no tile was painted; the axes are still attempted.
  if (!draw_scene(frame, function, painter))
    draw_centered_text(view, "No point in View Field.",
                       static_cast<std::int16_t>(view.screenHeight - 2 * view.cellHeight - 1),
                       settings.colorReticle);
  draw_info_band(settings, view);
  draw_settings_line(settings, view);
  if (settings.onScreenFunction != 0) typeset::draw_formula_panel(box, settings.osfX, settings.osfY);
}

void draw_first_picture(const Frame& frame, const engine::CompiledTree& function, const typeset::OutputBox& box) {
  // Set first, because the picture goes to the current draw page.
  gfx_set_draw_page(0);
  draw_surface_picture(frame, function, box);
  gfx_show_page(0);
}

void draw_first_picture(const Frame& frame, const engine::ParseNode* function, const typeset::OutputBox& box) {
  draw_first_picture(frame, *engine::compile_tree(function), box);
}

}  // namespace plotter
