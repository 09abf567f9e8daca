#pragma once
// What the plotter's main flow owns for the whole run and lends to the prompt loop: the
// history, the prompt's buffers, and the three products of the accepted function.
#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "lineinput/history.h"
#include "typeset/output_box.h"
#include "typeset/output_node.h"

namespace plotter {

struct PlotterRun {
  lineinput::ExpressionHistory history;
  char line[engine::LINE_BUFFER_SIZE] = {};        // filled by the editor, lengthened by the parser
  char initialText[lineinput::HISTORY_TEXT_LIMIT + 1] = {};  // what the next edit starts from
  std::unique_ptr<engine::ParseNode> parserTree;
  std::unique_ptr<typeset::OutputNode> outputTree;
  typeset::OutputBox outputBox;
};

// The run as a fresh program starts it, once main has chosen the variant and the Smart
// Decimal switch: settings and view cleared, the history created and filled from
// Settings.DAT (or the defaults when there is none).
// 1 when the history cannot be created.
std::int16_t open_run(PlotterRun& run);

// Frees the Output Box, the Output Tree and the Parser Tree; freeing none does nothing.
void release_function(PlotterRun& run);

}  // namespace plotter
