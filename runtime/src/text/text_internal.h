// Internal operations of the rich-text object shared by its files: the allocation hooks, the
// generic item arrays, the run walk and the run records' copy, release and comparison.
//
// Invariant kept by every operation: the runs walked until their lengths cover the character count
// are all the runs of the array (no empty run stays behind the last one that covers the text).
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/wq_text.h"

namespace wqrt {

// Allocation hooks of every block a text owns; the handle is not interpreted here.
void* txloc(std::uint32_t handle, std::size_t size);
void* retxloc(std::uint32_t handle, void* block, std::size_t size);
void txfree(void* block);
// A zeroed block, or null.
void* txcalloc(std::uint32_t handle, std::size_t size);
// An owned copy of a string (null for null, and on failure with *ok cleared).
char* txstrdup(std::uint32_t handle, const char* s, bool* ok);

// Item kinds of the generic arrays.
enum ItemKind : int { kItemChars = 0, kItemRuns = 1, kItemPerChars = 2 };
std::size_t itemSize(int kind);
// Inserts n items (zeroed when `items` is null) at start of an array of `count` items. Grows the
// array geometrically (at least to count + n + 5). Returns 1, or 0 leaving everything unchanged.
int insertItems(int kind, int start, const void* items, int n, void** array, int count,
                std::int32_t* capacity, std::uint32_t handle);
// Deletes n items at start, each released with its kind's release function. Returns 1 or 0.
int deleteItems(int kind, int start, int n, void** array, int count, std::int32_t* capacity,
                std::uint32_t handle);
// Makes room for `count` items without changing what the array holds: 1, or 0.
int reserveItems(int kind, int count, void** array, std::int32_t* capacity, std::uint32_t handle);

// Runs.
int RunCount(const WqText* text);
TxAttr* attrSegAtPos(WqText* text, int index, int* offset, int* run_index = nullptr);
TxAttr* inheritedAttr(WqText* text, int index, int* run_index = nullptr);
void defaultTransform(TxXform* xform);
// Built-in defaults into a zeroed run. Returns 1, or 0 (the run then owns nothing).
int txAttDefaults(TxAttr* run, std::uint32_t* mask, std::uint32_t handle);
int copyTxAttr(TxAttr* to, const TxAttr* from, std::uint32_t handle);
void tossTxAttr(TxAttr* run);
int copyPerChar(PerChar* to, const PerChar* from, std::uint32_t handle);
void tossPerChar(PerChar* record);
int copyInTextAttr(const WqTextAttr* attrs, TxAttr* run, std::uint32_t mask, std::uint32_t handle);
int copyOutTextAttr(WqTextAttr* attrs, const TxAttr* run, std::uint32_t mask, std::uint32_t handle);
int foldDefaults(std::uint32_t mask, const TxAttr* given, const TxAttr* defaults, TxAttr* out,
                 std::uint32_t handle);
// Whether `fresh` differs from `run` under mask; with apply, `run` is made equal. *failed is set
// when applying ran out of memory.
int attrChange(TxAttr* run, const TxAttr* fresh, std::uint32_t mask, int apply,
               std::uint32_t handle, bool* failed = nullptr);
inline std::uint32_t affectsLetterforms(std::uint32_t mask) { return mask & kMaskLetterforms; }
inline std::uint32_t affectsFontName(std::uint32_t mask) { return mask & kMaskFontName; }
int differingStrings(const char* a, const char* b);
int differingIndents(const TxIndent* a, const TxIndent* b);
int differingBullets(const TxBullet* a, const TxBullet* b);
int needSplit(WqText* text, int index, int side);
int doSplit(WqText* text, int index);
int checkJoin(WqText* text, int start, int count);

// Room of an X font name formed for a size (wqtFormScalableName).
inline constexpr std::size_t kFormedNameRoom = 257;

// Character classes of layout: line breaks (newline, return), tabs and line breaks, and blanks
// (those and the space).
inline bool IsLineBreak(int code) { return code == 10 || code == 13; }
inline bool IsTabOrBreak(int code) { return code == 9 || IsLineBreak(code); }
inline bool IsBlank(int code) { return code == 32 || IsTabOrBreak(code); }

// Releases.
void dtext1(WqText* text);
void dtext2(WqText* text);
void dtext3(WqText* text);

// Marks a text for layout: in lift mode a snapshot first and every character moved; then the
// measured and displayable bits go.
void MarkForLayout(WqText* text);
// Measures a text that is not measured; false (the error released) when that fails.
bool Measured(WqText* text);
// The position wqtGetPos reports; false (and (0, 0)) when a fixed-width field cannot be measured.
bool FieldPos(WqText* text, GEpoint* point);
// Destroys and frees the snapshot, if any.
void DropSnapshot(WqText* text);
// Takes the snapshot that an edit needs in lift mode (none when one exists). 1, or 0 without
// memory.
int EnsureSnapshot(WqText* text, int index);

// Deep copies of owned records; null for null, and null with *ok cleared on failure.
TxFill* DupFill(const TxFill* from, std::uint32_t handle, bool* ok);
TxBullet* DupBullet(const TxBullet* from, std::uint32_t handle, bool* ok);
TxIndent* DupIndent(const TxIndent* from, std::uint32_t handle, bool* ok);
TxShadow* DupShadow(const TxShadow* from, std::uint32_t handle, bool* ok);

// The runs of consecutive characters from `first` on: Next() gives the run of the next character.
class RunCursor {
 public:
  RunCursor(WqText* text, int first);
  TxAttr* Next();

 private:
  WqText* text_;
  int run_ = 0;
  int left_ = 0;
  int runs_ = 0;
};

// Whether the text graphics contexts exist for the current display.
bool HaveTextContexts();

// Drops empty runs behind the last run that covers the text; `physical` runs are in the array.
void DropTrailingEmptyRuns(WqText* text, int physical);

}  // namespace wqrt
