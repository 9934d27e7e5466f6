// One shadow-name line of the native file, taken apart:
//
//   shadow := "Shadow Name, Spreadsheet: ~" path "~ DocId: " n " Name: ." source
//             ". Alias: ." alias ". Coordinate: " range " UseExtAttrs: " b
//
// The source may be a range of the linked document ("A1..B2"), so it ends at
// the ". Alias: ." that follows it, not at its first '.'. Lengths are not
// checked here: each reader applies its own limits.
#pragma once

#include <string>

namespace gridwork {

struct SSShadowLine {
  std::string path;
  int docId = 0;
  std::string source;
  std::string alias;
  std::string coordinate;
  int useExtAttrs = 0;
};

// false when the line does not have the form.
bool ssReadShadowLine(const std::string& line, SSShadowLine* out);

}  // namespace gridwork
