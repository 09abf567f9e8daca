#pragma once
// The expression engine: parse once, fold the constants once, evaluate many times. The
// headers of its parts, for a caller that uses the engine as a whole.
#include "engine/error_messages.h"
#include "engine/evaluator.h"
#include "engine/fold_constants.h"
#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/parser.h"
#include "engine/refusal_text.h"
#include "engine/simplify_syntax.h"
#include "engine/smart_decimal.h"
#include "engine/token_kind.h"
#include "engine/variant.h"
