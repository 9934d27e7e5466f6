// The editing session over a real window: accepting and cancelling, a
// formula that does not compile staying open at the error, refusals, the
// Java client's edit-line command, the entry text of cells, and the
// buttons pressed and released with the pointer moving between them.
#include "edit_line_fixture.h"

#include <X11/Xlib.h>

#include <cstring>
#include <span>
#include <string>

#include "formula/compiler/formula_print.h"
#include "formula/compiler/ref_text.h"
#include "formula/compiler/vocabulary.h"
#include "formula/typed_input.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/tasks_testing.h"
#include "interaction/cell_hooks.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "interaction/edit_line/edit_buttons.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/number_format.h"
#include "model/preferences.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

using testing::EditLineTest;

TEST_F(EditLineTest, AcceptingStoresAndASecondAcceptFindsNothing) {
  Go(1, 1);
  Type("12");
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_STREQ(InCell()->text, "12");
  EXPECT_EQ(AutoClose(ctx(), Line()), 1);
  EXPECT_EQ(Value(1, 1), 12.0);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(AutoClose(ctx(), Line()), 2);
  // An empty text clears the cell.
  ASSERT_EQ(EditOn(ctx(), 0), 1);
  EXPECT_EQ(AutoClose(ctx(), Line()), 1);
  const uint32_t cleared = GetCell(ctx(), 1, 1, 0);
  EXPECT_TRUE(cleared == 0 || At(cleared)->kind == 204);
}

TEST_F(EditLineTest, AFormulaThatDoesNotCompileStaysOpenAtTheError) {
  Go(0, 0);
  // Ending in ')' the text leaves point mode, which would take the arrows.
  Type("=1)");
  EXPECT_EQ(AutoClose(ctx(), Line()), 0);
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_STREQ(Line()->text, "=1)");
  EXPECT_EQ(ctx()->edit.textCursorMode, 1);
  EXPECT_EQ(Line()->cursor, InCell()->cursor);
  EXPECT_EQ(GetCell(ctx(), 0, 0, 0), 0u);
  // The arrows now move the text cursor instead of accepting.
  const int at = Line()->cursor;
  EXPECT_EQ(HandleEditKeys(ctx(), Line(), editkey::kLeft), 1);
  EXPECT_EQ(Line()->cursor, at - 1);
  EXPECT_EQ(InCell()->cursor, at - 1);
  // Cancelling empties both editors; posting shows the cell again.
  EXPECT_EQ(HandleEditKeys(ctx(), Line(), editkey::kCancel), 1);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  EXPECT_STREQ(Line()->text, "");
  EXPECT_STREQ(InCell()->text, "");
}

TEST_F(EditLineTest, AnIdleProtectedCellRefusesTyping) {
  Go(2, 2);
  const SSCoord at{2, 2, 0};
  PutCell(ctx(), kPutCheckLimit, &at, 200, 5.0, 0, 0, 0);
  SSCell* cell = CellPtr(ctx(), GetCell(ctx(), 2, 2, 0));
  ssSetCellProt(ctx(), cell, 1);
  PostFrd(ctx(), 1);
  const std::string shown = Line()->text;
  Type("7");
  EXPECT_TRUE(Shown("protected"));
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(Line()->text, shown);
  EXPECT_STREQ(InCell()->text, "");
}

TEST_F(EditLineTest, TheJavaClientsEditLineCommand) {
  Go(0, 0);
  SSJVSetEditLine(ctx(), 0, "abc", 2, 2);
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_STREQ(Line()->text, "abc");
  EXPECT_EQ(Line()->cursor, 2);
  EXPECT_EQ(Line()->marked, 0);
  EXPECT_EQ(InCell()->marked, 0);
  SSJVSetEditLine(ctx(), 0, "abcd", 1, 3);
  EXPECT_EQ(Line()->marked, 1);
  EXPECT_EQ(Line()->markStart, 1);
  EXPECT_EQ(Line()->markEnd, 2);
  // A negative start cancels, and still goes to the cell.
  MoxData cellArray = WqMakeArray(3);
  cellArray = WqAddIntToArray(cellArray, 0, 4);
  cellArray = WqAddIntToArray(cellArray, 1, 3);
  cellArray = WqAddIntToArray(cellArray, 2, 0);
  SSJVSetEditLine(ctx(), cellArray, "x", -1, 0);
  WqFreeData(cellArray);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(Win()->currentCell.row, 4);
  EXPECT_EQ(Win()->currentCell.column, 3);
}

TEST_F(EditLineTest, EntryTextOfNumbersTextsAndArrayCells) {
  auto entry = [&](int column, int row) {
    std::string out;
    ssGetCellEntryStr(ctx(), static_cast<int16_t>(column), row, 0, &out);
    return out;
  };
  const uint32_t sci = Number(0, 0, 1234.5);
  ssSetCellStyle(ctx(), At(sci), 4 | (2u << 8));
  char want[64];
  FmtNumber(&ctx()->numFormat, 1234.5, 4, 15, want, sizeof want, 1);
  EXPECT_EQ(entry(0, 0), want);
  Number(1, 0, 0.1 + 0.2);
  FmtNumber(&ctx()->numFormat, 0.1 + 0.2, 16,
            SS_GET_CELL_PREC_CP(ctx(), At(GetCell(ctx(), 1, 0, 0))), want, sizeof want, 0);
  EXPECT_EQ(entry(1, 0), want);
  // Label prefixes: right-aligned text takes entry 16, centred entry 17.
  SSPrefixText = 1;
  for (int align : {2, 3}) {
    const uint32_t id = Text(2, align, "lab");
    ssSetCellAlign(ctx(), At(id), align, 0, 0);
    EXPECT_EQ(entry(2, align), std::string(1, ZstlStrings[align == 2 ? 16 : 17][0]) + "lab");
  }
  SSPrefixText = 0;
  // A cell of an array formula that is not its first shows the formula.
  ctx()->macro.docFlags |= docflag::kArrayEntry;
  ctx()->arrayFormulas.entryRange = SSRange{5, 6, 0, 0, 0, 0};
  Go(0, 5);
  ASSERT_NE(LoadCell(ctx(), "=1+2"), 0);
  ctx()->macro.docFlags &= ~docflag::kArrayEntry;
  const std::string formula =
      GetDspForm(ctx(), static_cast<uint32_t>(At(GetCell(ctx(), 0, 5, 0))->objId), 0, 5, 0);
  EXPECT_FALSE(formula.empty());
  EXPECT_EQ(entry(0, 6), formula);
  // The edit line posts the address and the entry.
  Go(5, 9);
  SetWinFlag(Win(), SSWinFlag::kEditLineRefresh);
  PostFrd(ctx(), 0);
  EXPECT_STREQ(Line()->text, "");
  Go(0, 6);
  PostFrd(ctx(), 1);
  EXPECT_EQ(std::string(Line()->text), formula);
  EXPECT_EQ(std::string(Win()->entryText, static_cast<size_t>(Win()->entryAddrLength)),
            getstrcord(ctx(), SSCoord{6, 0, 0}));
}

TEST_F(EditLineTest, ButtonsFollowThePointerAndActAtTheRelease) {
  Go(1, 1);
  Type("42");
  SSEditLineRec* r = Line();
  auto event = [&](int type, int button) {
    XEvent e{};
    e.type = type;
    e.xbutton.window = Win()->xWindow;
    e.xbutton.x = r->buttonX[button] + r->buttonWidth[button] / 2;
    e.xbutton.y = r->buttonHeight / 2;
    return e;
  };
  auto area = [&] {
    WqSync();
    return gwtest::Grab(test_, Win()->xWindow, r->buttonX[0], 0,
                        static_cast<unsigned>(r->buttonWidth[0] + r->buttonWidth[1]),
                        static_cast<unsigned>(r->buttonHeight));
  };
  const gwtest::Shot released = area();
  XEvent press = event(ButtonPress, 0);
  EXPECT_EQ(ssEditStripXEvent(ctx(), &press, 0, nullptr), 1);
  const gwtest::Shot pressed = area();
  gwtest::WritePng(pressed, gwtest::ShotPath("edit_button_pressed"));
  EXPECT_NE(pressed.rgb, released.rgb);
  // Off the button: drawn released; back on it: pressed again.
  XEvent off = event(MotionNotify, 0);
  off.xmotion.x = r->textXOffset + 40;
  EXPECT_EQ(ssEditStripXEvent(ctx(), &off, 0, nullptr), 1);
  EXPECT_EQ(area().rgb, released.rgb);
  XEvent back = event(MotionNotify, 0);
  EXPECT_EQ(ssEditStripXEvent(ctx(), &back, 0, nullptr), 1);
  EXPECT_EQ(area().rgb, pressed.rgb);
  // Pressed on cancel, released on accept: the entry is accepted.
  XEvent onAccept = event(MotionNotify, 1);
  ssEditStripXEvent(ctx(), &onAccept, 0, nullptr);
  XEvent release = event(ButtonRelease, 1);
  EXPECT_EQ(ssEditStripXEvent(ctx(), &release, 0, nullptr), 1);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(Value(1, 1), 42.0);
}

// The load-cell hook of a typed entry runs before the entry is stored, with
// [cell, typed text]; a hook that writes the cell takes the entry, any other
// leaves it to be stored, and the entry's own put starts no second hook. A
// name that came with the file runs only as the document-macro setting
// allows; one set in this run needs no asking.
TEST_F(EditLineTest, TheLoadCellHookRunsBeforeTheEntryAndMayTakeIt) {
  Go(1, 1);
  Type("7");
  ASSERT_EQ(AutoClose(ctx(), Line()), 1);
  ASSERT_EQ(Value(1, 1), 7.0);
  struct Seen {
    int calls = 0;
    std::string cell, text;
    double valueThen = 0;
  } seen;
  bool take = false;
  hosttest::RegisterMoxFunction("my_load$", [&](std::span<const MoxData> args) -> MoxData {
    ++seen.calls;
    seen.cell = WqStrFromArray(args[0], 0);
    seen.text = WqStrFromArray(args[0], 1);
    seen.valueThen = Value(1, 1);
    if (take) {
      const SSCoord at{1, 1, 0};
      PutCell(ctx(), kPutCheckLimit, &at, 200, 99.0, 0, 0, 0);
    }
    return 0;
  });
  char*& name = ctx()->docGlobals->callbackMacros[callback::kLoadCell];
  name = static_cast<char*>(TaskAlloc(OwnerTask(ctx()), 16));
  std::strcpy(name, "my_load$");
  char b2[64];
  getfullstrcord(ctx(), b2, sizeof b2, SSCoord{1, 1, 0});
  auto enter = [&](const char* text) {
    seen = Seen{};
    hosttest::ClearTaskEvents();
    Go(1, 1);
    Type(text);
    const int result = AutoClose(ctx(), Line());
    for (const auto& e : hosttest::TaskEvents())
      EXPECT_NE(e.kind, hosttest::TaskEventKind::kStarted) << e.text << " started for " << text;
    return result;
  };

  uint32_t& bits = ctx()->macro.callbackFlags[callback::kLoadCell];
  bits = callback::kEnabled;
  hosttest::SetPreferenceByName("docMacros", "never");
  EXPECT_EQ(enter("200"), 1);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.cell, b2);
  EXPECT_EQ(seen.text, "200");
  EXPECT_EQ(seen.valueThen, 7.0) << "the hook sees the cell as it was";
  EXPECT_EQ(Value(1, 1), 200.0);

  take = true;
  EXPECT_EQ(enter("300"), 1);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(Value(1, 1), 99.0) << "the hook wrote the cell: the entry is not stored";
  EXPECT_FALSE(EditIsOpen(ctx()->edit));

  // A name from the file: refused by the setting, the entry is stored.
  bits = callback::kEnabled | callback::kFromFile;
  EXPECT_EQ(enter("400"), 1);
  EXPECT_EQ(seen.calls, 0);
  EXPECT_EQ(Value(1, 1), 400.0);
  hosttest::SetPreferenceByName("docMacros", "always");
  EXPECT_EQ(enter("500"), 1);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(Value(1, 1), 99.0);

  // No bit: no hook.
  bits = 0;
  EXPECT_EQ(enter("600"), 1);
  EXPECT_EQ(seen.calls, 0);
  EXPECT_EQ(Value(1, 1), 600.0);
  hosttest::SetPreferenceByName("docMacros", "");
  hosttest::UnregisterMoxFunction("my_load$");
  TaskFree(OwnerTask(ctx()), name);
  name = nullptr;
}

}  // namespace
}  // namespace gridwork
