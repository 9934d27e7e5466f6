// A number's text as "%.15g" writes it: 15 significant digits, trailing
// zeros cut, fixed notation for decimal exponents -4 to 14, else d.ddde+XX.
#pragma once

namespace gridwork {

// Writes the text at `first` (at least kGeneral15Size chars) and returns its
// end; no terminating zero.
constexpr int kGeneral15Size = 32;
char* General15(char* first, double value);

}  // namespace gridwork
