// Breaking a text into the lines of a width, as wrapped cells show it and
// automatic row heights measure it: the host says how many characters of
// the face fit the width, ending a line after its last blank where it can;
// one no-break blank (character 160) at a break is dropped and the rest is
// trimmed at its start. A line break of the text ends its line, and the
// line leaves it out.
#pragma once

#include <string>

#include "display/paint/cell_text_measure.h"

namespace gridwork {

// Takes the next line off the front of text (mils wide in the face): the
// line, and text keeps the rest. fits is false when not one character fits
// (text is left as it was); a line that takes the whole rest ends the text.
struct SSWrapLine {
  std::string line;
  bool fits;
};
SSWrapLine ssNextWrapLine(std::string* text, int widthMils, const SSTextFace& face);

}  // namespace gridwork
