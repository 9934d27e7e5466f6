// Named ranges: each name is an SSNameEntry object (type 6) of the object
// heap, listed by id in the document's name list (handle slot 262) in the
// order of creation. Formulas keep a name by its entry id, so an entry is
// never destroyed while anything may name it: deleting a name only marks
// the entry undefined; CleanupNames destroys unused undefined entries.
//
// An entry owns its name, source text and source path (task blocks of the
// context's owner) and its dependents array. Names compare ignoring case,
// after cutting to 30 characters and trimming.
#pragma once

#include <cstdint>

#include "formula/compiler/ref_types.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kNameMax = 30;

namespace nameflag {
inline constexpr uint32_t kUseExtAttrs = 1u << 0;
inline constexpr uint32_t kRelative = 1u << 1;
inline constexpr uint32_t kUndefined = 1u << 2;
inline constexpr uint32_t kPreMoveValid = 1u << 3;
// In memory only: the link's last load failed, so its stamp stays until a
// good load and the poll retries it.
inline constexpr uint32_t kLoadFailed = 1u << 4;
}  // namespace nameflag

struct SSNameEntry {
  int32_t dependents;  // int array of cell ids
  SSRelRange preMove;
  SSRelRange range;
  int32_t linkSerial;  // non-zero only for external-link names
  char* name;
  char* sourceText;
  char* sourcePath;
  int32_t timeStamp;
  int32_t hash;
  uint32_t flags;
};

SSNameEntry* NameEntry(SSContext* ctx, uint32_t id);

// Lookup and creation.
uint32_t NameGen(SSContext* ctx, const char* text, int16_t create);
uint32_t NameLookup(SSContext* ctx, const char* text);
uint32_t GetNameID(SSContext* ctx, const char* text);
// A new undefined entry under the text as given (no lookup, no cut),
// appended to the name list; 0 when the object heap is full.
uint32_t ssAppendNameEntry(SSContext* ctx, const char* text);
int nameIsValid(SSContext* ctx, uint32_t id);
int IsISR(SSContext* ctx, uint32_t id);
void getRngFromNameId(SSContext* ctx, uint32_t id, SSRange* out, SSCoord origin);

// Change.
void RedefName(SSContext* ctx, uint32_t id, const SSRelRange* range);
// Clears the cells of a link's target range when RedefName undefines the
// link's name: the restructuring floor's range deletion, installed once at
// load time (nothing is cleared without it).
using SSClearLinkCellsHook = void (*)(SSContext* ctx, const SSRange* range);
void SetClearLinkCellsHook(SSClearLinkCellsHook hook);
SSClearLinkCellsHook ssClearLinkCellsHook();
void DelName(SSContext* ctx, const char* text);
void CngName(SSContext* ctx, uint32_t id, const char* newText);
void AutoRename(SSContext* ctx, uint32_t id);
int SSGenNewName(SSContext* ctx, char* base, char* out);
void CleanupNames(SSContext* ctx);
void AddNmBackpointer(SSContext* ctx, uint32_t id, uint32_t cell);
void RemNmBackpointer(SSContext* ctx, uint32_t id, uint32_t cell);
void NameAddBkptrs(SSContext* ctx);
void NameRmBkptrs(SSContext* ctx);
// Destroys every entry and empties the name list (document teardown).
void ssFreeNameEntries(SSContext* ctx);

// The grid's operations by name entry: they wrap the grid's name records.
void ssAddNameToGrid(SSContext* ctx, uint32_t id);
int ssAddNameBackPtr(SSContext* ctx, uint32_t id, uint32_t cell);
int ssRmvNameBackPtr(SSContext* ctx, uint32_t id, uint32_t cell);
int ssNameHasBackPtr(SSContext* ctx, uint32_t id, uint32_t cell);
void ssRedefName(SSContext* ctx, uint32_t id);
void ssFixNames(SSContext* ctx, const SSNameEntry* oldEntry, uint32_t id);
void ssBksGridName(SSContext* ctx, uint32_t id);

// Validation: 1 valid, 0 not.
int VfyPName(SSContext* ctx, const char* text);
int VfyVName(SSContext* ctx, const char* text);
int VfyChartName(SSContext* ctx, const char* text);
int SSRepSpacesInVNames(SSContext* ctx, char* text);
int SSPutSpacesInVNames(SSContext* ctx, char* text);

// Relative ranges.
int makeRngRelative(SSContext* ctx, SSRelRange* range, SSCoord origin);
int absolutifyRRng(SSContext* ctx, SSRelRange* range);
int resolveRRng(SSContext* ctx, const SSRelRange* range, SSRelRange* out, SSCoord origin);

// The external link whose target range holds the cell (mode 0) or starts
// at it (other modes), null when none.
const SSNameEntry* CellInExtRange(SSContext* ctx, int sheet, int32_t row, int column, int mode);

// Installs the compiler's, the formula links' and the grid's name hooks.
void ssInstallNameHooks();

}  // namespace gridwork
