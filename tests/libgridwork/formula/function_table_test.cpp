// The function-name table: hashing, chains that run across buckets, names
// met in formulas, remote-calculation names, the English table and the
// built-in rows generated from the one list.
#include "formula/compiler/function_table.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "formula_fixture.h"
#include "model/print_profile.h"

namespace gridwork::testing {
namespace {

// Runs each test in a chosen language and puts the process's back after.
class FuncTableTest : public FormulaTest {
 protected:
  void SetUp() override {
    FormulaTest::SetUp();
    savedLang_ = SSLangIsEnglish;
    SSLangIsEnglish = 1;
  }
  void TearDown() override {
    SSLangIsEnglish = savedLang_;
    FormulaTest::TearDown();
  }
  // func_id takes the name as a start and an end pointer; it returns the row and fills pair with
  // the bucket and the position inside it.
  int FuncId(const std::string& text, int32_t pair[2]) {
    return func_id(ctx(), text.data(), text.data() + text.size(), pair);
  }
  int32_t savedLang_ = -1;
};

// The hash adds up each character times the square of its position, counted from 1: AB gives 65 +
// 4 * 66 = 329.
TEST_F(FuncTableTest, HashWeighsCharactersBySquaredPosition) {
  EXPECT_EQ(HashFunc(ctx(), "A"), 65u);
  EXPECT_EQ(HashFunc(ctx(), "AB"), 65u + 4u * 66u);
  // Characters count as signed 8-bit values.
  EXPECT_EQ(HashFunc(ctx(), "\xe9"), static_cast<uint32_t>(-23));
  // The byte 0xE9 counts as -23, which is 4294967273 unsigned, and the remainder by 2999 is 406.
  // Taking the remainder of the signed value instead would give a negative slot.
  EXPECT_EQ(getFuncSlotIndex(ctx(), "\xe9"),
            static_cast<int32_t>(static_cast<uint32_t>(-23) % 2999));
}

TEST_F(FuncTableTest, UnknownNameBecomesAMacroFunctionOnce) {
  const std::string upper = Fresh("ZZMACROONCE");
  int32_t pair[2] = {-1, -1};
  // The leading @ is dropped and the name upper-cased, so the second call, made in upper case
  // without the @, must lead to the same entry.
  EXPECT_EQ(FuncId("@" + Fresh("zzMacroOnce"), pair), kMacroFuncRow);
  SSFuncEntry* entry = getFuncInfoFromIndex(ctx(), pair[0], pair[1]);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->localName, upper);
  EXPECT_EQ(entry->englishName, upper);
  EXPECT_EQ(entry->row, kMacroFuncRow);
  EXPECT_EQ(entry->kind, kKindMacro);
  EXPECT_EQ(entry->flags, 0);
  int32_t again[2] = {-1, -1};
  EXPECT_EQ(FuncId(upper, again), kMacroFuncRow);
  EXPECT_EQ(again[0], pair[0]);
  EXPECT_EQ(again[1], pair[1]);
  int copies = 0;
  // Walks the whole chain, because a second copy further down would stay hidden from a lookup that
  // stops at the first match.
  for (SSFuncEntry* e = SSFuncTable[pair[0]]; e; e = e->next) {
    copies += e->localName == upper;
  }
  EXPECT_EQ(copies, 1);
}

TEST_F(FuncTableTest, EntriesOfOneBucketAreFoundByTheirPositions) {
  // Gather names that share one bucket; each is found again by its pair.
  std::map<int32_t, std::vector<std::string>> byBucket;
  std::vector<std::string> same;
  // With 2999 buckets, 3 * 2999 + 1 = 8998 different names are bound to put four into one bucket,
  // so the limit of 200000 is only a guard against an endless search.
  for (int i = 0; same.size() < 4 && i < 200000; ++i) {
    std::string name = Fresh("CHAIN") + "X" + std::to_string(i);
    auto& list = byBucket[getFuncSlotIndex(ctx(), name.c_str())];
    list.push_back(name);
    if (list.size() == 4) same = list;
  }
  ASSERT_EQ(same.size(), 4u);
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (const std::string& name : same) {
    int32_t pair[2];
    ASSERT_EQ(insertFuncIntoTable(ctx(), name.c_str(), name.c_str(), 163, 4, pair, 0), 1);
    pairs.emplace_back(pair[0], pair[1]);
  }
  // The lookups come after all four insertions, so a position must not shift when later names join
  // the bucket.
  for (size_t i = 0; i < same.size(); ++i) {
    SSFuncEntry* e = getFuncInfoFromIndex(ctx(), pairs[i].first, pairs[i].second);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->localName, same[i]);
    EXPECT_EQ(e->position, pairs[i].second);
    int32_t found[2];
    EXPECT_EQ(getFuncInfo(ctx(), same[i].c_str(), found), e);
    EXPECT_EQ(found[1], pairs[i].second);
  }
  EXPECT_EQ(pairs[1].second, pairs[0].second + 1);
  // Bucket 5000 lies past the 2999 buckets and must give null rather than a read outside the
  // table.
  EXPECT_EQ(getFuncInfoFromIndex(ctx(), 5000, 0), nullptr);
}

TEST_F(FuncTableTest, RegisteringTwiceChangesNothingButRemoteCalculation) {
  const std::string n = Fresh("ZZREMOTE");
  const char* name = n.c_str();
  int32_t pair[2];
  ASSERT_EQ(insertFuncIntoTable(ctx(), name, name, 163, 4, pair, 0), 1);
  // A second registration gives 0, and ssFuncExists still gives 0 for the macro function. Kind
  // kKindRemote does get through: it changes the existing entry and stores kRemoteCalcRow in place
  // of the row 0 passed here.
  EXPECT_EQ(insertFuncIntoTable(ctx(), name, name, 5, 1, pair, 1), 0);
  EXPECT_EQ(ssFuncExists(ctx(), name), 0);
  EXPECT_EQ(insertFuncIntoTable(ctx(), name, name, 0, kKindRemote, pair, 0), 1);
  SSFuncEntry* e = getFuncInfo(ctx(), name, pair);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->row, kRemoteCalcRow);
  EXPECT_EQ(e->kind, kKindRemote);
  EXPECT_EQ(ssFuncExists(ctx(), name), 1);
  int32_t tokenPair[2];
  EXPECT_EQ(FuncId(Fresh("zzremote"), tokenPair), kRemoteCalcRow);
}

TEST_F(FuncTableTest, GraphPseudoFunctionOnlyInChartFormulas) {
  int32_t pair[2];
  // The name is fixed, not made by Fresh, so it may already be in the process-wide table and the
  // result is not checked.
  insertFuncIntoTable(ctx(), "MRV_GRAPH", "MRV_GRAPH", kGraphRow, kKindRealTime, pair, 1);
  EXPECT_EQ(FuncId("MRV_GRAPH", pair), -1);
  static int sheet = 256;
  // A lambda used as a plain function pointer can't capture, so it reads a static. Once the hook
  // gives 256 the name is accepted, in lower case too; the base tear-down removes the hook.
  ssFormulaHooks().compileSheet = [](SSContext*) { return sheet; };
  EXPECT_EQ(FuncId("mrv_graph", pair), kGraphRow);
}

TEST_F(FuncTableTest, EnglishNamesInANonEnglishInstallation) {
  SSLangIsEnglish = 0;
  const std::string localName = Fresh("ZZSOMME"), englishName = Fresh("ZZSUMX");
  const char* local = localName.c_str();
  const char* english = englishName.c_str();
  int32_t pair[2];
  ASSERT_EQ(insertFuncIntoTable(ctx(), local, english, 49, 1, pair, 1), 1);
  const int32_t bucket = pair[0], position = pair[1];
  EXPECT_EQ(getFuncInfoFromEngTable(ctx(), english), getFuncInfo(ctx(), local, pair));
  // A local miss retries through the English table; the pair is the local one.
  int32_t found[2];
  // The last argument allows the retry: with 0 the English name isn't found, and without a context
  // the result is null even with 1.
  SSFuncEntry* e = ssGetFuncInfo(ctx(), english, found, 0, 1);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->localName, local);
  EXPECT_EQ(found[0], bucket);
  EXPECT_EQ(found[1], position);
  EXPECT_EQ(ssGetFuncInfo(ctx(), english, found, 0, 0), nullptr);
  EXPECT_EQ(ssGetFuncInfo(nullptr, english, found, 0, 1), nullptr);
  // With the English-names flag a formula must use the English name.
  ctx()->flags[1] |= kEnglishNamesFlag;
  EXPECT_EQ(FuncId(Fresh("zzsumx"), found), 49);
  // A local name is then no builtin; the token's pair still names what was
  // typed, so the call goes out by that name.
  EXPECT_EQ(FuncId(local, found), kMacroFuncRow);
  EXPECT_EQ(found[0], bucket);
  EXPECT_EQ(found[1], position);
  ctx()->flags[1] &= ~kEnglishNamesFlag;
  EXPECT_EQ(FuncId(local, found), 49);
}

TEST_F(FuncTableTest, FunctionNameCharacters) {
  EXPECT_EQ(ssVfyFuncName(ctx(), "MY_FUNC2"), 1);
  for (const char* bad : {"A+B", "A B", "A.B", "A:B", "A'B", "A&B"}) {
    EXPECT_EQ(ssVfyFuncName(ctx(), bad), 0) << bad;
  }
}

TEST(BuiltinTable, RowsFollowTheCategoryAndKindRuns) {
  struct Run {
    int first, last, category, kind;
  };
  // The runs join without gap or overlap from row 0 to row 163, so covered ends at 164. A row
  // added in the middle moves every later run by one.
  const Run runs[] = {{0, 0, 12, 5},     {1, 21, 1, 1},    {22, 32, 2, 1},    {33, 35, 2, 3},
                      {36, 48, 2, 1},    {49, 59, 10, 1},  {60, 76, 7, 1},    {77, 94, 5, 2},
                      {95, 114, 6, 0},   {115, 123, 3, 1}, {124, 132, 4, 1},  {133, 134, 10, 1},
                      {135, 136, 3, 1},  {137, 138, 4, 1}, {139, 142, 10, 3}, {143, 143, 2, 1},
                      {144, 144, 10, 1}, {145, 145, 2, 1}, {146, 150, 4, 1},  {151, 151, 4, 3},
                      {152, 152, 12, 3}, {153, 161, 9, 5}, {162, 162, 12, 6}, {163, 163, 12, 4}};
  int covered = 0;
  for (const Run& run : runs) {
    for (int r = run.first; r <= run.last; ++r, ++covered) {
      EXPECT_EQ(BuiltinCategory(Zbuiltins[r].flags), run.category) << r;
      EXPECT_EQ(BuiltinKind(Zbuiltins[r].flags), run.kind) << r;
      // The rows that allow an empty argument cut across the runs, as 13 to 21 do inside the run 1
      // to 21, so they are worked out apart: 24 rows in all.
      const bool empty = (r >= 13 && r <= 21) || r == 135 || (r >= 139 && r <= 152);
      EXPECT_EQ((Zbuiltins[r].flags & kEmptyArgAllowed) != 0, empty) << r;
    }
  }
  EXPECT_EQ(covered, kBuiltinRows);
}

TEST(BuiltinTable, EnglishNamesAndHelpRunParallel) {
  EXPECT_STREQ(func_table[0].englishName, "MRV_GRAPH");
  EXPECT_EQ(func_table[0].argHelp, nullptr);
  EXPECT_STREQ(func_table[1].englishName, "PV");
  EXPECT_STREQ(func_table[1].argHelp, "( pmt, rate, number )");
  EXPECT_STREQ(func_table[13].argHelp, "( rate, nper, pv, fv, type )");
  EXPECT_STREQ(func_table[23].argHelp, "( n )");
  EXPECT_STREQ(func_table[37].argHelp, "( )");
  EXPECT_STREQ(func_table[124].argHelp, "( lookup_value, table, offset, range_lookup )");
  EXPECT_STREQ(func_table[161].englishName, "ONTIME");
  std::map<std::string, int> seen;
  for (int r = 0; r < kNamedBuiltins; ++r) {
    ASSERT_NE(func_table[r].englishName, nullptr) << r;
    // emplace gives false for a name seen before, so two rows with the same English name fail
    // here.
    EXPECT_TRUE(seen.emplace(func_table[r].englishName, r).second) << func_table[r].englishName;
    if (r > 0) {
      EXPECT_NE(func_table[r].argHelp, nullptr) << r;
    }
  }
}

}  // namespace
}  // namespace gridwork::testing
