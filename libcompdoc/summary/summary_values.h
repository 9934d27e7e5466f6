// The text of a summary property's value by its variant type, and the line
// that carries it: the label padded with blanks to 36 characters, then the
// value. Some types make their line without the label, and vectors of
// numbers put their elements right after the unpadded label.
#pragma once

#include <string>

#include "compdoc/property_sets.h"

namespace compdoc::summary {

inline constexpr std::size_t kLabelWidth = 36;

// label, blanks up to 36 characters when the label is shorter (not after the
// unknown-property label, which ends in its own blank), the value.
std::string insert_prop_val(const std::string& label, const std::string& value);

// The whole line of a value under `label`; records the slide count of a
// 32-bit "Slides:" value (OleSetNumSlides).
std::string FormatValue(const PROPVARIANT& value, const std::string& label);

}  // namespace compdoc::summary
