// The vocabulary: English words without a glossary, a translated installation
// switching to English around file access and back, builtins registered with
// their translated names, and the reserved-name chunk.
#include "formula/compiler/vocabulary.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/func_categories.h"
#include "formula/compiler/function_table.h"
#include "formula_fixture.h"
#include "host/texts.h"
#include "model/fault_hook.h"
#include "model/print_profile.h"

namespace gridwork::testing {
namespace {

// Loads the vocabulary with getBlocks and inspects the global word tables it fills. The
// translation comes from a function pointer in ssTranslators, where one test puts GermanXlt2 with
// its small glossary; the second argument of getBlocks then chooses between translated (1) and
// English words (0). Tables, language flag and translators outlive a test, so SetUp saves the
// latter two and TearDown puts them back. Reserved names share one chunk of memory whose fill
// level is SSchks.
class VocabularyTest : public FormulaTest {
 protected:
  void SetUp() override {
    FormulaTest::SetUp();
    savedLang_ = SSLangIsEnglish;
    SSLangIsEnglish = 1;
    savedTranslators_ = ssTranslators();
  }
  void TearDown() override {
    // The translators go back before the reload, so that the tables are filled without the test's
    // glossary.
    ssTranslators() = savedTranslators_;
    getBlocks(ctx(), 1, 0);
    SSLangIsEnglish = savedLang_;
    FormulaTest::TearDown();
  }
  int32_t savedLang_ = -1;
  SSTranslators savedTranslators_{};
};

// A small glossary keyed by context and English text.
const std::map<std::pair<std::string, std::string>, std::string>& Glossary() {
  // The map is static, so the character pointers that GermanXlt2 hands out stay valid after the
  // call.
  static const std::map<std::pair<std::string, std::string>, std::string> words = {
      {{"SS operator", "#AND#"}, "#UND#"},        {{"SS cell state", "ERROR"}, "FEHLER"},
      {{"SS value true", "TRUE"}, "WAHR"},        {{"SS graph char", "*"}, "#"},
      {{"SS nb fmt abbr for Comma", "CO"}, "KO"}, {{"SS function", "ERR"}, "FEH"},
      {{"SS mode", "Point"}, "Zeigen"},
  };
  return words;
}

const char* GermanXlt2(const char* context, const char* text) {
  // The context is part of the key, and a pair that is not listed gives back the caller's own
  // pointer. Both arguments must be non-null, since the key is built from them as strings.
  auto it = Glossary().find({context, text});
  return it == Glossary().end() ? text : it->second.c_str();
}

TEST_F(VocabularyTest, EnglishHostGivesTheEnglishWords) {
  getBlocks(ctx(), 1, 1);
  EXPECT_STREQ(ZtkStrings[22], "#AND#");
  EXPECT_STREQ(ZtkStrings[11], " ");
  EXPECT_STREQ(ZtkStrings[35], "REF");
  // An index without a word can hold a null pointer, while the empty entries checked in
  // ZstlStrings are real empty strings. Code that prints a token word has to test for null.
  EXPECT_EQ(ZtkStrings[9], nullptr);
  EXPECT_STREQ(ZstlStrings[6], "CO");
  EXPECT_STREQ(ZstlStrings[0], "");
  EXPECT_STREQ(ZstlStrings[14], "");
  EXPECT_STREQ(ZstlStrings[18], "\\");
  EXPECT_STREQ(TrueStr, "TRUE");
  EXPECT_STREQ(DivZeroStr, "ERR#DIV/0");
  EXPECT_STREQ(IdxCpend, "Pending");
  EXPECT_STREQ(ZsplFuncs[5], "RAND");
  EXPECT_EQ(NoRangeChar, '?');
  EXPECT_STREQ(NotFuncStr, " \":;*^+-/,)>#<=$'!.&");
  EXPECT_STREQ(NmBadChars311, "\"*^+-/,)>#<=(.$~!;?&");
  EXPECT_STREQ(VwBadChars, "@~|*\"{}?");
  EXPECT_STREQ(EmptyStr, "'empty'");
  // This compares pointers: the context refers to the global table itself, not to a copy.
  EXPECT_EQ(ctx()->badNameChars, NmBadChars);
  EXPECT_STREQ(Zbuiltins[49].name, "SUM");
  EXPECT_STREQ(BltGraphStr, "MRV_GRAPH");
  EXPECT_STREQ(BltPredictStr, "PREDICT");
  int32_t pair[2];
  SSFuncEntry* sum = getFuncInfo(ctx(), "SUM", pair);
  ASSERT_NE(sum, nullptr);
  // The row equals the function's index in Zbuiltins, 49 for SUM.
  EXPECT_EQ(sum->row, 49);
  EXPECT_EQ(sum->kind, kKindGeneral);
  EXPECT_EQ(sum->flags, 1);
  // The lookup ignores case.
  EXPECT_EQ(ssFuncAlreadyInTable(ctx(), "sum"), 1);
  EXPECT_EQ(ssFuncAlreadyInTable(ctx(), "MRV_GRAPH"), 0);  // category 12
}

TEST_F(VocabularyTest, FileAccessSwitchesToEnglishAndBack) {
  getBlocks(ctx(), 1, 1);
  ssTranslators().xlt2 = &GermanXlt2;
  // The tables were first filled with English, so the glossary's words show up through this second
  // load.
  getBlocks(ctx(), 1, 0);
  EXPECT_STREQ(ZtkStrings[22], "#UND#");
  EXPECT_STREQ(ErrorStr, "FEHLER");
  EXPECT_STREQ(TrueStr, "WAHR");
  // This is a single character, not a string.
  EXPECT_EQ(GraphChar, '#');
  EXPECT_STREQ(ZstlStrings[6], "KO");
  EXPECT_STREQ(ZrsvdNames[0], "FEH");
  getBlocks(ctx(), 0, 0);  // before a native file is read or written
  EXPECT_STREQ(ZtkStrings[22], "#AND#");
  EXPECT_STREQ(ErrorStr, "ERROR");
  EXPECT_EQ(GraphChar, '*');
  EXPECT_STREQ(ZrsvdNames[0], "ERR");
  // Context words are translated whatever the flag.
  EXPECT_STREQ(PointWrd, "Zeigen");
  getBlocks(ctx(), 1, 0);  // afterwards
  EXPECT_STREQ(ZtkStrings[22], "#UND#");
  EXPECT_STREQ(ErrorStr, "FEHLER");
}

TEST_F(VocabularyTest, ReservedNamesAreRewrittenFromTheChunkStart) {
  getBlocks(ctx(), 0, 0);
  // The names lie in the chunk, yet the fill level is back at 0, so the next text entered is
  // written over the first of them.
  EXPECT_EQ(SSchks, 0);
  EXPECT_EQ(ZrsvdNames[0], nchunk);
  EXPECT_STREQ(ZrsvdNames[6], "RAND");
  const char* copy = enterStr(ctx(), "XYZ");
  EXPECT_EQ(copy, nchunk);
  // Three letters and the terminating zero make 4 bytes.
  EXPECT_EQ(SSchks, 4);
  // The copy overwrote the start of the reserved names; with the level at 0 the reload in TearDown
  // writes them again from the start.
  SSchks = 0;
}

TEST_F(VocabularyTest, TextsThatDoNotFitTheChunkStayWhole) {
  const std::string text(100, 'T');
  std::vector<const char*> copies;
  // Each copy needs 101 bytes with its terminating zero, so forty need 4040, more than the chunk
  // takes.
  for (int i = 0; i < 40; ++i) copies.push_back(enterStr(ctx(), text.c_str()));
  // One side is a std::string, so this compares contents and not addresses.
  for (const char* c : copies) EXPECT_EQ(c, text);
  EXPECT_LE(SSchks, kNameChunkBytes);
  const char* last = copies.back();
  // The last copy must lie outside the chunk, before its start or past its end.
  EXPECT_TRUE(last < nchunk || last >= nchunk + kNameChunkBytes);
  SSchks = 0;
  // After the overflow a reload still finds room, because the level was set back first.
  getBlocks(ctx(), 1, 0);
  EXPECT_STREQ(ZrsvdNames[0], "ERR");
}

TEST_F(VocabularyTest, MissingCatalogueTextsReachTheFaultHook) {
  // One byte more than the longest text, for the terminating zero.
  char buffer[WQ_MSG_TEXT_MAX + 1];
  EXPECT_EQ(Get_String(20576, buffer), 0);
  EXPECT_STREQ(buffer, "Invalid cell or range");
  const uint64_t faults = SSFaultCount();
  strget(ctx(), buffer, 1999999);
  // The count runs on across tests, so only the difference is checked.
  EXPECT_EQ(SSFaultCount(), faults + 1);
}

}  // namespace
}  // namespace gridwork::testing
