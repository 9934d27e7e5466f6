// External links: ranges of a sheet filled from other documents.
#pragma once

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// Creates the external link of the name to the source range of the file at
// path, its target starting at the cell, and loads it when load is 1.
int CrtISR(SSContext* ctx, const char* source, const char* path, const char* name, int load,
           const SSCoord* first, int option);

// 1 when the document name is this sheet's own document.
int IsMyDoc(SSContext* ctx, const char* name);
// Reloads the links whose source changed; non-zero when any was loaded.
int UpdtISRs(SSContext* ctx, int a, int b);
// The link poll: reloads the links whose source files are newer than their
// last load and returns the number of source files loaded. A document
// without links switches the poll off.
int ssLinksUpdated(SSContext* ctx);

}  // namespace gridwork
