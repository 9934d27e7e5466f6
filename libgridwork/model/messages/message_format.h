// A catalogue text with one placeholder filled: the messages that name what
// was not found take the searched text where the catalogue puts "%s".
#pragma once

#include <string>

namespace gridwork {

// The format with its first "%s" replaced by the text and "%%" read as "%";
// any other "%" stays as it is, so a text from a user or a file never acts
// as a format.
std::string ssFormatMessage1(const char* format, const char* text);

}  // namespace gridwork
