// The compiler: error ids at their text positions, the postfix order,
// sharing, omitted arguments, the token limit and the macro-call row.
#include <string>

#include "compiler_fixture.h"
#include "formula/compiler/builtin_table.h"
#include "formula/compiler/function_table.h"

namespace gridwork::testing {
namespace {

// Each test hands a typed text to the fixture's Compile and reads back an id, a message number, a
// position and the stored text; an id of 0 means the text was refused. Accepted ids go on to
// Postfix, which shows the token order, or to Print, whose output must compile to the same id
// again. Cell coordinates, defined names and the context's separator characters all take part in
// the result, so tests set them before compiling.
TEST_F(CompilerTest, ErrorsCarryTheirIdAndPosition) {
  // pos is a zero-based offset into the typed text, the sign included: in "+A1)" the stray
  // parenthesis is at 3. Where the text ends too early it is the length, trailing blanks included,
  // so "+A1+" gives 4 and "+A1+ " gives 5. An unclosed string is reported at its opening quote
  // instead.
  struct Case {
    const char* text;
    int32_t msg;
    int16_t pos;
  } cases[] = {
      {"+A1+", 20521, 4},
      {"+A1&", 20521, 4},
      {"+A1+ ", 20521, 5},
      {"+A1..B2..C3", 20530, 7},
      {"+AB", 20529, 3},
      {"+PAYMT(1,,3)", 20517, 9},
      {"+SUM(1,)", 20516, 7},
      {"+SUM(,1)", 20517, 5},
      {"+((A1)", 20520, 6},
      {"+A1)", 20520, 3},
      {"+ISNA(A1+1)", 20569, 0},
      {"+ERRX", 20529, 5},
      {"+1.2.3", 20523, 4},
      {"+12X", 20524, 3},
      {"+A0", 20528, 3},
      {"+A32768", 20528, 7},
      {"+\"abc", 27724, 1},
      {"+A1 B1", 20515, 4},
      {"+*2", 20518, 1},
      {"+1 SUM(1)", 20519, 3},
      {"+SUM(1,,2)", 20517, 7},
      {"+2e", 27704, 3},
      {"+A1,B1", 20517, 3},
      {"+Z:A1", 20529, 2},
      // Without a leading sign the first token would be kept as the sign.
      {"A1+1", 20518, 0},
      {"( 1", 20518, 0},
      {" A1  ", 20518, 1},
      {"-A1", 20518, 0},
  };
  SetSheets(3);
  for (const Case& c : cases) {
    const Compiled r = Compile(c.text);
    EXPECT_EQ(r.id, 0u) << c.text;
    EXPECT_EQ(r.msg, c.msg) << c.text;
    EXPECT_EQ(r.pos, c.pos) << c.text;
  }
}

TEST_F(CompilerTest, AcceptedShapes) {
  // Several of these are close neighbours of refused texts: PAYMT may leave out its fourth
  // argument but not its second, and SUM may have no arguments at all but not an empty one.
  for (const char* text : {"+PAYMT(1,2,3,,5)", "+SUM()", "+ERR+1", "+TRUE", "+@SUM(A1)",
                           "+(A1+B1)*C1", "=A1", "+B:A1..C5", "+\"a, b\"", "+1;note", "+IF(A1,1,2)",
                           "+ROW()", "+ISNA(A1)", "+-2^2", "+2.5E-3"}) {
    const Compiled r = Compile(text);
    EXPECT_NE(r.id, 0u) << text << " msg " << r.msg << " at " << r.pos;
  }
}

TEST_F(CompilerTest, PostfixOrder) {
  // Powers group from the left, so this is (2^3)^2 = 64 and not 2^9 = 512.
  EXPECT_EQ(Postfix(Compile("+2^3^2").id), "2 3 ^ 2 ^");
  // Division binds tighter than multiplication here: 3/4 is formed first and then multiplied by 2.
  EXPECT_EQ(Postfix(Compile("+2*3/4").id), "2 3 4 / *");
  EXPECT_EQ(Postfix(Compile("+-2^2").id), "2 - 2 ^");  // (-2)^2
  EXPECT_EQ(Postfix(Compile("+1+2*3").id), "1 2 3 * +");
  // Two minus signs fold into one plus, and in front of an operand they vanish altogether, as the
  // next case shows.
  EXPECT_EQ(Postfix(Compile("+A1--B1").id), "ref ref +");
  EXPECT_EQ(Postfix(Compile("+--A1").id), "ref");
  EXPECT_EQ(Postfix(Compile("+(1+2)*3").id), "1 2 + ( ) 3 *");
  // #13 stands before the arguments and #12 after them; PI, called without parentheses, has the
  // same pair with nothing between.
  EXPECT_EQ(Postfix(Compile("+SUM(1,2)").id), "#13 1 , 2 ( ) #12");
  EXPECT_EQ(Postfix(Compile("+PI").id), "#13 #12");
}

TEST_F(CompilerTest, SameTextSharesOneFormulaAndLettersAreUpperCased) {
  const Compiled a = Compile("+a1+$b$1", 2, 2, 0);
  const Compiled b = Compile("+A1+$B$1", 2, 2, 0);
  EXPECT_EQ(a.text, "+A1+$B$1");
  EXPECT_EQ(a.id, b.id);
  // The text copied one cell down and right: the same relative offsets.
  EXPECT_EQ(Compile("+B2+$B$1", 3, 3, 0).id, a.id);
  // The unchanged text is another formula one cell further on: A1 lies two rows and columns back
  // from the first cell but three back from this one.
  EXPECT_NE(Compile("+A1+$B$1", 3, 3, 0).id, a.id);
  const Compiled s1 = Compile("+\"x\"&A1", 0, 0, 0);
  const Compiled s2 = Compile("+\"x\"&A1", 0, 0, 0);
  EXPECT_EQ(s1.id, s2.id);
}

TEST_F(CompilerTest, TokenLimit) {
  std::string text;
  // 499 times a sign and a number make 998 tokens, and the blank at the end counts as one more.
  for (int i = 0; i < 499; ++i) text += "+1";
  text += " ";  // 999 tokens
  EXPECT_NE(Compile(text).id, 0u);
  text += " ";  // the 1,000th
  const Compiled r = Compile(text);
  EXPECT_EQ(r.msg, 20532);
  EXPECT_EQ(r.pos, 0);
}

TEST_F(CompilerTest, LongTextsAreRefusedWithoutOverrun) {
  const Compiled big = Compile("+\"" + std::string(5000, 'x') + "\"");
  EXPECT_EQ(big.msg, 20532);
  EXPECT_NE(Compile("+\"" + std::string(1095, 'x') + "\"").id, 0u);
  EXPECT_EQ(Compile("+" + std::string(40000, '1')).msg, 20532);
  // Short enough to be read, but about 1E400 exceeds the range of a double, hence a different
  // message from the length limit.
  EXPECT_EQ(Compile("+" + std::string(400, '9')).msg, 20609);
  // A name of 31 letters: 30 are read as the name, the last as a reference.
  AddName(std::string(30, 'N'));
  EXPECT_EQ(Compile("+" + std::string(31, 'N')).msg, 20529);
}

TEST_F(CompilerTest, UnknownFunctionIsRegisteredOnceAsAMacroCall) {
  const std::string name = Fresh("MYFN");
  const Compiled a = Compile("+" + name + "(1)");
  ASSERT_NE(a.id, 0u);
  EXPECT_EQ(FormulaObj(ctx(), a.id)->flags, 1);
  int32_t pair[2];
  const SSFuncEntry* e = getFuncInfo(ctx(), name.c_str(), pair);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->row, kMacroFuncRow);
  const Compiled b = Compile("+" + name + "(2)");
  int32_t again[2];
  // The same entry pointer and the same pair show that the second call found the first one's
  // registration rather than adding another.
  EXPECT_EQ(getFuncInfo(ctx(), name.c_str(), again), e);
  EXPECT_EQ(again[0], pair[0]);
  EXPECT_EQ(again[1], pair[1]);
  EXPECT_EQ(FormulaObj(ctx(), Compile("+SUM(1)").id)->flags, 0);
  EXPECT_NE(b.id, 0u);
}

TEST_F(CompilerTest, DecimalCommaLocale) {
  UTsymRec sym{};
  sym.decimalChar = ',';
  sym.thousandsChar = '.';
  ctx_->locale = &sym;
  ctx_->argSeparator = ';';
  ctx_->commentChar = '!';
  ctx_->numFormat.decimal = ',';
  ctx_->numFormat.thousands = '.';
  const Compiled r = Compile("+1,5+SUM(1;2)");
  ASSERT_NE(r.id, 0u) << r.msg << " at " << r.pos;
  // The stored text has a decimal point whatever the locale, while the argument separator stays as
  // typed; Print puts the comma back.
  EXPECT_EQ(r.text, "+1.5+SUM(1;2)");
  const uint8_t* t = FormulaTokens(FormulaObj(ctx(), r.id));
  EXPECT_DOUBLE_EQ(TokLoad<SSNumberTok>(t).value, 1.5);
  EXPECT_EQ(Print(r.id), "+1,5+SUM(1;2)");
  EXPECT_EQ(Compile(Print(r.id)).id, r.id);
  // The reference as the sign would print glued to the number: A10,5.
  AddName("SUM");
  const Compiled glued = Compile("a1,5+SUM&(A1..B2<2)!note");
  EXPECT_EQ(glued.id, 0u);
  EXPECT_EQ(glued.msg, 20518);
  EXPECT_EQ(glued.pos, 0);
  // With a decimal comma, ",5" begins a number, so two operands meet without an operator, the same
  // message as for "+A1 B1".
  EXPECT_EQ(Compile("+A1,5").msg, 20515);
  // sym is a local of this test, so the context must let go of the pointer before it goes out of
  // scope.
  ctx_->locale = nullptr;
}

TEST_F(CompilerTest, UndefinedNameIsRefusedAndStringsAreGivenBack) {
  AddName("Costs");
  EXPECT_NE(Compile("+costs*2").id, 0u);
  const Compiled r = Compile("+\"kept\"&Nowhere");
  EXPECT_EQ(r.msg, 20481);
  EXPECT_EQ(r.pos, 8);
  // The string was already read when the unknown name stopped the compiler. A count of 0 shows
  // that the refused formula kept no reference to it.
  const uint32_t sid = mkshared(ctx(), "kept");
  EXPECT_EQ(static_cast<SSSharedStr*>(ObjPtr(ctx(), sid))->refCount, 0);
}

TEST_F(CompilerTest, BlanksAfterANameAreKeptAsBlanks) {
  AddName("A");
  AddName("Costs");
  for (const char* text : {"+( A  )", "+costs  +1", "+ A  "}) {
    const Compiled r = Compile(text);
    ASSERT_NE(r.id, 0u) << text << " msg " << r.msg << " at " << r.pos;
    const std::string printed = Print(r.id);
    // Blanks are tokens of the formula, so losing or moving one in print would give another id
    // here.
    EXPECT_EQ(Compile(printed).id, r.id) << text;
    EXPECT_EQ(Print(Compile(printed).id), printed) << text;
  }
  EXPECT_EQ(Print(Compile("+( A  )").id), "+( A  )");
  EXPECT_EQ(Print(Compile("+costs  +1").id), "+Costs  +1");
  // Without the sign the name would be the sign, printed without its blanks.
  const Compiled noSign = Compile(" A  ");
  EXPECT_EQ(noSign.msg, 20518);
  EXPECT_EQ(noSign.pos, 1);
  // A tab is not a blank token; at either end of a name it is refused.
  EXPECT_EQ(Compile("+\tCosts").msg, 20521);
  EXPECT_EQ(Compile("+Costs\t+1").pos, 6);
  EXPECT_EQ(Compile("+? Costs").msg, 20521);
}

}  // namespace
}  // namespace gridwork::testing
