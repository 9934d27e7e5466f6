// The cell store: every non-empty cell of a document as a 32-bit object id of a
// cell record, reached through the row and column tables. So far it holds the
// type accessors of the object heap and the view-span reader.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSView;

// The object's type; for a cell (type 1) the kind stored in its record.
int ObjType(SSContext* ctx, uint32_t id);
// isCell 0: the type word's low five bits become type, the owner and pool bits
// stay. isCell non-zero: the low bits become 1 and the cell's kind becomes type.
void SetType(SSContext* ctx, uint32_t id, int type, int isCell);

// The view's visible row spans (columns 0) or column spans: stores their number
// in count and returns (and stores in spans) the first of them.
int32_t* vpairs_info(SSContext* ctx, SSView* view, int columns, int16_t* count, int32_t** spans);

}  // namespace gridwork
