/*
 * A constant table of formulas in x and y, held as text.
 */
#include "workbench/workbench.h"

namespace workbench {

// Being const, this has internal linkage unless an extern declaration comes first.
const char* const sample_expressions[] = {
    "sin(x^2+y^2/3-pi/sqrt((x^2+y^3/2)/32-x*y/48))^3*abs(x/3-2)/(2*(pi-e)*(x+y^2))^2",
    "cos(1/sqrt((x^2+y^2/3)/32-x*y/48))^2+(x^2/2+y+e)/(x+2/3*y+1)/pi",
    "sin(x^2+y^2)^2-3/4",
    "lnabs(x^2+y^2)*3/4",
    "",
};

}  // namespace workbench
