#pragma once
// calcolith --table EXPR: the expression compiled once and evaluated for every row of
// standard input, one value a line on standard output, as fast as the rows can be read.
//
// A row holds x, or x and y, separated by blanks and tabs or by one comma (blanks around it
// allowed); a missing y is 0. Lines that are blank or start with '#' are no rows and print
// nothing; so is the first other line when it holds a word that is not written as a number
// (a header such as "x,y"), and no control byte. Each value is the text --eval prints for the
// same x and y. A row that cannot be read (a line of three numbers, "1e309", a NUL, a line
// longer than LONGEST_INPUT_LINE) or has no value prints an empty line, so that outputs stay
// beside their inputs, and its line number and reason go to standard error. Each row is
// answered as soon as its line has come; a failed read ends the rows with status 1.
#include <string>
#include <vector>

#include "engine/operations.h"

namespace workbench {

struct TableRequest {
  std::string expression;
  bool smart_decimal = false;  // decimals read by the Smart Decimal Handler
  std::vector<engine::TokenKind> derive;  // the derivatives taken, in order (derived_script.h)
};

// On the workbench variant. 0 when every row had a value; 1 when any row failed, the input
// could not be read or the expression was refused (nothing read then).
int run_table(const TableRequest& request);

}  // namespace workbench
