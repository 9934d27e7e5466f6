// Lookups in a document's typeface table (SSFaceTable, model/font_faces.h):
// typeface names by index and indexes by name, adding missing names, and the
// colour count of the document's colour table.
//
// Entry 0 is the document's default face; it is never found by name. Names
// are compared exactly. Names and the array are task blocks of the
// context's owner.
#pragma once

#include "model/font_faces.h"

namespace gridwork {

struct SSContext;

int SSGetNumColors(SSContext* ctx);
int SSGetNumFaces(SSContext* ctx, const SSFaceTable* table);
// The index of the first entry from 1 up whose name equals name; -1 when none.
int SSGetFaceIndexFromName(SSContext* ctx, const SSFaceTable* table, const char* name);
// SSGetFaceIndexFromName, adding the name when missing (-1 when the table is
// full).
int SSGetAddFontFace(SSContext* ctx, SSFaceTable* table, const char* name);
// The name of entry index; entry 0's for an index outside the table ("" for
// an empty table).
const char* SSGetFontNameFromIndex(SSContext* ctx, const SSFaceTable* table, int index);
// Sets the name of entry 0 (an empty table gets its one entry); returns 0,
// or -1 when memory runs out.
int SSAddDefaultFontFace(SSContext* ctx, SSFaceTable* table, const char* name);

}  // namespace gridwork
