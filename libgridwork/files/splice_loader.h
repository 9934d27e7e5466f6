// Loading a native file into a sheet that already holds a document, in two
// modes chosen by the context's link-load flag:
//   splice (flag clear): a pasted clipboard file; its cells land relative to
//     the insertion point, optionally transposed, the target area cleared
//     first; formats, colours and typefaces come along when copied
//     attributes are wanted, translated by name into the document's tables.
//   link (flag set): the values of a linked source document for the sheet's
//     external links; only the named source ranges are read, each into the
//     targets of the links that name it, values only.
// Document-level sections are ignored in both; bad lines are skipped
// without a note.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// One external link, or the insertion point of a paste (only its target).
struct SSLinkSortRecord {
  SSRange target;  // its end is raised over every cell placed
  SSRange source;  // link mode: the source name's range once found
  int32_t nameId;  // link mode: the link's name entry
  const char* sourceName;
  const char* sourcePath;
  uint8_t useExtAttrs;  // the link carries the source's cell attributes
  uint8_t sourceFound;
};

// A clipboard file is being read (set for the whole of a splice, until the
// next load resets it).
extern int16_t SSClipBoardFile;

// Loads the file at path (a caller's buffer of at least 1,026 bytes, which
// holds the caller's path again on return). 0, the error of opening the file
// or of its header, or in link mode 20557 when no source name was found
// before the first cell.
int SplLoadWimbel(SSContext* ctx, char* path, SSLinkSortRecord* records, int count, int transpose,
                  int valuesOnly);
// Resets the loader's module state.
void initSplStatics();

// What a splice does to the sheet beyond placing cells is the paste's
// (restructure/copy_paste.cpp installs it at load time): clearing the target
// area when the clipboard line names it (the put kind of ClearOrDelete; 0
// refuses the clear and with it the paste), and the check-only reference fix
// of each pasted formula. Without them nothing is cleared or checked.
struct SSSplicePasteHooks {
  int (*clearTarget)(SSContext* ctx, int putKind);
  void (*checkPastedFormula)(SSContext* ctx, uint32_t cellId, const SSCoord* addr,
                             const SSRange* target);
};
void SetSplicePasteHooks(const SSSplicePasteHooks& hooks);

// The document's colour (typeface) index for an index of the file being
// spliced, by name: the default foreground (253) when the document or the
// file lacks the colour; a missing typeface is added to the document, and
// the file's default face (0) is the document's.
int getMatchingColorIndex(SSContext* ctx, int fileIndex);
int getMatchingFaceIndex(SSContext* ctx, int fileIndex);

// Link mode's bookkeeping over the records.
int addNameToList(SSContext* ctx, SSLinkSortRecord* records, int count, const char* name,
                  const SSRange* range);
int link_cell_compare(const void* a, const void* b);
void ssSortLinksByCells(SSContext* ctx, SSLinkSortRecord* records, int count);
void getISRBounds(SSContext* ctx, const SSLinkSortRecord* records, int count, int32_t* row,
                  int32_t* column, int32_t* sheet);
int CoordInISRRanges(SSContext* ctx, const SSCoord* at, const SSLinkSortRecord* records, int count);

}  // namespace gridwork

// 1 when the line is a document header this reader takes, directly or after
// the host converts the file; else 0.
extern "C" int CheckDocForFutureRev(void* unused, const char* firstLine);
