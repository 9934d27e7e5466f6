// Lookup, creation and change of name entries. Lookup scans the name list
// comparing texts ignoring case; a defined entry wins over an
// undefined one of the same text. Entries are created undefined and keep
// their id and list slot for life; only CleanupNames destroys them.
#include "formula/names/named_ranges.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "formula/names/range_names.h"
#include "formula/recalc/dependency_grid.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/byte_text.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// Finds, creates, redefines, renames and destroys name entries, which callers hold by id and reach
// through NameEntry. NameGen is the lookup by text that creation, GetNameID and AutoRename rest
// on. A change of range goes through RedefName, which tags the dependent cells first and brings
// the dependency grid into step last; deletion is the same call with a marker range. The hook kept
// here is the only state outside the context and the heap, and it runs only when a link's name
// becomes undefined.
SSClearLinkCellsHook clearLinkCells = nullptr;

// Makes the list on first use and keeps its handle in the document globals. ssFreeNameEntries and
// CellInExtRange read the handle directly instead, so neither creates a list just to find it
// empty.
uint32_t nameList(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (g->handles[handle::kNames] == 0)
    g->handles[handle::kNames] = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 0, 0, 1));
  return static_cast<uint32_t>(g->handles[handle::kNames]);
}

// The text as names compare it: at most 30 characters, blanks trimmed.
void normalise(SSContext* ctx, const char* text, char (&buffer)[kNameMax + 1]) {
  SSstrncpy(ctx, buffer, text ? text : "", kNameMax);
  trim(buffer, 2);
}

// The text with strcmpNC's case folding applied.
std::string folded(const char* text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Frees the texts only; the dependents array and the heap object remain for the caller to release.
void freeTexts(SSContext* ctx, SSNameEntry* e) {
  TaskFree(OwnerTask(ctx), e->name);
  TaskFree(OwnerTask(ctx), e->sourcePath);
  TaskFree(OwnerTask(ctx), e->sourceText);
  e->name = e->sourcePath = e->sourceText = nullptr;
}

}  // namespace

// Gives null for id 0, a dead id or an object of another type, so callers need only test the
// pointer. The validity test has to precede the read of the type word.
SSNameEntry* NameEntry(SSContext* ctx, uint32_t id) {
  if (id == 0 || !IsValidObj(ctx, id) ||
      (ObjTypeWord(ctx, id) & kOMTypeMask) != uint16_t(OMType::kName))
    return nullptr;
  return static_cast<SSNameEntry*>(ObjPtr(ctx, id));
}

uint32_t NameGen(SSContext* ctx, const char* text, int16_t create) {
  char buffer[kNameMax + 1];
  normalise(ctx, text, buffer);
  const uint32_t list = nameList(ctx);
  const int32_t n = zSizeArray(ctx, list);
  uint32_t undefinedMatch = 0;
  for (int16_t i = 0; i < n; ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    const SSNameEntry* e = NameEntry(ctx, id);
    // The stored hash depends on letter case, so it cannot sift a lookup
    // that ignores case: the texts are compared directly.
    if (!e || !e->name || strcmpNC(e->name, buffer) != 0) continue;
    if (!(e->flags & nameflag::kUndefined)) return id;
    // The scan goes on after an undefined match because a defined entry may follow. With an
    // undefined "Tax" in slot 0 and a defined "TAX" in slot 3, looking up "tax" returns the id
    // from slot 3.
    if (undefinedMatch == 0) undefinedMatch = id;
  }
  // An undefined match is reused even when creation is asked for, so formulas that already hold
  // its id pick up the later definition.
  if (undefinedMatch != 0 || create == 0) return undefinedMatch;
  return ssAppendNameEntry(ctx, buffer);
}

uint32_t ssAppendNameEntry(SSContext* ctx, const char* text) {
  const uint32_t list = nameList(ctx);
  const uint32_t id = objAlloc(ctx, sizeof(SSNameEntry), uint16_t(OMType::kName));
  if (id == 0) return 0;
  auto* e = static_cast<SSNameEntry*>(ObjPtr(ctx, id));
  // Zeroing leaves the link serial at 0, so a new entry is not an external link.
  std::memset(e, 0, sizeof(*e));
  e->name = TaskText(ctx, text);
  e->hash = static_cast<int32_t>(HashName(ctx, text));
  e->dependents = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 0, 0, 1));
  e->flags = nameflag::kUndefined;
  const auto slot = static_cast<int32_t>(id);
  zWriteArray(ctx, list, zSizeArray(ctx, list), &slot);
  return id;
}

uint32_t NameLookup(SSContext* ctx, const char* text) { return NameGen(ctx, text, 1); }

// Never creates an entry, and reports an undefined one as 0. DelName relies on this to do nothing
// for a name that is already undefined.
uint32_t GetNameID(SSContext* ctx, const char* text) {
  const uint32_t id = NameGen(ctx, text, 0);
  return nameIsValid(ctx, id) ? id : 0;
}

int nameIsValid(SSContext* ctx, uint32_t id) {
  const SSNameEntry* e = NameEntry(ctx, id);
  return e && !(e->flags & nameflag::kUndefined) ? 1 : 0;
}

int IsISR(SSContext* ctx, uint32_t id) {
  const SSNameEntry* e = NameEntry(ctx, id);
  return e && e->linkSerial != 0 ? 1 : 0;
}

// Leaves the output untouched when the id is not a name, so the caller should initialise it.
void getRngFromNameId(SSContext* ctx, uint32_t id, SSRange* out, SSCoord origin) {
  if (const SSNameEntry* e = NameEntry(ctx, id)) RRngToRng(ctx, e->range, out, origin);
}

void SetClearLinkCellsHook(SSClearLinkCellsHook hook) { clearLinkCells = hook; }
SSClearLinkCellsHook ssClearLinkCellsHook() { return clearLinkCells; }

void RedefName(SSContext* ctx, uint32_t id, const SSRelRange* range) {
  SSNameEntry* e = NameEntry(ctx, id);
  if (!e) {
    SS_FAULT(ctx);
    return;
  }
  // Tags the cells that use the name before anything changes, on the undefining path as well.
  ssBksGridName(ctx, id);
  // ssFixNames needs the former range and flags to take a relative name's dependents off the
  // ranges they resolved to, and the entry is about to be overwritten.
  const SSNameEntry old = *e;
  // This value in the first column asks for the name to be undefined. The stored range, the
  // dependents and the grid record stay, so the entry can be defined again under the same id.
  if (range->firstColumn == kColumnWrap) {
    if (e->sourcePath) {
      // Zeroed before the hook runs, so that IsISR and CellInExtRange no longer see a link while
      // its cells are being cleared.
      e->linkSerial = 0;
      SSRange linked{};
      getRngFromNameP(ctx, e, &linked, ssCurrentCell(ctx));
      if (clearLinkCells) clearLinkCells(ctx, &linked);
      e = NameEntry(ctx, id);  // removing cells may move the heap's tables
      TaskFree(OwnerTask(ctx), e->sourceText);
      TaskFree(OwnerTask(ctx), e->sourcePath);
      e->sourceText = e->sourcePath = nullptr;
    }
    e->flags |= nameflag::kUndefined;
    return;
  }
  e->range = *range;
  e->flags = (e->flags & ~(nameflag::kRelative | nameflag::kUndefined)) |
             (rngIsRelative(ctx, *range) ? nameflag::kRelative : 0);
  // Must follow the writes above: it fetches the entry again by id and takes the new range and
  // flags from it.
  ssFixNames(ctx, &old, id);
}

void DelName(SSContext* ctx, const char* text) {
  const uint32_t id = GetNameID(ctx, text);
  if (id == 0) return;
  SSRelRange none{};
  // The other fields may stay zero, since RedefName reads nothing else of the range on this path.
  none.firstColumn = kColumnWrap;
  RedefName(ctx, id, &none);
}

void CngName(SSContext* ctx, uint32_t id, const char* newText) {
  SSNameEntry* e = NameEntry(ctx, id);
  if (!e) return;
  // The grid finds its record by the old text, so this has to run before the entry's own text is
  // replaced. The new text is neither validated nor checked for duplicates here; AutoRename
  // searches for a free one first.
  ssChangeName(ctx, e->name, newText);
  const size_t n = std::strlen(newText);
  e->name = static_cast<char*>(TaskRealloc(OwnerTask(ctx), e->name, n + 1));
  std::memcpy(e->name, newText, n + 1);
  e->hash = static_cast<int32_t>(HashName(ctx, newText));
}

void AutoRename(SSContext* ctx, uint32_t id) {
  const SSNameEntry* e = NameEntry(ctx, id);
  if (!e) return;
  char base[kNameMax + 1];
  // Cutting to 27 characters leaves room for three digits within the limit of 30. At k = 1000 the
  // precision below becomes 26, and 26 + 4 is again 30.
  SSstrncpy(ctx, base, e->name, 27);
  // The counter has no bound; a fourth digit shortens the base so the
  // candidate still fits in 30 characters.
  char candidate[kNameMax + 8];
  for (int k = 1;; ++k) {
    const int digits = std::snprintf(nullptr, 0, "%d", k);
    std::snprintf(candidate, sizeof candidate, "%.*s%d", kNameMax - digits, base, k);
    if (NameGen(ctx, candidate, 0) == 0) break;
  }
  bellmsg(ctx, 20514, base, candidate);
  CngName(ctx, id, candidate);
}

// Shortens the caller's base in place; out must hold kNameMax + 1 bytes. Undefined entries count
// as taken too: with "Tax" and "TAX1" listed, base "tax" gives "tax2". On a return of 0, out holds
// the last candidate tried, which is taken.
int SSGenNewName(SSContext* ctx, char* base, char* out) {
  if (std::strlen(base) > 27) base[27] = '\0';
  // Every entry's text once, folded as NameGen compares it: trying up to
  // 10,000 candidates through NameGen would walk the list for each.
  std::unordered_set<std::string> taken;
  const uint32_t list = nameList(ctx);
  for (int32_t i = 0, n = zSizeArray(ctx, list); i < n; ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (const SSNameEntry* e = NameEntry(ctx, id); e && e->name) taken.insert(folded(e->name));
  }
  // Candidates are cut and trimmed before folding, because NameGen would compare them in that
  // form.
  const auto free = [&](const char* candidate) {
    char buffer[kNameMax + 1];
    normalise(ctx, candidate, buffer);
    return taken.count(folded(buffer)) == 0;
  };
  if (free(base)) {
    std::strcpy(out, base);
    return 1;
  }
  for (int k = 1; k <= 9999; ++k) {
    std::snprintf(out, kNameMax + 1, "%s%d", base, k);
    if (free(out)) return 1;
  }
  return 0;
}

void CleanupNames(SSContext* ctx) {
  const uint32_t list = nameList(ctx);
  // Runs from the end so that removing a slot does not shift those still to be visited.
  for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (id == 0) {
      RmvElement(ctx, list, i);
      continue;
    }
    SSNameEntry* e = NameEntry(ctx, id);
    // An entry goes only when it is undefined, is no link and has no dependent cells left;
    // otherwise some formula could still hold its id.
    if (!e || !(e->flags & nameflag::kUndefined) || e->linkSerial != 0 ||
        zSizeArray(ctx, static_cast<uint32_t>(e->dependents)) != 0)
      continue;
    freeTexts(ctx, e);
    // The array's handle lives in the entry, so it must be released before the object is.
    KillArray(ctx, static_cast<uint32_t>(e->dependents));
    objFree(ctx, id);
    RmvElement(ctx, list, i);
  }
}

// Unlike CleanupNames, ignores flags and dependents. The emptied list itself stays allocated under
// its handle.
void ssFreeNameEntries(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || g->handles[handle::kNames] == 0) return;
  const auto list = static_cast<uint32_t>(g->handles[handle::kNames]);
  for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (SSNameEntry* e = NameEntry(ctx, id)) {
      freeTexts(ctx, e);
      if (e->dependents) KillArray(ctx, static_cast<uint32_t>(e->dependents));
      objFree(ctx, id);
    }
    RmvElement(ctx, list, i);
  }
}

// Appends without looking for duplicates: a cell added twice is listed twice, and RemNmBackpointer
// takes out one occurrence per call.
void AddNmBackpointer(SSContext* ctx, uint32_t id, uint32_t cell) {
  SSNameEntry* e = NameEntry(ctx, id);
  if (!e) return;
  const auto list = static_cast<uint32_t>(e->dependents);
  const auto value = static_cast<int32_t>(cell);
  zWriteArray(ctx, list, zSizeArray(ctx, list), &value);
}

void RemNmBackpointer(SSContext* ctx, uint32_t id, uint32_t cell) {
  SSNameEntry* e = NameEntry(ctx, id);
  if (!e) return;
  const auto list = static_cast<uint32_t>(e->dependents);
  const int32_t at = zSrchArray(ctx, list, static_cast<int32_t>(cell));
  // An unlisted cell means that additions and removals are out of balance, which is reported as a
  // fault, whereas an unknown id is ignored.
  if (at < 0) {
    SS_FAULT(ctx);
    return;
  }
  RmvElement(ctx, list, at);
}

void NameAddBkptrs(SSContext*) {}
void NameRmBkptrs(SSContext*) {}

const SSNameEntry* CellInExtRange(SSContext* ctx, int sheet, int32_t row, int column, int mode) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || g->handles[handle::kNames] == 0 || !ctx->curWin) return nullptr;
  const auto list = static_cast<uint32_t>(g->handles[handle::kNames]);
  // Relative ranges resolve against the window's current cell, not against the cell being tested.
  const SSCoord origin = ctx->curWin->currentCell;
  for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    const SSNameEntry* e = NameEntry(ctx, id);
    if (!e || e->linkSerial == 0 || !e->sourcePath || !*e->sourcePath || !nameIsValid(ctx, id))
      continue;
    SSRange r{};
    getRngFromNameP(ctx, e, &r, origin);
    const bool inRange = row >= r.firstRow && row <= r.lastRow && column >= r.firstColumn &&
                         column <= r.lastColumn && sheet >= r.firstSheet && sheet <= r.lastSheet;
    const bool atFirst = row == r.firstRow && column == r.firstColumn && sheet == r.firstSheet;
    // The first match in list order wins when the targets of several links overlap.
    if (mode == 0 ? inRange : atFirst) return e;
  }
  return nullptr;
}

}  // namespace gridwork
