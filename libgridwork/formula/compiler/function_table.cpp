// The function-name hash table: hashing, insertion, lookups by local and
// English name and by {bucket, position}, and the formula tokenizer's
// function-name resolution.
#include "formula/compiler/function_table.h"

#include <cctype>
#include <cstring>
#include <string>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/vocabulary.h"
#include "formula/formula_links.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "model/print_profile.h"

namespace gridwork {

// Heads of the chains by local name. A function token's bucket and position refer to this table.
SSFuncEntry** SSFuncTable = nullptr;
// Heads by English name, made only when the language is not English. They lead to the same
// entries, not to copies, and both tables share each entry's single next link. A chain can
// therefore run on into entries of other buckets, so lookups compare the whole name.
SSFuncEntry** SSEngFuncTable = nullptr;

namespace {

// The sheet of the chart formulas, where the graph pseudo-function is allowed.
constexpr int kChartSheet = 256;
// The message code that tells sheet tasks of a new remote-calculation name.
constexpr int32_t kRemoteFuncNotice = 10314;

SSFuncEntry** MakeHeads() {
  return static_cast<SSFuncEntry**>(TrueCalloc(kFuncTableBuckets, sizeof(SSFuncEntry*)));
}

// The undetermined state, -1, does not count as non-English.
bool NonEnglish() { return SSLangIsEnglish == 0; }

// Walks the chain from a head: the first entry whose local name equals
// name, counting the steps; null when the walk ends without one.
SSFuncEntry* WalkLocal(SSFuncEntry* entry, const char* name, int32_t* steps) {
  int32_t n = 0;
  for (; entry; entry = entry->next, ++n) {
    if (std::strcmp(entry->localName, name) == 0) break;
  }
  if (steps) *steps = n;
  return entry;
}

SSFuncEntry* LastOf(SSFuncEntry* entry) {
  while (entry && entry->next) entry = entry->next;
  return entry;
}

}  // namespace

// The copy belongs to the caller and is released with TrueFree.
char* ssTrueStrdup(const char* text) {
  const size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(TrueMalloc(n));
  std::memcpy(copy, text, n);
  return copy;
}

// Adds up the characters, each weighted by the square of its place counted from 1. AB gives 1*65 +
// 4*66 = 329 and BA gives 326, so the order of letters counts. The sum wraps as unsigned.
uint32_t HashFunc(SSContext* ctx, const char* name) {
  uint32_t sum = 0;
  for (uint32_t i = 0; name[i]; ++i) {
    const uint32_t weight = (i + 1) * (i + 1);
    // Going through signed char gives bytes above 127 the same negative value on every platform,
    // whatever the sign of plain char.
    sum += weight * static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[i])));
  }
  return sum;
}

int32_t getFuncSlotIndex(SSContext* ctx, const char* name) {
  // The remainder is taken on the unsigned sum, so the bucket is not negative.
  return static_cast<int32_t>(HashFunc(ctx, name) % kFuncTableBuckets);
}

SSFuncEntry** ssCreateFuncTable() {
  if (!SSFuncTable) SSFuncTable = MakeHeads();
  return SSFuncTable;
}

// Returns 1 when an entry was added or turned into a remote one, and 0 when the name was known and
// left alone. pair is written only for an added entry.
int insertFuncIntoTable(SSContext* ctx, const char* localName, const char* englishName, int32_t row,
                        int32_t kind, int32_t pair[2], int32_t flags) {
  ssCreateFuncTable();
  if (NonEnglish() && !SSEngFuncTable) SSEngFuncTable = MakeHeads();
  const int32_t bucket = getFuncSlotIndex(ctx, localName);
  int32_t count = 0;
  SSFuncEntry* last = nullptr;
  for (SSFuncEntry* e = SSFuncTable[bucket]; e; e = e->next, ++count) {
    if (std::strcmp(e->localName, localName) == 0) {
      // A known name changes only when it becomes a remote function. The entry stays in its place,
      // so tokens that already point at it remain valid, and the sheet tasks are told.
      if (kind != kKindRemote) return 0;
      e->kind = kKindRemote;
      e->row = kRemoteCalcRow;
      SSPokeAllSS(ctx, localName, kRemoteFuncNotice);
      return 1;
    }
    last = e;
  }
  auto* entry = static_cast<SSFuncEntry*>(TrueCalloc(1, sizeof(SSFuncEntry)));
  entry->localName = ssTrueStrdup(localName);
  entry->englishName = ssTrueStrdup(englishName);
  entry->row = row;
  entry->kind = kind;
  entry->flags = flags;
  // The number of entries ahead of it in the chain: the third one gets 2. Adding anywhere but at
  // the end would shift the positions stored in tokens.
  entry->position = count;
  if (last) {
    last->next = entry;
  } else {
    SSFuncTable[bucket] = entry;
  }
  pair[0] = bucket;
  pair[1] = count;
  if (!NonEnglish()) return 1;
  // A reference to the slot itself, so assigning head below stores into the table.
  SSFuncEntry*& head = SSEngFuncTable[getFuncSlotIndex(ctx, englishName)];
  if (!head) {
    head = entry;
  } else {
    SSFuncEntry* tail = LastOf(head);
    // The local chain may have joined this one, in which case the new entry is already its tail.
    // Linking it again would make it point to itself, and walks would not end.
    if (tail != entry) tail->next = entry;
  }
  return 1;
}

SSFuncEntry* getFuncInfoFromEngTable(SSContext* ctx, const char* englishName) {
  if (!SSEngFuncTable) return nullptr;
  for (SSFuncEntry* e = SSEngFuncTable[getFuncSlotIndex(ctx, englishName)]; e; e = e->next) {
    if (std::strcmp(e->englishName, englishName) == 0) return e;
  }
  return nullptr;
}

// With englishFirst in a non-English language, the name is looked up as English only: a match on a
// local name alone gives null. Without it, tryEnglish allows a second try through the English
// table.
SSFuncEntry* ssGetFuncInfo(SSContext* ctx, const char* name, int32_t pair[2], int englishFirst,
                           int tryEnglish) {
  pair[0] = pair[1] = 0;
  if (ctx && englishFirst && NonEnglish()) {
    SSFuncEntry* english = getFuncInfoFromEngTable(ctx, name);
    if (!english) return nullptr;
    name = english->localName;
  }
  if (!SSFuncTable) return nullptr;
  // At most two passes. If SUM is the English name of a local SOMME, the first pass misses SUM,
  // the English table supplies SOMME, and the second pass finds its pair in the local table. After
  // a miss, pair names no entry.
  for (int attempt = 0;; ++attempt) {
    pair[0] = getFuncSlotIndex(ctx, name);
    SSFuncEntry* found = WalkLocal(SSFuncTable[pair[0]], name, &pair[1]);
    if (found) return found;
    if (!ctx || attempt > 0 || !tryEnglish || !NonEnglish()) return nullptr;
    SSFuncEntry* english = getFuncInfoFromEngTable(ctx, name);
    if (!english) return nullptr;
    name = english->localName;
  }
}

SSFuncEntry* getFuncInfo(SSContext* ctx, const char* name, int32_t pair[2]) {
  return ssGetFuncInfo(ctx, name, pair, 0, 0);
}

SSFuncEntry* getFuncInfoFromIndex(SSContext* ctx, int32_t bucket, int32_t position) {
  if (!SSFuncTable || bucket < 0 || bucket >= kFuncTableBuckets || position < 0) return nullptr;
  SSFuncEntry* e = SSFuncTable[bucket];
  // A position past the end of the chain runs out to null, which the printer reports as a fault.
  for (int32_t i = 0; e && i < position; ++i) e = e->next;
  return e;
}

// Resolves a typed name to its row and leaves the pair for the token in pair. An unknown name is
// no error: it is registered as a macro function under the typed spelling, so the token has an
// entry to point at.
int func_id(SSContext* ctx, const char* start, const char* end, int32_t pair[2]) {
  if (start < end && *start == '@') ++start;
  std::string name;
  name.reserve(static_cast<size_t>(end - start));
  for (const char* p = start; p < end; ++p) {
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  }
  pair[0] = pair[1] = 0;
  const int englishNames = ssEnglishNames(ctx);
  SSFuncEntry* entry = ssGetFuncInfo(ctx, name.c_str(), pair, englishNames, 1);
  if (entry) {
    if (entry->kind == kKindMacro) return kMacroFuncRow;
    // -1 refuses the graph function when the formula is not being compiled for the chart sheet.
    if (entry->row == kGraphRow && ssCompileSheet(ctx) != kChartSheet) return -1;
    return entry->row;
  }
  // A local name typed where an English one is required is present already:
  // the token still names what was typed, so the pair is that entry's.
  if (!insertFuncIntoTable(ctx, name.c_str(), name.c_str(), kMacroFuncRow, kKindMacro, pair, 0)) {
    getFuncInfo(ctx, name.c_str(), pair);
  }
  return kMacroFuncRow;
}

// Answers 1 only for remote functions; a builtin or macro function that is in the table gives 0.
int ssFuncExists(SSContext* ctx, const char* name) {
  int32_t pair[2];
  SSFuncEntry* entry = getFuncInfo(ctx, name, pair);
  return entry && entry->kind == kKindRemote ? 1 : 0;
}

int ssVfyFuncName(SSContext* ctx, const char* name) {
  const char* stops = NotFuncStr ? NotFuncStr : kEnglishNotFuncStr;
  for (const char* p = name; *p; ++p) {
    // The loop stops before the terminating zero, which strchr would find in every string. An
    // empty name passes with 1.
    if (std::strchr(stops, *p)) return 0;
  }
  return 1;
}

void SSPokeAllSS(SSContext* ctx, const char* name, int32_t code) {
  const size_t nameLength = std::strlen(name);
  // Four bytes of code, four zero bytes, the name from offset 8, and four zero bytes that end it:
  // a name of 3 letters makes 15 bytes.
  const int32_t length = static_cast<int32_t>(nameLength + 12);
  std::string body(static_cast<size_t>(length), '\0');
  std::memcpy(body.data(), &code, sizeof code);
  std::memcpy(body.data() + 8, name, nameLength);
  for (TaskId slot = 0; slot < WQ_MAX_TASKS; ++slot) {
    if (TaskInfo[slot].in_use && TaskInfo[slot].app_type == WQ_APP_SPREADSHEET) {
      IPCXsendMes(2, slot, body.data(), length, WQ_APP_SPREADSHEET, 0);
    }
  }
}

}  // namespace gridwork
