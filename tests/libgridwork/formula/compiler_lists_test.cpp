// The list functions over a compile state and a compiled formula, and the
// names of old files read with their forbidden characters replaced.
#include <memory>
#include <string>
#include <vector>

#include "compiler_fixture.h"
#include "formula/compiler/builtin_table.h"

namespace gridwork::testing {
namespace {

class CompilerListsTest : public CompilerTest {
 protected:
  // A compile state run through tokenizing, spacing out and the frames.
  SSCompileState* State(const std::string& text) {
    buffer_.assign(text.begin(), text.end());
    buffer_.push_back('\0');
    state_ = std::make_unique<SSCompileState>();
    SSCompileState* cs = state_.get();
    cs->ctx = ctx();
    cs->text = buffer_.data();
    cs->length = static_cast<int32_t>(text.size());
    std::memset(cs->store, 0, sizeof cs->store);
    GetToks(cs);
    SpaceOut(cs);
    cs->flags = FuncFlagger(cs);
    return cs;
  }

  // Types and ordinals of a formula's stored tokens, up to the end.
  static std::string Layout(SSContext* ctx, uint32_t id) {
    const uint8_t* at = FormulaTokens(FormulaObj(ctx, id));
    std::string out;
    for (;;) {
      const auto t = TokLoad<SSToken>(at);
      out += std::to_string(t.type) + ":" + std::to_string(t.ordinal) + " ";
      if (t.type == 0) break;
      at += t.type == 1 ? 4 : TokenStep(t.type);
    }
    return out;
  }

  std::vector<char> buffer_;
  std::unique_ptr<SSCompileState> state_;
};

TEST_F(CompilerListsTest, CountAndShiftOrdinals) {
  // + SUM frame ( 1 , 2 ): the blank (ordinal 5) went to the kept list and
  // the frame is -1.
  SSCompileState* cs = State("+SUM(1, 2)");
  ASSERT_EQ(cs->main.size(), 8u);
  EXPECT_EQ(num_to_adjust(cs, 0, 7), 7);
  EXPECT_EQ(num_to_adjust(cs, 2, 4), 2);
  EXPECT_EQ(num_to_adjust(cs, -5, 100), 7);  // clipped to the list
  EXPECT_EQ(num_to_adjust(cs, 5, 4), 0);
  adjust_lex_poses(cs, 4, 2);
  std::vector<int> ordinals;
  for (const SSToken* t : cs->main) ordinals.push_back(t->ordinal);
  EXPECT_EQ(ordinals, (std::vector<int>{0, 1, -1, 2, 3, 4, 4, 5}));
  EXPECT_EQ(cs->kept.front()->ordinal, 5);  // kept tokens are not in the main list
}

TEST_F(CompilerListsTest, AdjustFormulaMovesRelativePartsOnly) {
  const Compiled c = Compile("+A1+$B$2+C3..$D4+B$1", 2, 2, 0);
  ASSERT_NE(c.id, 0u);
  adjust_formula(ctx(), c.id, -1, -1);
  EXPECT_EQ(Print(c.id, 2, 2, 0), "+B2+$B$2+D4..$D5+C$1");
  adjust_formula(ctx(), c.id, 1, 0);
  EXPECT_EQ(Print(c.id, 2, 2, 0), "+A2+$B$2+C4..$D5+B$1");
  adjust_formula(ctx(), 0, 1, 1);  // no formula: nothing happens
}

TEST_F(CompilerListsTest, ExtractRegFuncBuildsOneCall) {
  // + 1 + SUM frame ( A1 , 2 ): ordinals 0 1 2 3 -1 4 5 6 8 9 (7 is the blank).
  SSCompileState* cs = State("+1+SUM(A1, 2)");
  ASSERT_EQ(cs->main.size(), 10u);
  const int32_t used = cs->storeUsed, count = cs->tokenCount;
  const uint32_t id = extract_reg_func(cs, 3, 9);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Layout(ctx(), id), "12:-1 10:1 14:2 9:4 7:5 1:1 2:0 0:0 ");
  EXPECT_EQ(FormulaObj(ctx(), id)->flags, 0);
  EXPECT_EQ(Print(id), "+A1,2)");
  // The state is left as it was; the same call gives the same shared formula.
  EXPECT_EQ(cs->storeUsed, used);
  EXPECT_EQ(cs->tokenCount, count);
  EXPECT_EQ(cs->main[3]->ordinal, 3);
  EXPECT_EQ(extract_reg_func(cs, 3, 9), id);
  // Indexes that do not name a call.
  EXPECT_EQ(extract_reg_func(cs, 1, 9), 0u);
  EXPECT_EQ(extract_reg_func(cs, 3, 10), 0u);
  EXPECT_EQ(extract_reg_func(cs, 3, 4), 0u);
  EXPECT_EQ(extract_reg_func(cs, -1, 9), 0u);
}

TEST_F(CompilerListsTest, ExtractRegFuncFlagsAMacroCall) {
  SSCompileState* cs = State("+" + Fresh("REGFN") + "(1)");
  const uint32_t id = extract_reg_func(cs, 1, static_cast<int>(cs->main.size()) - 1);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(FormulaObj(ctx(), id)->flags, 1);
}

TEST_F(CompilerListsTest, OldFileNamesHaveForbiddenCharactersReplaced) {
  AddName("AqBqC");
  const char* oldBadChars = " +*/,()";  // the old files' table lets "~" and "." in names
  ctx_->badNameChars = oldBadChars;
  struct Case {
    int reading;
    double revision;
    bool found;
  } cases[] = {{1, 3.1, true}, {1, 3.2, false}, {0, 3.1, false}};
  for (const Case& c : cases) {
    ctx_->fileReading = c.reading;
    globals_->revision = c.revision;
    const Compiled r = Compile("+A~B.C");
    EXPECT_EQ(r.id != 0, c.found) << c.reading << " " << c.revision << " msg " << r.msg;
    if (!c.found) {
      EXPECT_EQ(r.msg, 20481);
    }
  }
  ctx_->fileReading = 0;
  ctx_->badNameChars = nullptr;
}

}  // namespace
}  // namespace gridwork::testing
