// Hooks, find and replace, and the live-feed resets through MoxbSSCall,
// over the budget example.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_fixture.h"
#include "commands/doc_commands.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_text.h"
#include "host/testing/macro_testing.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "state/context_flags.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

// Each test works on its own copy of the budget example with the current cell on A1. The helpers
// build a command's argument array, send it through RunWith and give the answer as text, so that a
// test can compare a result or an error in one line.
class HookFindTest : public CommandFolderTest {
 protected:
  void SetUp() override {
    CommandFolderTest::SetUp();
    const std::string copy = Path("budget.ms");
    // The tests save the document, so they work on a copy and leave the example as it is.
    fs::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", copy);
    // The path has to be set before 1085, which loads the document from it.
    ssSetDocumentPath(ctx_, copy.c_str());
    ASSERT_EQ(Call(1085, {}), 0);
    At("A1");
  }
  std::string RunWith(int32_t code, std::initializer_list<MoxData> args) {
    MoxData out = 0;
    // Success gives the described value alone, and "null" when there is none. A failure gives
    // "error", the number and the error value, so tests can compare just the start of it. The
    // arguments are freed here and must not be used again.
    const int32_t status = Call(code, args, &out);
    std::string seen = status == 0
                           ? hosttest::DescribeValue(out)
                           : "error " + std::to_string(status) + " " + hosttest::DescribeValue(out);
    for (MoxData a : args) WqFreeData(a);
    WqFreeData(out);
    return seen;
  }
  // 1154 [macro or null, hook or absent].
  std::string SetHook(const char* macro, const char* hook) {
    MoxData a = WqMakeArray(0);
    // Without a macro only element 1 is written, so element 0 stays null and the command sees a
    // hook with no macro.
    if (macro) a = WqAddStrToArray(a, 0, macro);
    if (hook) a = WqAddStrToArray(a, 1, hook);
    if (!macro && !hook) a = WqAddIntToArray(a, 0, 0), a = WqWriteArray(a, 0, 0);
    return RunWith(1154, {a});
  }
  std::string GetHook(const char* hook) {
    if (!hook) return RunWith(1155, {});
    return RunWith(1155, {WqAddStrToArray(WqMakeArray(0), 0, hook)});
  }
  // 1167 [mode, find, replacement, case, whole, order, limited, range, shown].
  std::string Find(int mode, const char* find, const char* replacement = "", int caseFlag = 0,
                   int whole = 1, int order = 0, int limited = 0, const char* range = "") {
    MoxData a = WqMakeArray(0);
    a = WqAddIntToArray(a, 0, mode);
    a = WqAddStrToArray(a, 1, find);
    a = WqAddStrToArray(a, 2, replacement);
    a = WqAddIntToArray(a, 3, caseFlag);
    a = WqAddIntToArray(a, 4, whole);
    a = WqAddIntToArray(a, 5, order);
    a = WqAddIntToArray(a, 6, limited);
    a = WqAddStrToArray(a, 7, range);
    a = WqAddIntToArray(a, 8, 0);
    const std::string seen = RunWith(1167, {a});
    // A successful search returns no data but moves the current cell, so that cell is the result,
    // such as "A:A2". Errors are passed on as text.
    return seen == "null" ? Current() : seen;
  }
  void At(const char* cell) {
    SSRange r{};
    // The ASSERT stops before the current cell is set from a range that was not parsed.
    ASSERT_NE(PrsCell(ctx_, cell, &r), 0);
    ctx_->curWin->currentCell = SSCoord{r.firstRow, r.firstColumn, r.firstSheet};
  }
  std::string Current() { return getstrcord(ctx_, ctx_->curWin->currentCell); }
  // The cell's text (element 3 of 1000's answer).
  std::string Text(const char* cell) {
    MoxData out = 0;
    MoxData ref = WqMakeStrData(-1, cell);
    EXPECT_EQ(Call(1000, {ref}, &out), 0);
    // A failed EXPECT does not stop the function, so the answer is checked to be an array before
    // element 3 is read.
    std::string text = WqIsArray(out) ? WqStrFromArray(out, 3) : "";
    WqFreeData(ref);
    WqFreeData(out);
    return text;
  }
};

TEST_F(HookFindTest, HooksAreAddedReplacedRemovedAndSaved) {
  EXPECT_EQ(SetHook(nullptr, "OPEN"), "null");
  EXPECT_EQ(GetHook("OPEN"), "[\"\"]") << "a hook without a macro is added empty";
  // Sending the pair a hook already has removes the hook. That is why the calls for OPEN below
  // change the macro each time.
  EXPECT_EQ(SetHook(nullptr, "OPEN"), "null");
  EXPECT_EQ(GetHook("OPEN"), "null") << "and the same call removes it";
  EXPECT_EQ(SetHook("plain@", nullptr), "null");
  EXPECT_EQ(GetHook(nullptr), "[\"plain@\"]") << "without a hook name: DEFAULT";
  EXPECT_EQ(GetHook("default"), "null") << "hook names compare with case";
  EXPECT_EQ(SetHook("my_hook@", "OPEN"), "null");
  EXPECT_EQ(SetHook("other@", "OPEN"), "null");
  // OPEN had its macro replaced, not a second entry added, so it and DEFAULT make two.
  EXPECT_EQ(ctx_->docGlobals->hooks.count, 2);
  EXPECT_EQ(SetHook("my_hook@", "OPEN"), "null");
  EXPECT_EQ(SetHook("two\nlines", "OPEN").rfind("error 4135", 0), 0u);
  // The file keeps the hook name as one word.
  for (const char* name : {"MY HOOK", ""})
    EXPECT_EQ(SetHook("blank@", name).rfind("error 4135", 0), 0u) << '"' << name << '"';
  EXPECT_EQ(ctx_->docGlobals->hooks.count, 2);
  ASSERT_EQ(Call(1120, {}), 0);
  ASSERT_EQ(Call(1010, {}), 0);
  // Loads the file again, so the hooks checked next come from what was saved.
  ASSERT_EQ(Call(1085, {}), 0);
  EXPECT_EQ(GetHook("OPEN"), "[\"my_hook@\"]");
  EXPECT_EQ(GetHook(nullptr), "[\"plain@\"]");
}

TEST_F(HookFindTest, CallbacksAreSetForTheDocumentOrTheProcessAndReadBack) {
  // 1042 [kind, document flag, macro name, temporary flag].
  auto set = [&](int kind, int document, const char* macro, int temporary) {
    MoxData a = WqAddIntToArray(WqMakeArray(0), 0, kind);
    a = WqAddIntToArray(a, 1, document);
    a = WqAddStrToArray(a, 2, macro);
    a = WqAddIntToArray(a, 3, temporary);
    return RunWith(1042, {a});
  };
  // An array with only the kind asks for the macro instead of setting it. The kind for asking is
  // the one for setting plus 8, so the macro set with 1 is read with 9.
  auto query = [&](int kind) { return RunWith(1042, {WqAddIntToArray(WqMakeArray(0), 0, kind)}); };
  // Both pointers show the live state, so each check sees the effect of the call before it. They
  // are used only until the document is loaded again.
  const uint32_t* bits = ctx_->macro.callbackFlags;
  char* const* stored = ctx_->docGlobals->callbackMacros;

  EXPECT_EQ(query(9), "null");
  EXPECT_EQ(set(1, 1, "sel@", 0), "null");
  EXPECT_EQ(query(9), "\"sel@\"");
  EXPECT_EQ(bits[callback::kSelect], callback::kEnabled | callback::kKept);
  EXPECT_EQ(set(2, 1, "dbl@", 1), "null") << "a temporary macro is not saved";
  EXPECT_EQ(bits[callback::kDoubleClick], callback::kEnabled);
  EXPECT_EQ(query(10), "\"dbl@\"");
  // Puts the flags into the state of a macro that came from the file, without loading one.
  ctx_->macro.callbackFlags[callback::kLoadCell] = callback::kEnabled | callback::kFromFile;
  EXPECT_EQ(set(3, 1, "load@", 0), "null");
  EXPECT_EQ(bits[callback::kLoadCell], callback::kEnabled | callback::kKept)
      << "a name set in this run is no longer the file's";
  EXPECT_EQ(set(4, 1, "ret@", 0), "null");
  EXPECT_EQ(query(11), "\"load@\"");
  EXPECT_EQ(query(12), "\"ret@\"");

  // The process-wide bit alone: the stored name stays.
  EXPECT_EQ(set(1, 0, "other@", 0), "null");
  EXPECT_EQ(bits[callback::kSelect], callback::kEnabled | callback::kKept | callback::kGlobal);
  EXPECT_STREQ(stored[callback::kSelect], "sel@");
  EXPECT_EQ(set(1, 0, "", 0), "null");
  // An empty name with the document flag at 0 takes away only the global bit. The document's own
  // macro stays enabled.
  EXPECT_EQ(bits[callback::kSelect], callback::kEnabled | callback::kKept);
  EXPECT_STREQ(stored[callback::kSelect], "sel@");

  // An empty name disables the document's macro and frees it.
  EXPECT_EQ(set(1, 1, "", 0), "null");
  EXPECT_EQ(bits[callback::kSelect], 0u);
  EXPECT_EQ(stored[callback::kSelect], nullptr);
  EXPECT_EQ(query(9), "null");
  // These kinds lie just outside the two valid groups, 1 to 4 and 9 to 12, and must give no value.
  for (int kind : {0, 5, 8, 13}) EXPECT_EQ(query(kind), "null") << kind;
  EXPECT_EQ(set(4, 1, "two\nlines", 0).rfind("error 4135", 0), 0u);
  EXPECT_STREQ(stored[callback::kReturn], "ret@") << "a refused name changes nothing";

  // The kept macros go with the file, the temporary one does not.
  ASSERT_EQ(Call(1120, {}), 0);
  ASSERT_EQ(Call(1010, {}), 0);
  ASSERT_EQ(Call(1085, {}), 0);
  EXPECT_EQ(query(12), "\"ret@\"");
  EXPECT_EQ(query(11), "\"load@\"");
  // The double-click macro was set as temporary and so was not written to the file.
  EXPECT_EQ(query(10), "null");
}

TEST_F(HookFindTest, FindWalksRowsOrColumnsAndWrapsAround) {
  // The search starts after the current cell. From A1 it finds A2, then A3, and the third call
  // wraps round to A2.
  EXPECT_EQ(Find(0, "P*"), "A:A2");
  EXPECT_EQ(Find(0, "P*"), "A:A3");
  EXPECT_EQ(Find(0, "P*"), "A:A2") << "wraps to the first match";
  At("A1");
  // With the case flag set, the small p matches none of the cells that P* found.
  const std::string missing = Find(0, "p*", "", 1);
  EXPECT_EQ(missing.rfind("error 20501", 0), 0u) << missing;
  // The described value escapes its quotes, so the expected text has a backslash before each one.
  EXPECT_NE(missing.find("Cannot find \\\"p*\\\""), std::string::npos) << missing;
  EXPECT_EQ(Find(0, "").rfind("error 4135", 0), 0u);
  EXPECT_NE(Find(0, "").find("Text to search for not specified"), std::string::npos);
  At("A1");
  EXPECT_EQ(Find(0, "a*"), "A:A7") << "the whole cell";
  // Every successful search moves the current cell, so the start is set again before each variant.
  At("A1");
  EXPECT_EQ(Find(0, "a*", "", 0, 0), "A:C1") << "inside the text, along the row";
  At("A1");
  // The same search gives C1 along the row and A2 down the column, because only the order of the
  // walk differs.
  EXPECT_EQ(Find(0, "a*", "", 0, 0, 1), "A:A2") << "down the column";
}

TEST_F(HookFindTest, ARangeIsClampedToTheUsedAreaAndReplaceAllUndoes) {
  At("A1");
  EXPECT_EQ(Find(0, "nowhere", "", 0, 1, 0, 1, "A1..Z999").rfind("error 20501", 0), 0u);
  At("A1");
  EXPECT_EQ(Find(0, "Average", "", 0, 1, 0, 1, "A1..Z999"), "A:A7");
  // Only the first digits are compared, because the last one depends on what is wrong with the
  // range.
  EXPECT_EQ(Find(0, "x", "", 0, 1, 0, 1, "not a range").rfind("error 2057", 0), 0u);
  At("A1");
  // Mode 2 replaces all matches. The one match is in A3, and the current cell ends there.
  EXPECT_EQ(Find(2, "Pens", "Ink"), "A:A3");
  EXPECT_EQ(Text("A3"), "Ink");
  EXPECT_EQ(ctx_->docGlobals->undoKind, 28);
  // A single undo step has to bring back the text that was replaced.
  ASSERT_EQ(Undo(ctx_), 1);
  EXPECT_EQ(Text("A3"), "Pens");
}

TEST_F(HookFindTest, ADeferredLiveFeedResetWaitsForItsCommand) {
  SetFlag(ctx_, ctxflag::kRtLive, false);  // the reset sets it again
  // With 1 as its second argument the command only marks the reset as pending, so the live flag
  // cleared above stays off until 1310 runs it.
  EXPECT_EQ(RunWith(1229, {WqMakeStrData(-1, ""), WqMakeIntData(1)}), "null");
  EXPECT_TRUE(TestFlag(ctx_, ctxflag::kRtResetPending));
  EXPECT_FALSE(TestFlag(ctx_, ctxflag::kRtLive));
  EXPECT_EQ(RunWith(1310, {}), "null");
  EXPECT_FALSE(TestFlag(ctx_, ctxflag::kRtResetPending));
  EXPECT_TRUE(TestFlag(ctx_, ctxflag::kRtLive)) << "the reset ran";
  EXPECT_EQ(RunWith(1315, {}), "null");
}

}  // namespace
}  // namespace gridwork::testing
