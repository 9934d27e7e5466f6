// Test API of the host's texts: the shown-message recorder, the catalogue
// source and the locale symbols UTgetsym hands out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/texts.h"

namespace hosttest {

// One call of WqErrorMessage, with the text the box showed.
struct ShownMessage {
  int32_t window = 0;
  int32_t code = 0;
  std::string argument;  // empty when none was given
  std::string text;      // the caller's text, empty when none
  std::string shown;     // what the box showed
};

HOST_API std::vector<ShownMessage> ShownMessages();
HOST_API void ClearShownMessages();

// The latest lines written through WQTracer, oldest first. While
// QuietTracer(true) holds they are kept without being written out.
HOST_API std::vector<std::string> TracedLines();
HOST_API void ClearTracedLines();
HOST_API void QuietTracer(bool quiet);

// Replaces the catalogue by the one in the file (read now); the shipped
// catalogue comes back with an empty path. False, with the catalogue empty,
// when the file cannot be read. Texts handed out before stay valid.
HOST_API bool UseMessageCatalogue(const std::string& path);
// Parses catalogue text: "number<TAB>text" lines, '#' comment lines, blank
// lines; \n, \t and \\ escapes in texts; texts cut at WQ_MSG_TEXT_MAX. Lines
// that do not parse are counted in `rejected`, and the later of two lines
// with the same number wins.
HOST_API std::vector<std::pair<int32_t, std::string>> ParseMessageCatalogue(
    const std::string& text, int* rejected = nullptr);
// Path of the shipped catalogue file.
HOST_API std::string ShippedCataloguePath();

// The symbols UTgetsym hands out from now on (UTprofsym is refilled at once).
HOST_API void SetLocaleSymbols(const UTsymRec& symbols);
HOST_API void ResetLocaleSymbols();
HOST_API UTsymRec DefaultLocaleSymbols();

}  // namespace hosttest
