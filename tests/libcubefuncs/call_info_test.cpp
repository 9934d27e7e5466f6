// The add-in's function table: 23 filled records in list order and the zero
// end record, a new table on every call, and nothing filled when the table
// cannot be allocated. The exports of the built library are its entry
// points only.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "../support/exported_symbols.h"
#include "addin/kd5_addin.h"
#include "host/memory.h"
#include "host/testing/memory_testing.h"

namespace {

// Compares the table from WqGetCallInfo with rows generated from the same function list, then
// checks a failed allocation and the library's exports. Each table belongs to its caller, and
// FreeTable releases it: three strings for each record up to the null name, then the table itself.
void FreeTable(SSAddinFuncEntry* table) {
  for (SSAddinFuncEntry* r = table; r && r->name; ++r) {
    TrueFree(r->category);
    TrueFree(r->name);
    TrueFree(r->prototype);
  }
  TrueFree(table);
}

using Entry = void (*)();

struct Row {
  Entry function;
  const char* name;
  const char* prototype;
};

// Including the list with this macro makes one row per function. The cast gives functions of
// differing types one pointer type; the pointers are only compared here.
const Row kRows[] = {
#define KD5_FUNCTION(function, macro, prototype) \
  {reinterpret_cast<Entry>(&function), #function, prototype},
#include "addin/kd5_functions.def"
#undef KD5_FUNCTION
};

TEST(CallInfo, TwentyThreeRecordsThenTheZeroEnd) {
  static_assert(std::size(kRows) == 23);
  SSAddinFuncEntry* table = WqGetCallInfo();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(KD5FuncTable, table);
  for (size_t i = 0; i < std::size(kRows); ++i) {
    SCOPED_TRACE(kRows[i].name);
    const std::string name = std::string("KD_") + kRows[i].name;
    EXPECT_STREQ(table[i].category, "Morvex KD5");
    EXPECT_EQ(table[i].function, kRows[i].function);
    // The right side is a std::string, so this compares the text and not the pointers.
    EXPECT_EQ(table[i].name, name + ":" + name);
    EXPECT_STREQ(table[i].prototype, kRows[i].prototype);
    EXPECT_EQ(table[i].flags, 1);
    EXPECT_EQ(std::string(table[i].prototype).rfind(name + "(", 0), 0u)
        << "prototype names its function";
  }
  EXPECT_STREQ(table[22].name, "KD_TABDIM:KD_TABDIM");
  EXPECT_STREQ(table[22].prototype, "KD_TABDIM(Cube,Index)");
  const SSAddinFuncEntry zero{};
  EXPECT_EQ(std::memcmp(&table[23], &zero, sizeof zero), 0);

  SSAddinFuncEntry* second = WqGetCallInfo();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, table);
  EXPECT_EQ(KD5FuncTable, second);
  EXPECT_STREQ(second[0].name, "KD_DBR:KD_DBR");
  EXPECT_STREQ(table[0].name, "KD_DBR:KD_DBR") << "the first table stays as it was";
  FreeTable(table);
  FreeTable(second);
}

TEST(CallInfo, NoTableWhenItCannotBeAllocated) {
  // Counted before the failing call, so an equal count afterwards shows that the call left no
  // block behind.
  const size_t live = hosttest::LiveTrueBlocks();
  hosttest::FailAllocations(1);
  EXPECT_EQ(WqGetCallInfo(), nullptr);
  EXPECT_EQ(KD5FuncTable, nullptr);
  EXPECT_EQ(hosttest::LiveTrueBlocks(), live);
  hosttest::FailAllocations(0);
}

TEST(CallInfo, TheLibraryExportsItsEntryPointsOnly) {
  // Exports carry the bare names, such as DBR, while the table's texts add "KD_".
  std::set<std::string> expected{"WqGetCallInfo"};
  for (const Row& r : kRows) expected.insert(r.name);
  EXPECT_EQ(gwtest::ExportedSymbols(CUBEFUNCS_LIBRARY), expected);
}

}  // namespace
