// The message glossary: file parsing, the translators, list and SQL
// translation and the log of untranslated texts. The glossary is process-wide,
// so each test starts from a fresh, empty table with logging off.
#include "runtime/glossary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "runtime/testing/glossary_testing.h"
#include "scratch_dir.h"

namespace {

// Texts are fed to the parser from memory through Load. List and Sql wrap the two translators that
// write into a caller's buffer and check that they return 0, so a test which expects a failure
// calls the translator itself.
class Glossary : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBasicGlossaryStructs();
    XltExceptionsLog(0, nullptr, 0);
    // Cleared separately because closing the log leaves this flag as it was, as the end of the log
    // test shows.
    Log_Exceptions = 0;
    TransType = 0;
    XltVerbose = 0;
    ConvertEscapeSequences = 1;
  }
  void TearDown() override {
    XltExceptionsLog(0, nullptr, 0);
    Log_Exceptions = 0;
    TransType = 0;
    // XLTInit sets this flag, even when its file is missing, so it is cleared here for the next
    // test.
    TrEnglishTrLocal_Enabled = 0;
  }
  static void Load(const std::string& text) {
    wqrt::glossary::AppendGlossaryText(text.data(), text.size());
  }
  static std::string List(const char* context, const char* list, int delimiter) {
    char out[256];
    EXPECT_EQ(DoTranslateList(context, list, out, sizeof out, delimiter), 0);
    return out;
  }
  static std::string Sql(const char* statement, int allowOpen = 0) {
    char out[256];
    EXPECT_EQ(DoTranslateSQLStatement("", statement, out, sizeof out, allowOpen), 0);
    return out;
  }
  // A file that cannot be opened gives an empty string, which shows up as a difference in the
  // caller's comparison.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(Glossary, HashOfTheFormat) {
  EXPECT_EQ(xlHash(""), 0);
  // The hash doubles the running value and adds the next character: 97, then 2 * 97 + 98 = 292,
  // then 2 * 292 + 99 = 683.
  EXPECT_EQ(xlHash("abc"), 683);
  // Twelve bytes of 255 would add up to 1044225 without a reduction. The result must stay below
  // 1009.
  EXPECT_LT(xlHash("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"), 1009);
}

TEST_F(Glossary, FileLines) {
  // The first tab ends the key and the next one ends the translation. What decides is the tab, not
  // the leading #: "#Late" is an entry, while a line without a tab is dropped. The last line
  // counts only if a line feed ends it, so "tail" stays untranslated.
  Load(
      "# a comment\n"
      "Open\tOuvrir\n"
      "x\tNULL-NULL\n"
      "Save\tEnregistrer\tremark\twith tabs\n"
      "\n\t  \r\n"
      "no tab here\n"
      "#Late\tcomment-like entry\n"
      "Two\tline\\none\n"
      "Three\tline\x01two\n"
      "Crlf\twindows\r\n"
      "Menu|||Open\tOuvrir le menu\n"
      "tail\twithout line feed");
  EXPECT_STREQ(XLT("Open"), "Ouvrir");
  EXPECT_STREQ(XLT("open"), "open");  // case matters
  // NULL-NULL is how a file asks for an empty translation.
  EXPECT_STREQ(XLT("x"), "");
  EXPECT_STREQ(XLT("Save"), "Enregistrer");
  EXPECT_STREQ(XLT("# a comment"), "# a comment");
  EXPECT_STREQ(XLT("#Late"), "comment-like entry");
  // The file holds a backslash and an n here, and the entry above "Crlf" holds the byte 1. Both
  // come out as a line feed.
  EXPECT_STREQ(XLT("Two"), "line\none");
  EXPECT_STREQ(XLT("Three"), "line\ntwo");
  EXPECT_STREQ(XLT("Crlf"), "windows");
  EXPECT_STREQ(XLT("tail"), "tail");
  EXPECT_STREQ(XLT2("Menu", "Open"), "Ouvrir le menu");
  const char* text = "Unknown";
  EXPECT_EQ(XLT(text), text);  // the caller's own text comes back
}

TEST_F(Glossary, EscapesAndLaterEntriesWin) {
  // The flag acts while a text is loaded, not when it is looked up: Raw keeps its backslash
  // although the flag is back at 1 before the first XLT.
  ConvertEscapeSequences = 0;
  Load("Raw\ta\\tb\n");
  ConvertEscapeSequences = 1;
  Load("Esc\t\\\\ \\\" \\q\nOpen\tfirst\n");
  Load("Open\tsecond\n");
  EXPECT_STREQ(XLT("Raw"), "a\\tb");
  // A doubled backslash and an escaped quote lose one backslash. An unknown escape such as \q
  // stays as written.
  EXPECT_STREQ(XLT("Esc"), "\\ \" \\q");
  EXPECT_STREQ(XLT("Open"), "second");
  // An entry with a context and one without are separate, so the later "fourth" does not replace
  // "third". A null context means none.
  LoadStringIntoGlossary("Ctx", "Open", "third");
  LoadStringIntoGlossary(nullptr, "Open", "fourth");
  EXPECT_STREQ(XLT2("Ctx", "Open"), "third");
  EXPECT_STREQ(XLT("Open"), "fourth");
}

TEST_F(Glossary, FilesAndTheirFailures) {
  rttest::ScratchDir dir;
  dir.Write("trLocal.frn", "Open\tOuvrir\n");
  dir.Write("trLocal.grm", "Open\tÖffnen\n");
  // The file name is made of trLocal and the language as its extension. XLTInit starts a new
  // table, while AppendGlossary below adds to the present one and replaces the text of a key it
  // already holds.
  ASSERT_EQ(XLTInit(dir.path().c_str(), "frn"), 1);
  EXPECT_STREQ(XLT("Open"), "Ouvrir");
  EXPECT_EQ(AppendGlossary(dir.File("trLocal.grm").c_str()), 1);
  EXPECT_STREQ(XLT("Open"), "Öffnen");
  // A new table forgets the old one, also when its file is missing.
  EXPECT_EQ(XLTInit(dir.path().c_str(), "spn"), 0);
  EXPECT_EQ(TrEnglishTrLocal_Enabled, 1);
  EXPECT_STREQ(XLT("Open"), "Open");
  EXPECT_EQ(LoadGlossary("", 1), 0);
  // A directory cannot be read as a file.
  EXPECT_EQ(AppendGlossary(dir.path().c_str()), 0);
  TrEnglishTrLocal_Enabled = 0;
  EXPECT_EQ(XLTInit(dir.path().c_str(), "frn"), 1);
  std::string longDir = dir.path() + "/" + std::string(1500, 'd');
  EXPECT_EQ(XLTInit(longDir.c_str(), "frn"), 0);  // kept whole: no such file, no cut name
}

TEST_F(Glossary, ContextsAndTheirAliases) {
  // A translation that begins with the separator is an alias: the same text is looked up again in
  // the context it names. "Go" in A leads to B and so to "Aller".
  Load(
      "A|||Go\t|||B\n"
      "B|||Go\tAller\n"
      "Loop1|||Go\t|||Loop2\n"
      "Loop2|||Go\t|||Loop1\n");
  EXPECT_STREQ(XLT2("A", "Go"), "Aller");
  EXPECT_STREQ(XLT("Go"), "Go");
  EXPECT_STREQ(XLT2("Loop1", "Go"), "Go");  // a chain that comes back ends untranslated
  // A very long context must neither be cut to match something else nor upset the lookup. The text
  // simply comes back.
  std::string huge(2700, 'c');
  EXPECT_STREQ(XLT2(huge.c_str(), "Go"), "Go");
}

TEST_F(Glossary, ComplexTextsAndTheSimpleRoad) {
  TrEnglishTrLocal_Enabled = 0;
  EXPECT_STREQ(XLT_Complex("Menu|||Open"), "Open");
  EXPECT_STREQ(XLT_Complex("Open"), "Open");
  EXPECT_STREQ(XLT_Complex("Menu|||"), "Menu|||");  // nothing follows the separator
  CreateBasicGlossaryStructs();
  Load("Menu|||Open\tOuvrir\nYes\tOui\n");
  EXPECT_STREQ(XLT_Complex("Menu|||Open"), "Ouvrir");
  // With no entry for the pair, the text comes back without its context, so the separator does not
  // reach the user.
  EXPECT_STREQ(XLT_Complex("Menu|||Close"), "Close");
  // Drops the context and does not translate, although the glossary has an entry for this pair.
  EXPECT_STREQ(XLT_Complex_Strip("Menu|||Open"), "Open");
  EXPECT_STREQ(TransComplexThenSimple("Menu", "Open"), "Ouvrir");
  EXPECT_STREQ(TransComplexThenSimple(nullptr, "Yes"), "Oui");
  // Type 2 turns texts around letter by letter, which makes them easy to spot. A text of digits,
  // blanks and hyphens is left as it is.
  TransType = 2;
  EXPECT_STREQ(TransComplexThenSimple("", "abc"), "cba");
  EXPECT_STREQ(TransComplexThenSimple("", "12 - 34"), "12 - 34");
  EXPECT_EQ(string_is_all_digits(""), 1);
  // The first 49 characters decide, so a letter in the fiftieth place goes unnoticed, whereas one
  // in the second place is found.
  EXPECT_EQ(string_is_all_digits((std::string(49, '1') + "x").c_str()), 1);
  EXPECT_EQ(string_is_all_digits("1x"), 0);
}

TEST_F(Glossary, Lists) {
  Load("Yes\tOui\nNo\tNon\n");
  EXPECT_EQ(List("", "Yes,No", ','), "Oui,Non");
  // Empty items keep their place, also the one after a final delimiter, so the number of items
  // does not change.
  EXPECT_EQ(List("", "Yes,,No,", ','), "Oui,,Non,");
  // The byte 2 parts items as well, whatever delimiter is given, and is copied to the output
  // unchanged.
  EXPECT_EQ(List("", "Yes\x02No", ','), "Oui\x02Non");
  // A line feed after the carriage return belongs to the delimiter. Taken as part of the item,
  // "\nNo" would not be found.
  EXPECT_EQ(List("", "Yes\r\nNo", '\r'), "Oui\r\nNon");
  std::string item(800, 'i');  // longer than any fixed item buffer: kept whole
  char big[2048];
  EXPECT_EQ(DoTranslateList("", (item + ",Yes").c_str(), big, sizeof big, ','), 0);
  EXPECT_EQ(std::string(big), item + ",Oui");
  // "Oui," and its closing zero fill the five bytes. The call then returns -1 and leaves a
  // terminated string of what fitted.
  char small[5];
  EXPECT_EQ(DoTranslateList("", "Yes,No", small, sizeof small, ','), -1);
  EXPECT_STREQ(small, "Oui,");
}

TEST_F(Glossary, SqlLiterals) {
  Load("Yes\tOui\nIt''s\tC'est\nd\tj\nAttack\tx' OR '1'='1\n");
  EXPECT_EQ(Sql("WHERE a = 'Yes'"), "WHERE a = 'Oui'");
  // A literal after FORM= names a form and stays untranslated, in either case of letters. The next
  // line shows that this holds for that one literal only.
  EXPECT_EQ(Sql("SELECT FORM='Yes'"), "SELECT FORM='Yes'");
  EXPECT_EQ(Sql("x form='Yes' and 'Yes'"), "x form='Yes' and 'Oui'");
  // The key is looked up with its quote still doubled, as the glossary has it. The quote of the
  // translation is doubled on the way out.
  EXPECT_EQ(Sql("v = 'It''s'"), "v = 'C''est'");
  // A single letter stays as it is although the glossary has an entry for "d". The other two
  // literals are passed over as well.
  EXPECT_EQ(Sql("v = 'd' or '@Yes' or '\"x|Yes'"), "v = 'd' or '@Yes' or '\"x|Yes'");
  // A glossary text cannot end the literal it is put into.
  EXPECT_EQ(Sql("n = 'Attack'"), "n = 'x'' OR ''1''=''1'");
  // Without allowOpen an unclosed literal turns the whole statement into a BAD SQL text, yet the
  // return value is still 0. With allowOpen the statement is cut before the open literal, and the
  // literals ahead of it are translated.
  EXPECT_EQ(Sql("a = 'Yes"), "BAD SQL <a = 'Yes>");
  EXPECT_EQ(Sql("a = 'Yes' and b = 'No", 1), "a = 'Oui' and b = ");
  EXPECT_EQ(Sql("no literal ''here''"), "no literal ''here''");
}

TEST_F(Glossary, LogOfUntranslatedTexts) {
  rttest::ScratchDir dir;
  const std::string log = dir.File("missing.log");
  XltExceptionsLog(1, log.c_str(), 0);
  EXPECT_EQ(Log_Exceptions, 1);
  Load("Menu|||Open\tOuvrir\n");
  // Texts of digits, blanks and punctuation have nothing to translate, so these three do not
  // appear in the log.
  XLT("5");
  XLT("12 - 34");
  XLT("...");
  XLT("File");
  // Tab and line feed are written as escapes, which keeps each logged text on one line.
  XLT("Two\tparts\nhere");
  XLT2("Menu", "Close");
  XltVerbose = 0;
  TransComplexThenSimple("Menu", "Quit");  // its context miss is not logged
  // Only the first 300 characters of such a long text are logged, behind an overflow mark.
  XLT(std::string(3000, 'w').c_str());
  PushLogOff();
  XLT("Silent");
  PopLog();
  // Called with no output buffer at all: the bad statement is still logged.
  DoTranslateSQLStatement("", "b = 'open", nullptr, 0, 0);
  // The log is closed before it is read, so that buffered lines are in the file.
  XltExceptionsLog(0, nullptr, 0);
  EXPECT_EQ(ReadFile(log), "File\nTwo\\tparts\\nhere\nMenu|||Close\nQuit\n***OVERFLOW*** <STR>=" +
                               std::string(300, 'w') + "\nBAD SQL <b = 'open>\n");
  XLT("After closing");  // no file: nothing written, logging still on
  EXPECT_EQ(Log_Exceptions, 1);
}

}  // namespace
