#pragma once
// Formula typesetting: the Output Tree, its layout into the Output Box, the Back Builder,
// and the drawing of the box on a graphics screen.
#include "typeset/back_builder.h"
#include "typeset/formula_panel.h"
#include "typeset/formula_screen.h"
#include "typeset/layout.h"
#include "typeset/output_box.h"
#include "typeset/output_node.h"
#include "typeset/output_tree.h"
#include "typeset/selection_moves.h"
