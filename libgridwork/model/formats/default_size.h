// A font record that names no size of its own holds the document's default
// size, copied when the record was made: the file writer stores a size equal
// to the default as none. When the default size changes, those records take
// the new one, so a cell that is only bold or italic keeps the size of the
// document's plain cells, on screen, in print and in the file.
#pragma once

#include <cstdint>
#include <vector>

namespace gridwork {

struct SSContext;

// Every attribute record (other than the sheet default) whose local font has
// the old size gets a twin with the new size, and the cells and the row and
// column formats that held it hold the twin. Answers the replacement of each
// record index (an empty table when nothing changed), for the indexes a
// caller keeps of its own.
std::vector<uint16_t> ssFollowDefaultSize(SSContext* ctx, int oldSize, int newSize);

}  // namespace gridwork
