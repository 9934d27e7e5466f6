// Add-in tables: filling, the end entry, tables that grow past 60 entries
// (the caller gets the grown table), long names, and the support routines.
#include "gridwork/addin_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "host/memory.h"

namespace {

void Entry() {}

// Each entry owns its three strings, so they go before the table that points to them. The count
// includes the end entry, whose pointers are null.
void FreeTable(SSAddinFuncEntry* table, int count) {
  for (int i = 0; i < count; ++i) {
    TrueFree(table[i].category);
    TrueFree(table[i].name);
    TrueFree(table[i].prototype);
  }
  TrueFree(table);
}

TEST(AddinTable, FillsEntriesAndLeavesTheEndEntryZero) {
  // Room for 23 functions and the end entry.
  auto* table = static_cast<SSAddinFuncEntry*>(TrueCalloc(24, sizeof(SSAddinFuncEntry)));
  for (int i = 0; i < 23; ++i) {
    const std::string name = "KD" + std::to_string(i);
    // The return value is the flags argument of the entry just written, so the end entry returns
    // 0.
    EXPECT_EQ(addEntryToFuncTable(&table, i, "Morvex KD5", &Entry, name.c_str(), name.c_str(),
                                  "KD(a)", 1),
              1);
  }
  EXPECT_EQ(addEntryToFuncTable(&table, 23, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_STREQ(table[4].name, "KD4:KD4");
  EXPECT_STREQ(table[4].category, "Morvex KD5");
  EXPECT_STREQ(table[4].prototype, "KD(a)");
  EXPECT_EQ(table[4].function, &Entry);
  const SSAddinFuncEntry zero{};
  EXPECT_EQ(std::memcmp(&table[23], &zero, sizeof zero), 0);
  FreeTable(table, 24);
}

TEST(AddinTable, LargeTablesGrowAndTheCallerKeepsTheGrownTable) {
  auto* table = static_cast<SSAddinFuncEntry*>(TrueCalloc(60, sizeof(SSAddinFuncEntry)));
  for (int i = 0; i < 150; ++i) {
    const std::string name = "F" + std::to_string(i);
    // The table is passed by address because growing may move it; a copy of the old pointer must
    // not be used after a call.
    ASSERT_EQ(addEntryToFuncTable(&table, i, "Cat", &Entry, name.c_str(), "x", "F()", 3), 3);
  }
  EXPECT_EQ(addEntryToFuncTable(&table, 150, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0);
  for (int i = 0; i < 150; ++i) {
    EXPECT_EQ(std::string(table[i].name), "F" + std::to_string(i) + ":x");
  }
  EXPECT_EQ(table[150].name, nullptr);
  EXPECT_EQ(table[150].flags, 0);
  // 150 functions and the end entry make 151.
  FreeTable(table, 151);
}

TEST(AddinTable, LongNamesAndAliasesAreKeptWhole) {
  auto* table = static_cast<SSAddinFuncEntry*>(TrueCalloc(2, sizeof(SSAddinFuncEntry)));
  const std::string name(2000, 'N'), alias(1500, 'A');
  ASSERT_EQ(addEntryToFuncTable(&table, 0, "C", &Entry, name.c_str(), alias.c_str(), "P", 9), 9);
  // Name, colon and alias come to 2000 + 1 + 1500 = 3501 characters, with nothing cut off.
  EXPECT_EQ(std::string(table[0].name), name + ":" + alias);
  FreeTable(table, 2);
}

TEST(AddinSupport, BasisWholeNumbersAndDates) {
  // A fractional basis gives -1 instead of being truncated to 2.
  EXPECT_EQ(x_basis(2.5), -1);
  EXPECT_EQ(x_basis(5), -1);
  EXPECT_EQ(x_basis(-1), -1);
  for (int b = 0; b <= 4; ++b) EXPECT_EQ(x_basis(b), b);
  EXPECT_EQ(x_pint(3.0), 3);
  EXPECT_EQ(x_pint(3.5), -1);
  // Being whole is not enough: 1e12 is refused as well.
  EXPECT_EQ(x_pint(1e12), -1);
  EXPECT_EQ(x_pint(std::nan("")), -1);
  double date = -1;
  // Here 1 means refused, and the value stays untouched. On 0 the time of day has been cut off in
  // place: 36525.75 becomes 36525.
  EXPECT_EQ(x_date(&date), 1);
  EXPECT_EQ(date, -1);
  date = 36525.75;
  EXPECT_EQ(x_date(&date), 0);
  EXPECT_EQ(date, 36525);
  date = std::nan("");
  EXPECT_EQ(x_date(&date), 0);
}

}  // namespace
