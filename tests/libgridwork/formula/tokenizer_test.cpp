// The tokenizer on its own: the tokens a text is cut into (number values
// and precisions, reference payloads, function and name tokens, strings and
// comments, operators), the position table, the decimal-comma locale and
// the errors only the tokenizer raises.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "compiler_fixture.h"
#include "formula/compiler/builtin_table.h"

namespace gridwork::testing {
namespace {

class TokenizerTest : public CompilerTest {
 protected:
  struct Cut {
    std::string tokens;  // described one by one, blank-separated
    std::string text;    // as the tokenizer left it
    int32_t msg = 0;
    int32_t pos = -1;
    std::vector<int32_t> positions;
  };

  Cut Tokens(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    auto cs = std::make_unique<SSCompileState>();
    cs->ctx = ctx();
    cs->text = buffer.data();
    cs->length = static_cast<int32_t>(text.size());
    std::memset(cs->store, 0, sizeof cs->store);
    Cut cut;
    try {
      GetToks(cs.get());
    } catch (const SSCompileError& e) {
      cut.msg = e.msg();
      cut.pos = e.pos();
    }
    for (const SSToken* t : cs->main) {
      if (!cut.tokens.empty()) cut.tokens += ' ';
      cut.tokens += Describe(t);
    }
    cut.text = buffer.data();
    cut.positions = cs->positions;
    return cut;
  }

  std::string Describe(const SSToken* t) {
    char b[128];
    switch (TokType(t)) {
      case SSTokenType::kNumber: {
        const auto n = TokLoad<SSNumberTok>(t);
        std::snprintf(b, sizeof b, "n%g/%d", n.value, n.precision);
        return b;
      }
      case SSTokenType::kCellRef: {
        const auto* c = reinterpret_cast<const SSCellRefTok*>(t);
        std::snprintf(b, sizeof b, "c%d,%d,%d/%d%d%d", c->column, c->row, c->sheet, c->columnAbs,
                      c->rowAbs, c->sheetAbs);
        return b;
      }
      case SSTokenType::kRange: {
        const int16_t* w = reinterpret_cast<const SSRangeRefTok*>(t)->words;
        std::snprintf(b, sizeof b, "r%d,%d,%d/%d%d%d..%d,%d,%d/%d%d%d", w[0], w[1], w[2], w[3],
                      w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11]);
        return b;
      }
      case SSTokenType::kFunction: {
        const auto* f = reinterpret_cast<const SSFunctionTok*>(t);
        const char* name =
            f->row >= 0 && f->row < kNamedBuiltins ? func_table[f->row].englishName : "?";
        return std::string("f") + name + (f->noParen ? "!" : "");
      }
      case SSTokenType::kStringLiteral:
      case SSTokenType::kComment: {
        const auto id = static_cast<uint32_t>(reinterpret_cast<const SSStringTok*>(t)->stringId);
        return std::string(TokType(t) == SSTokenType::kComment ? "k" : "s") + "[" +
               SharedText(ctx(), id) + "]";
      }
      case SSTokenType::kRangeName:
        return "name" + std::to_string(reinterpret_cast<const SSNameTok*>(t)->nameId);
      case SSTokenType::kBlank:
        return "_";
      case SSTokenType::kSeparator:
        return ",";
      default:
        return ZtkStrings[t->type] ? ZtkStrings[t->type] : "#" + std::to_string(t->type);
    }
  }
};

TEST_F(TokenizerTest, CutsTextsIntoTokens) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      // Numbers: precision counts the characters as written, less leading zeros.
      {"+1.50", "+ n1.5/4"},
      {"+0.5", "+ n0.5/3"},
      {"+.5", "+ n0.5/3"},
      {"+007", "+ n7/1"},
      {"+0", "+ n0/1"},
      {"+2.5E-3", "+ n0.0025/-1"},
      {"+1e+5", "+ n100000/-15"},
      // References: offsets from the origin (A1 of sheet A) with their flags.
      {"+c3", "+ c2,2,0/000"},
      {"+$B$2", "+ c1,1,0/110"},
      {"+AA10", "+ c26,9,0/000"},
      {"+B:C3", "+ c2,2,1/000"},
      {"+$B:C3", "+ c2,2,1/001"},
      {"+C5..$A1", "+ r0,0,0/100..2,4,0/000"},
      {"+A1...B2", "+ r0,0,0/000..1,1,0/000"},
      // Functions, special functions, ERR, REF, names.
      {"+TRUE", "+ fTRUE!"},
      {"+pi()", "+ fPI ( )"},
      {"+@SUM(1)", "+ fSUM ( n1/1 )"},
      {"+ERR+REF", "+ ERR + REF"},
      {"+Costs", "+ name1"},
      {"+?Costs", "+ name1"},
      // Strings and comments keep blanks, case and separators.
      {"+\"a, B ;x\"", "+ s[a, B ;x]"},
      {"+1;a \"note\"", "+ n1/1 k[a \"note\"]"},
      // Operators, operator words in any case, blanks.
      {"+1>=2<>3<=4<5>6=7", "+ n1/1 >= n2/1 <> n3/1 <= n4/1 < n5/1 > n6/1 = n7/1"},
      {"+1#and#2#OR#3&4^5", "+ n1/1 #AND# n2/1 #OR# n3/1 & n4/1 ^ n5/1"},
      {"+#not#1#xor#2", "+ #NOT# n1/1 #XOR# n2/1"},
      {"+-( 1 )*2/3,4", "+ - ( _ n1/1 _ ) * n2/1 / n3/1 , n4/1"},
  };
  AddName("Costs");
  for (const Case& c : cases) {
    const Cut cut = Tokens(c.text);
    EXPECT_EQ(cut.msg, 0) << c.text << " at " << cut.pos;
    EXPECT_EQ(cut.tokens, c.tokens) << c.text;
  }
  EXPECT_EQ(Tokens("+c3..b$1").text, "+C3..B$1");
}

TEST_F(TokenizerTest, PositionTableHoldsEachOrdinalsFirstCharacter) {
  const Cut cut = Tokens("+ SUM(A1..B2, \"x\")>=3");
  EXPECT_EQ(cut.positions, (std::vector<int32_t>{0, 1, 2, 5, 6, 12, 13, 14, 17, 18, 20}));
}

TEST_F(TokenizerTest, DecimalCommaLocale) {
  const Compiled english = Compile("+1;n");
  ASSERT_NE(english.id, 0u);
  UTsymRec sym{};
  sym.decimalChar = ',';
  sym.thousandsChar = '.';
  ctx_->locale = &sym;
  ctx_->argSeparator = ';';
  ctx_->commentChar = '!';
  struct Case {
    const char* text;
    const char* tokens;
    const char* left;
  } cases[] = {
      {"+1,5;2", "+ n1.5/3 , n2/1", "+1.5;2"},
      {"+,25", "+ n0.25/4", "+.25"},
      {"+2,5e3", "+ n2500/-1", "+2.5e3"},
      {"+1!a;b", "+ n1/1 k[a;b]", "+1!a;b"},  // the comment straight after a number
      {"+2,5e3!c", "+ n2500/-1 k[c]", "+2.5e3!c"},
  };
  for (const Case& c : cases) {
    const Cut cut = Tokens(c.text);
    EXPECT_EQ(cut.msg, 0) << c.text << " at " << cut.pos;
    EXPECT_EQ(cut.tokens, c.tokens) << c.text;
    EXPECT_EQ(cut.text, c.left) << c.text;
  }
  // A comment after a number prints with this locale's character and reads back.
  EXPECT_EQ(Print(english.id), "+1!n");
  EXPECT_EQ(Compile(Print(english.id)).id, english.id);
  // The point is no decimal character here: it ends the number.
  EXPECT_EQ(Tokens("+1.5").msg, 20524);
  ctx_->locale = nullptr;
}

TEST_F(TokenizerTest, TokenizerErrors) {
  struct Case {
    const char* text;
    int32_t msg;
    int32_t pos;
  } cases[] = {
      {"+$1", 20521, 2},    {"+1e5x", 20524, 4}, {"+1e", 27704, 3},   {"+A1B", 20530, 3},
      {"+A1..B", 20529, 6}, {"+1.2.", 20523, 4}, {"+\"ab", 27724, 1}, {"+1-", 20521, 3},
  };
  for (const Case& c : cases) {
    const Cut cut = Tokens(c.text);
    EXPECT_EQ(cut.msg, c.msg) << c.text;
    EXPECT_EQ(cut.pos, c.pos) << c.text;
  }
}

}  // namespace
}  // namespace gridwork::testing
