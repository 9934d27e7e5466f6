// Formula to text: texts printed back as typed, references at other
// origins, sheet prefixes, the cut of the display form, and compile-print-
// compile giving the same object over a generated corpus.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "compiler_fixture.h"
#include "model/formats/number_format.h"

namespace gridwork::testing {
namespace {

TEST_F(CompilerTest, PrintsBackAsTyped) {
  struct Case {
    const char* typed;
    const char* printed;
  } cases[] = {
      {"+( A1 + B1 )", "+( A1 + B1 )"},
      {"+A1--B1", "+A1--B1"},
      {"+-+A1", "+-A1"},
      {"+A1-+B1", "+A1-B1"},
      {"+--A1", "+--A1"},
      {"+PI", "+PI()"},
      {"+PI()", "+PI()"},
      {"+$A$1", "+$A$1"},
      {"+(A1+B1)*C1", "+(A1+B1)*C1"},
      {"+\"a, b \"&A1", "+\"a, b \"&A1"},
      {"+1;a note", "+1;a note"},
      {"=A1", "=A1"},
      {"+SUM(A1..B5,2)", "+SUM(A1..B5,2)"},
      {"+ERR+1", "+ERR+1"},
      {"+A1 #AND# B1", "+A1 #AND# B1"},
      {"+2.5", "+2.5"},
      {"+B5..A1", "+A1..B5"},
      {"+costs*2", "+COSTS*2"},
  };
  AddName("COSTS");
  for (const Case& c : cases) {
    const Compiled r = Compile(c.typed, 2, 2, 0);
    ASSERT_NE(r.id, 0u) << c.typed << " msg " << r.msg;
    EXPECT_EQ(Print(r.id, 2, 2, 0), c.printed) << c.typed;
  }
}

// A name that would read back as a word (ERR, REF or a special function) and what follows it is
// printed with the name mark, so that the formula reads back as the same tokens after a save.
TEST_F(CompilerTest, ANameThatReadsAsAWordIsPrintedWithTheNameMark) {
  AddName("ERRx");
  AddName("REFS");
  AddName("RAND");
  AddName("RANDS");
  struct Case {
    const char* typed;
    const char* printed;
  } cases[] = {
      {"+?ERRx", "+?ERRx"}, {"+?refs*2", "+?REFS*2"},     {"+?rand", "+?RAND"},
      {"+RANDS", "+RANDS"}, {"+ERR+?ERRx", "+ERR+?ERRx"},
  };
  for (const Case& c : cases) {
    const Compiled r = Compile(c.typed);
    ASSERT_NE(r.id, 0u) << c.typed << " msg " << r.msg << " at " << r.pos;
    const std::string printed = Print(r.id);
    EXPECT_EQ(printed, c.printed) << c.typed;
    const Compiled again = Compile(printed);
    EXPECT_EQ(again.id, r.id) << printed;
  }
}

TEST_F(CompilerTest, ReferencesFollowTheOrigin) {
  const Compiled r = Compile("+A1+B1", 2, 2, 0);  // typed in A:C3
  EXPECT_EQ(Print(r.id, 3, 4, 0), "+B3+C3");      // shown in A:D5
  const Compiled a = Compile("+A:$B1", 0, 0, 0);
  EXPECT_EQ(Print(a.id, 0, 0, 0), "+$B1");
  const Compiled b = Compile("+A:$B1", 0, 0, 1);  // typed on sheet B
  EXPECT_EQ(Print(b.id, 0, 0, 1), "+A:$B1");
  // Each dimension is ordered on its own: the own sheet A comes first.
  const Compiled c = Compile("+$B:A1..C5", 0, 0, 0);
  EXPECT_EQ(Print(c.id, 0, 0, 0), "+A1..$B:C5");
  NameSheet(1, "Costs");
  EXPECT_EQ(Print(b.id, 0, 0, 1), "+A:$B1");
  const Compiled d = Compile("+Costs:A1", 0, 0, 0);
  ASSERT_NE(d.id, 0u);
  EXPECT_EQ(Print(d.id, 0, 0, 0), "+Costs:A1");
  EXPECT_EQ(dGetDspForm(ctx(), d.id, 0, 0, 0), "+B:A1");
}

TEST_F(CompilerTest, DisplayFormIsCutAndFileFormIsWhole) {
  std::string text = "+\"" + std::string(1000, 'x') + "\"&\"" + std::string(500, 'y') + "\"";
  const Compiled r = Compile(text);
  ASSERT_NE(r.id, 0u);
  char buffer[kFormulaTextLimit + 1];
  GetDspForm(ctx(), r.id, buffer, 0, 0, 0);
  EXPECT_EQ(std::string(buffer).size(), static_cast<size_t>(kFormulaTextLimit));
  EXPECT_EQ(dGetDspForm(ctx(), r.id, 0, 0, 0), text);
  EXPECT_EQ(Print(0), "");
}

// Random formulas from a small grammar; printing and compiling again must
// give the same shared object. The special functions are written with their
// parentheses: "+PI" prints as "+PI()", which compiles to the call with them.
std::string Generate(std::mt19937& rng, int depth) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  static const char* const atoms[] = {"A1",      "$B$2", "C:D4",   "A1..B3", "1.5", "42",
                                      "\"t x\"", "PI()", "TRUE()", "ERR",    "2E+3"};
  static const char* const ops[] = {"+", "-", "*", "/", "^", "&", "=", "<>", " #AND# "};
  if (depth <= 0 || pick(3) == 0) return atoms[pick(11)];
  switch (pick(5)) {
    case 0:
      return "(" + Generate(rng, depth - 1) + ")";
    case 1:
      return "-" + Generate(rng, depth - 1);
    case 2:
      return "SUM(" + Generate(rng, depth - 1) + "," + Generate(rng, depth - 1) + ")";
    case 3:
      return Generate(rng, depth - 1) + " " + ops[pick(9)] + Generate(rng, depth - 1);
    default:
      return Generate(rng, depth - 1) + ops[pick(9)] + Generate(rng, depth - 1);
  }
}

TEST_F(CompilerTest, CompilePrintCompileGivesTheSameObject) {
  std::mt19937 rng(7);
  for (int comma = 0; comma < 2; ++comma) {
    UTsymRec sym{};
    if (comma) {
      sym.decimalChar = ',';
      sym.thousandsChar = '.';
      ctx_->locale = &sym;
      ctx_->argSeparator = ';';
      ctx_->commentChar = '!';
      ctx_->numFormat.decimal = ',';
      ctx_->numFormat.thousands = '.';
    }
    for (int i = 0; i < 300; ++i) {
      std::string text = "+" + Generate(rng, 4);
      if (comma) {
        for (char& c : text) {
          if (c == ',')
            c = ';';
          else if (c == '.' && text.find("..") == std::string::npos)
            c = ',';
        }
      }
      const Compiled a = Compile(text, 3, 4, 0);
      if (a.id == 0) continue;  // generated text may be refused; not the point here
      const std::string printed = Print(a.id, 3, 4, 0);
      const Compiled b = Compile(printed, 3, 4, 0);
      EXPECT_EQ(b.id, a.id) << text << " printed " << printed;
    }
  }
  ctx_->locale = nullptr;
}

// A typed number prints as the general text of its value, whole numbers at
// and beyond the 32-bit limits and plain fractions alike, with either
// decimal mark.
TEST_F(CompilerTest, NumbersPrintAsTheGeneralTextOfTheirValue) {
  std::mt19937 rng(11);
  std::vector<std::string> typed = {"0",           "7",   "2147483647", "2147483648", "4294967296",
                                    "12345678901", "0.5", "0.125",      "1234.75"};
  for (int i = 0; i < 2000; ++i) {
    const uint32_t bits = rng();
    typed.push_back(std::to_string(i % 2 ? bits : bits >> (i % 31)));
  }
  UTsymRec sym{};
  sym.decimalChar = ',';
  sym.thousandsChar = '.';
  for (const char decimal : {'.', ','}) {
    ctx_->numFormat.decimal = decimal;
    ctx_->numFormat.thousands = decimal == ',' ? '.' : ',';
    ctx_->locale = decimal == ',' ? &sym : nullptr;
    for (const std::string& number : typed) {
      std::string text = "+" + number;
      if (decimal == ',') std::replace(text.begin(), text.end(), '.', ',');
      const Compiled r = Compile(text);
      ASSERT_NE(r.id, 0u) << text;
      char want[kNumTextSize];
      FmtNumber(&ctx_->numFormat, std::strtod(number.c_str(), nullptr), 16, 15, want, 101, 0);
      if (number.find('.') == std::string::npos) {
        EXPECT_EQ(Print(r.id), text) << text;
      }
      EXPECT_EQ(Print(r.id), "+" + std::string(want)) << text;
    }
  }
  ctx_->locale = nullptr;
}

}  // namespace
}  // namespace gridwork::testing
