/*
 * Keeps one constant table of words and switches per program and hands out a reference that stays
 * valid for the whole run.
 */
#include "prompt/prompt_texts.h"

#include "engine/variant.h"

namespace prompt {
namespace {

// Values match the fields of PromptTexts by position, so a new field needs its value at the same
// place in both tables.
constexpr PromptTexts WORKBENCH_TEXTS{
    "Not expected: ",
    "Buffer cleaned.\n",
    "Smart Decimal handler on.\n",
    "Smart Decimal handler off.\n",
    "Cleaning buffer before quitting... done.\n",
    "Parser Tree completed. ",
    false,
    false,
};

constexpr PromptTexts PLOTTER_TEXTS{
    " Not expected: ",
    " Buffer cleaned. A key to continue.",
    " Smart Decimal handler on. A key to continue.",
    " Smart Decimal handler off. A key to continue.",
    " Cleaning buffer before quitting... done.\n",
    "",
    true,
    true,
};

}  // namespace

const PromptTexts& prompt_texts(engine::Variant variant) {
  return variant == engine::Variant::Plotter ? PLOTTER_TEXTS : WORKBENCH_TEXTS;
}

}  // namespace prompt
