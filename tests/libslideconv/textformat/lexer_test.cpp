// The reader's tokens: words and their lookup, numbers, strings, groups and the lines that are
// not tokens.
#include "textformat/lexer.h"

#include <vector>

#include "graphics/cvt_read_abort.h"
#include "text_fixture.h"
#include "textformat/text_reader.h"

namespace slideconv::testing {
namespace {

// Gives the tests a reader over text in memory, with no file and no document around it. A test may
// call input() several times to start again with other text.
class Lexer : public ::testing::Test {
 protected:
  // Attaches the text as input under a header of the given version (0: none).
  void input(const std::string& text, int version = 441) {
    // The header is reset first, so that nothing from a previous input stays. A test's text has no
    // header line of its own as a rule, so version and encoding are set here by hand.
    doc.rec->header_info = AFileInfo{};
    doc.rec->header_info.version = version;
    doc.rec->header_info.encoding7bit = version >= 300;
    // The stream is handed a pointer into this member, so the text has to live as long as tokens
    // are read. The empty path and the size are set before cvtInitInputStream, which starts the
    // stream on them.
    buffer = text;
    doc.rec->path[0] = '\0';
    doc.rec->mem_in_size = static_cast<std::int32_t>(buffer.size());
    cvtInitInputStream(doc.ge, doc.rec, buffer.data());
  }
  TokClass next(int objectContext = 0) { return mlInTok(doc.ge, doc.rec, objectContext); }
  // A missing or non-string value gives a marker text, so a wrong token shows up as a readable
  // mismatch and not as a crash.
  std::u16string str(int index = 0) {
    const CvtTokVal* v = tokVal(doc.rec, index);
    if (!v || v->type != kValString) return u"<none>";
    return std::u16string(reinterpret_cast<const char16_t*>(v->str), std::size_t(v->length));
  }

  TextDoc doc;
  // Built from doc, so it has to be declared after it; it is then also destroyed before the
  // document.
  GrReadScope scope{doc.ge, doc.rec};
  std::string buffer;
};

TEST_F(Lexer, Numbers) {
  input("-0.5 12 1.5e+02 - +7 3. 2.5e-01x ");
  ASSERT_EQ(next(), TokClass::NUMBER);
  EXPECT_EQ(tokVal(doc.rec, 0)->type, kValReal);
  // Reading a value does not consume the token: the same -0.5 is fetched as a real and then as the
  // integer 0.
  EXPECT_DOUBLE_EQ(cvtTokToFlt(doc.ge, doc.rec), -0.5);
  EXPECT_EQ(cvtTokToInt(doc.ge, doc.rec), 0);
  ASSERT_EQ(next(), TokClass::NUMBER);
  EXPECT_EQ(tokVal(doc.rec, 0)->type, kValInt);
  EXPECT_EQ(cvtTokToInt(doc.ge, doc.rec), 12);
  ASSERT_EQ(next(), TokClass::NUMBER);
  EXPECT_DOUBLE_EQ(cvtTokToFlt(doc.ge, doc.rec), 150.0);
  ASSERT_EQ(next(), TokClass::NUMBER);  // a sign alone
  EXPECT_EQ(tokVal(doc.rec, 0)->type, kValInt);
  EXPECT_EQ(cvtTokToInt(doc.ge, doc.rec), 0);
  ASSERT_EQ(next(), TokClass::NUMBER);
  EXPECT_EQ(cvtTokToInt(doc.ge, doc.rec), 7);
  ASSERT_EQ(next(), TokClass::NUMBER);
  EXPECT_DOUBLE_EQ(cvtTokToFlt(doc.ge, doc.rec), 3.0);
  ASSERT_EQ(next(), TokClass::NUMBER);
  // The number ends at the x, which is not lost but starts the next word.
  EXPECT_DOUBLE_EQ(cvtTokToFlt(doc.ge, doc.rec), 0.25);
  EXPECT_EQ(next(), TokClass::KEYWORD);  // X
}

TEST_F(Lexer, HugeNumbersSaturate) {
  input("99999999999999999999 -99999999999999999999 1.0e+999 ");
  next();
  EXPECT_EQ(cvtTokToInt(doc.ge, doc.rec), 2147483647);
  next();
  EXPECT_EQ(cvtTokToInt(doc.ge, doc.rec), -2147483647 - 1);
  next();
  // A real beyond the range of a double is cut to the largest integer too, and does not turn into
  // an arbitrary value.
  EXPECT_EQ(cvtTokToInt(doc.ge, doc.rec), 2147483647);
}

TEST_F(Lexer, WordsResolveInOrder) {
  input(
      "begin Begin line-pattern MEDIUM THRU CENTER JUSTIFIED OFF true .grp rectangle .5 "
      "SMALL wibble ");
  struct Want {
    TokClass cls;
    int value;
  };
  // Case does not matter, and a dash matches the underscore of LINE_PATTERN. CENTER is found as a
  // keyword, while JUSTIFIED gives an attribute value. A leading dot makes an object word even
  // before a digit, so .5 is an unknown object, -1, and no number. An object's name is also known
  // without its dot.
  const std::vector<Want> want = {
      {TokClass::KEYWORD, int(Kw::BEGIN)},
      {TokClass::KEYWORD, int(Kw::BEGIN)},
      {TokClass::KEYWORD, int(Kw::LINE_PATTERN)},
      {TokClass::WORD, 2},  // a thickness
      {TokClass::KEYWORD, int(Kw::THRU)},
      {TokClass::KEYWORD, int(Kw::CENTER)},
      {TokClass::WORD, 3},
      {TokClass::BOOLEAN, 0},
      {TokClass::BOOLEAN, 1},
      {TokClass::OBJECT, 6},
      {TokClass::OBJECT, 8},
      {TokClass::OBJECT, -1},
      {TokClass::WORD, 5},
      {TokClass::NONE, 0},
  };
  for (const Want& w : want) {
    EXPECT_EQ(next(), w.cls) << tokText(doc.rec);
    EXPECT_EQ(tokValue(doc.rec), w.value) << tokText(doc.rec);
  }
}

TEST_F(Lexer, UnknownWordsTakeTheirValueInObjectContext) {
  // The unknown words are skipped with what follows them, a number after FOO and a whole group
  // after BAR, so the first token returned is AT.
  input("FOO 12 BAR <1 2> AT ");
  EXPECT_EQ(next(1), TokClass::KEYWORD);
  EXPECT_EQ(tokValue(doc.rec), int(Kw::AT));
}

TEST_F(Lexer, PushedBackTokenComesAgain) {
  input("AT 5 ");
  next();
  cvtPushBack(doc.rec);
  EXPECT_EQ(next(), TokClass::KEYWORD);
  EXPECT_EQ(next(), TokClass::NUMBER);
}

TEST_F(Lexer, GroupsHoldNumbersStringsAndNaN) {
  // Parentheses and commas only separate values. NaN counts as a value of 0 while the unknown word
  // Nope adds none, which leaves five. The line break inside the group still advances the line
  // counter.
  input("<(10,20) \"a\" NaN Nope\n-3> ");
  ASSERT_EQ(next(), TokClass::GROUP);
  ASSERT_EQ(tokValueCount(doc.rec), 5);
  EXPECT_EQ(tokInt(doc.rec, 0), 10);
  EXPECT_EQ(tokInt(doc.rec, 1), 20);
  EXPECT_EQ(str(2), u"a");
  EXPECT_EQ(tokInt(doc.rec, 3), 0);
  EXPECT_EQ(tokInt(doc.rec, 4), -3);
  EXPECT_EQ(doc.rec->line_counter, 2);
}

TEST_F(Lexer, StringsDecodeByTheHeaderVersion) {
  // From the newer version on, a backslash escape is decoded, ^mi is a two-letter code for one
  // character and ^^ is a single caret. A line break inside a string vanishes together with the
  // blank that starts the next line.
  input(R"("a\tb" "q\"x\\" "^mi^^" "one
 two" )");
  next();
  EXPECT_EQ(str(), u"a\tb");
  next();
  EXPECT_EQ(str(), u"q\"x\\");
  next();
  EXPECT_EQ(str(), u"\u00c8^");
  next();
  EXPECT_EQ(str(), u"onetwo");

  // Under version 210 the backslash is dropped and the t stays a letter. The caret is followed by
  // two hex digits here, so ^C8 gives the character that ^mi gave above.
  input(R"("a\tb" "^C8z" )", 210);
  next();
  EXPECT_EQ(str(), u"atb");
  next();
  EXPECT_EQ(str(), u"\u00c8z");
}

TEST_F(Lexer, CommentsWaitForTheNextObject) {
  input("# first\n#second line\nAT ");
  next();
  // Just the # is removed; a blank after it belongs to the comment.
  EXPECT_EQ(rdState(doc.rec).comments, (std::vector<std::string>{" first", "second line"}));
  EXPECT_EQ(doc.rec->line_counter, 3);
}

TEST_F(Lexer, StandardLines) {
  input(
      "** \"Title\" The value\n**\n*LINK some link\n*HOOK name value rest\n*HOOK lonely\n"
      "*OTHER skipped AT\n*BEGIN WORDS VERSION=441\nx\n*BEGIN SPREADSHEETS\n*END\n*END WORDS\n"
      "AT *END GRAPHICS");
  // A single call passes over all the lines above and returns the AT that follows them; the AT in
  // the *OTHER line is skipped with its line. A hook needs both a name and a value, so the lonely
  // one is not stored. The embedded document ends at its own ender, because the bare *END closes
  // the inner block first.
  EXPECT_EQ(next(), TokClass::KEYWORD);
  ASSERT_EQ(doc.ge->property_count, 2);
  EXPECT_STREQ(doc.ge->properties[0].name, "Title");
  EXPECT_STREQ(doc.ge->properties[0].value, "The value");
  EXPECT_EQ(doc.ge->properties[1].name, nullptr);
  EXPECT_STREQ(doc.ge->properties[1].value, "");
  ASSERT_EQ(doc.ge->link_count, 1);
  EXPECT_STREQ(doc.ge->links[0].name, "some link");
  ASSERT_EQ(doc.ge->hook_count, 1);
  EXPECT_STREQ(doc.ge->hooks[0].name, "name");
  EXPECT_STREQ(doc.ge->hooks[0].value, "value");
  ASSERT_EQ(doc.ge->embed_count, 1);
  EXPECT_STREQ(doc.ge->embeds[0].text,
               "*BEGIN WORDS VERSION=441\nx\n*BEGIN SPREADSHEETS\n*END\n*END WORDS\n");
  // The length includes the terminating zero.
  EXPECT_EQ(doc.ge->embeds[0].text_length, int(std::strlen(doc.ge->embeds[0].text)) + 1);
  // The ender may be the input's last word.
  EXPECT_EQ(next(), TokClass::END);
  EXPECT_TRUE(doc.rec->flags & kCvtEndOfInput);
}

TEST_F(Lexer, TheHeaderLineSetsTheVersion) {
  input(
      "*BEGIN GRAPHICS VERSION=420/320 ENCODING=7BIT\n*BEGIN GRAPHICS VERSION=441\n*END "
      "GRAPHICS\nAT ");
  EXPECT_EQ(next(), TokClass::KEYWORD);
  EXPECT_EQ(doc.rec->header_info.version, 420);
  // Of 420/320 the first number counts, and it is split into hundreds and rest: 4 and 20.
  EXPECT_EQ(doc.rec->version[0], 4);
  EXPECT_EQ(doc.rec->version[1], 20);
  EXPECT_EQ(doc.ge->embed_count, 1);  // a second header starts an embedded document
}

TEST_F(Lexer, EndOfInputInsideATokenIsFatal) {
  // Each text stops where more must follow. Even 12 is incomplete, since another digit could come,
  // and *END PICTURE does not end the document, so the reader goes on and runs out of input.
  for (const char* text : {"\"open string", "<1 2", "12", "*END PICTURE\n", "*BEGIN WORDS\nx\n"}) {
    input(text);
    try {
      while (next() != TokClass::END) {
      }
      // Reaching END without the exception is the failure: the loop is expected to be left by the
      // abort.
      ADD_FAILURE() << text;
    } catch (const CvtReadAbort& abort) {
      EXPECT_EQ(abort.code(), kGrReadEnd) << text;
    }
  }
}

}  // namespace
}  // namespace slideconv::testing
