#pragma once
// Numbers as BASIC's PRINT shows them when no layout is given.
#include <string>

namespace hygromap::basic {

// A blank in the sign's place (or "-"), up to seven significant digits with no
// zero before the point (".5"), exponent form from 1E+07 on, and one blank after.
std::string NumberText(float value);

}  // namespace hygromap::basic
