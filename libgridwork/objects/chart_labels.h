// Cell texts as charts label with them.
#pragma once

#include <cstdint>
#include <string>

namespace gridwork {

struct SSContext;

// The text of a text cell that wraps, broken into the lines its column
// shows, joined by newlines; the empty text for a cell without a text.
std::string ssGetWrapTextForBg(SSContext* ctx, uint32_t cell, int32_t row, int column);

}  // namespace gridwork
