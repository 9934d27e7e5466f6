// The category table: user and add-in registration, names first met in a
// formula, removal, listings for the dialogs and separator normalisation.
#include "formula/compiler/func_categories.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/function_table.h"
#include "formula_fixture.h"
#include "host/macro_values.h"
#include "model/print_profile.h"
#include "runtime/string_compare.h"

namespace gridwork::testing {
namespace {

// Registers functions through SSNoteUserFunc, func_id and ssAddBuiltinFunc, then reads the shared
// table back through getFuncInfo and through the category and prototype listings. The fixture
// forces the English setting and puts a counter in the pokeDialogs hook, so a test can see whether
// a registration told the dialogs. The function tables outlive a test, so the names registered
// here are made with Fresh.
class CategoryTest : public FormulaTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it saves the hooks, and its tear-down puts them back,
    // which is what removes the counter installed below.
    FormulaTest::SetUp();
    savedLang_ = SSLangIsEnglish;
    SSLangIsEnglish = 1;
    savedNormalized_ = FuncTableNormalized;
    savedPoke_ = ssFormulaHooks().pokeDialogs;
    pokes_ = 0;
    ssFormulaHooks().pokeDialogs = [](SSContext*, int32_t code, const char*) {
      if (code == 10318) ++pokes_;
    };
  }
  void TearDown() override {
    FuncTableNormalized = savedNormalized_;
    SSLangIsEnglish = savedLang_;
    FormulaTest::TearDown();
  }
  // Takes over the array: the texts are copied out before WqFreeData releases it, so the handle is
  // spent.
  static std::vector<std::string> Texts(MoxData array) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < WqArraySize(array); ++i) out.emplace_back(WqStrFromArray(array, i));
    WqFreeData(array);
    return out;
  }
  // SSNoteUserFunc upper-cases the buffers it is given, so both names are taken by value and the
  // caller's strings keep their spelling.
  static int Note(const char* category, std::string name, std::string english,
                  const char* prototype, int32_t flags) {
    return SSNoteUserFunc(category, name.data(), english.data(), prototype, flags);
  }
  static inline int pokes_ = 0;
  int32_t savedLang_ = -1;
  int32_t savedNormalized_ = 0;
  void (*savedPoke_)(SSContext*, int32_t, const char*) = nullptr;
};

TEST_F(CategoryTest, UserFunctionsAreMacroFunctionsListedOnce) {
  const std::string upper = Fresh("ZZUSERONE"), tools = Fresh("ZZ Tools");
  std::string name = Fresh("zzUserOne"), english = Fresh("zzUserOneEn");
  const std::string prototype = upper + "(a, b)";
  EXPECT_EQ(SSNoteUserFunc(tools.c_str(), name.data(), english.data(), prototype.c_str(), 1), 1);
  EXPECT_EQ(name, upper);  // the caller's strings are upper-cased
  EXPECT_EQ(english, Fresh("ZZUSERONEEN"));
  EXPECT_EQ(pokes_, 1);
  int32_t pair[2];
  SSFuncEntry* e = getFuncInfo(ctx(), upper.c_str(), pair);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->row, kMacroFuncRow);
  EXPECT_EQ(e->kind, kKindMacro);
  EXPECT_EQ(e->flags, 1);
  // A name that is already listed gives 0 and keeps its first prototype: the listing below still
  // shows prototype, not X(). That listing is asked for in lower case, so category names match
  // without regard to case.
  EXPECT_EQ(Note(tools.c_str(), upper, upper, "X()", 1), 0);
  EXPECT_EQ(Texts(ssGetFuncStrs(ctx(), Fresh("zz tools").c_str())),
            std::vector<std::string>{prototype});
  // Flags without bit 0: registered, not listed.
  const std::string hidden = Fresh("ZZHIDDEN");
  EXPECT_EQ(Note(tools.c_str(), hidden, hidden, "H()", 2), 0);
  EXPECT_NE(getFuncInfo(ctx(), hidden.c_str(), pair), nullptr);
  EXPECT_EQ(ssFuncAlreadyInTable(ctx(), hidden.c_str()), 0);
}

TEST_F(CategoryTest, ANameFirstMetInAFormulaKeepsItsRow) {
  const std::string text = Fresh("zzLater"), upper = Fresh("ZZLATER");
  int32_t pair[2];
  // func_id creates the entry and hands back its bucket and position in pair. The registration
  // that follows must fill in that same entry, so the old pair still finds it, now with flags 5.
  ASSERT_EQ(func_id(ctx(), text.data(), text.data() + text.size(), pair), kMacroFuncRow);
  EXPECT_EQ(Note(Fresh("ZZ Later").c_str(), text, text, "L()", 5), 1);
  SSFuncEntry* e = getFuncInfoFromIndex(ctx(), pair[0], pair[1]);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->localName, upper);
  EXPECT_EQ(e->row, kMacroFuncRow);
  EXPECT_EQ(e->flags, 5);
  EXPECT_EQ(Texts(ssGetFuncStrs(ctx(), Fresh("ZZ Later").c_str())).size(), 1u);
}

TEST_F(CategoryTest, RemovingTheLastFunctionRemovesItsCategory) {
  const std::string gone = Fresh("ZZ Gone"), one = Fresh("ZZGONEA"), two = Fresh("ZZGONEB");
  ASSERT_EQ(Note(gone.c_str(), one, one, "A()", 1), 1);
  ASSERT_EQ(Note(gone.c_str(), two, two, "B()", 1), 1);
  auto categories = Texts(ssGetCatgStrs(ctx()));
  ASSERT_FALSE(categories.empty());
  EXPECT_EQ(categories[0], "All");
  EXPECT_TRUE(std::is_sorted(categories.begin() + 1, categories.end(),
                             [](const std::string& a, const std::string& b) {
                               return Astrcmp(a.c_str(), b.c_str()) < 0;
                             }));
  EXPECT_NE(std::find(categories.begin(), categories.end(), gone), categories.end());
  // Removal ignores case as well. One function is left, so the category stays until the next
  // removal empties it; a further removal of the same name finds nothing and gives 0.
  EXPECT_EQ(SSRemoveUserFunc(Fresh("zzgonea").c_str()), 1);
  EXPECT_EQ(Texts(ssGetFuncStrs(ctx(), gone.c_str())), std::vector<std::string>{"B()"});
  EXPECT_EQ(SSRemoveUserFunc(two.c_str()), 1);
  EXPECT_EQ(SSRemoveUserFunc(two.c_str()), 0);
  categories = Texts(ssGetCatgStrs(ctx()));
  EXPECT_EQ(std::find(categories.begin(), categories.end(), gone), categories.end());
  EXPECT_EQ(ssGetFuncStrs(ctx(), gone.c_str()), 0u);
  // The name still compiles as before.
  int32_t pair[2];
  EXPECT_NE(getFuncInfo(ctx(), one.c_str(), pair), nullptr);
}

TEST_F(CategoryTest, BuiltinsCannotBeRemoved) {
  const std::string built = Fresh("ZZBUILT"), noHelp = Fresh("ZZNOHELP"), cat11 = Fresh("ZZCATB");
  // A builtin is listed as its name joined to the argument help, while a user function is listed
  // by its prototype alone. Without help, or in category 11, a builtin is not listed.
  ssAddBuiltinFunc(ctx(), built.c_str(), built.c_str(), "( n )", 2);
  EXPECT_EQ(ssFuncAlreadyInTable(ctx(), built.c_str()), 1);
  EXPECT_EQ(SSRemoveUserFunc(built.c_str()), 0);
  EXPECT_EQ(ssFuncAlreadyInTable(ctx(), built.c_str()), 1);
  ssAddBuiltinFunc(ctx(), noHelp.c_str(), noHelp.c_str(), nullptr, 2);
  ssAddBuiltinFunc(ctx(), cat11.c_str(), cat11.c_str(), "( )", 11);
  EXPECT_EQ(ssFuncAlreadyInTable(ctx(), noHelp.c_str()), 0);
  EXPECT_EQ(ssFuncAlreadyInTable(ctx(), cat11.c_str()), 0);
  const auto math = Texts(ssGetFuncStrs(ctx(), "Math"));
  EXPECT_NE(std::find(math.begin(), math.end(), built + "( n )"), math.end());
}

TEST_F(CategoryTest, PrototypesFollowTheDocumentsSeparators) {
  const std::string sep = Fresh("ZZ Sep"), name = Fresh("ZZSEP");
  ASSERT_EQ(Note(sep.c_str(), name, name, "S(a; b, c)", 1), 1);
  UTsymRec symbols = UTprofsym;
  symbols.thousandsChar = ',';
  ctx()->locale = &symbols;
  NormalizeFuncTable(ctx());
  EXPECT_EQ(FuncTableNormalized, 1);
  EXPECT_EQ(Texts(ssGetFuncStrs(ctx(), sep.c_str())), std::vector<std::string>{"S(a, b, c)"});
  // The flag set by the first pass doesn't stop a direct call: with a period as thousands mark,
  // this pass turns the commas just written into semicolons.
  symbols.thousandsChar = '.';
  NormalizeFuncTable(ctx());
  EXPECT_EQ(Texts(ssGetFuncStrs(ctx(), sep.c_str())), std::vector<std::string>{"S(a; b; c)"});
  // symbols lives on this stack frame, so the context must drop its pointer before the test
  // returns.
  ctx()->locale = nullptr;
}

}  // namespace
}  // namespace gridwork::testing
