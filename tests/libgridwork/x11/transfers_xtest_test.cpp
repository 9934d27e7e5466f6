// Text between a sheet window and a plain X client, through the server:
// A1:B2 selected with the pointer and copied with the copy key comes to the
// client as CLIPBOARD STRING (and UTF8_STRING); the client's PRIMARY
// selection pasted with the middle button at D5 fills D5:E6, read back
// through the macro command 1291; the undo key takes the pasted cells back.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

#include "commands/mox_dispatch.h"
#include "display/paint/painter_services.h"
#include "formula/typed_input.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/memory.h"
#include "host/selection.h"
#include "host/testing/dialogs_testing.h"
#include "host/x11.h"
#include "macros/mox_install.h"
#include "model/cell_store.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "restructure/copy_paste.h"
#include "restructure/transfers.h"

namespace gridwork {
namespace {

class TransferXTest : public testing::MacroWindowTest {
 protected:
  void TearDown() override {
    if (client_ != 0) XDestroyWindow(test_, client_);
    MacroWindowTest::TearDown();
  }
  // The values of the range through the macro command 1291, row by row.
  std::string RangeValues(const char* range) {
    MoxData out = 0;
    EXPECT_EQ(Call(1291, {WqMakeStrData(-1, range)}, &out), 0);
    std::string text;
    for (int r = 0; r < WqArraySize(out); ++r) {
      const MoxData row = WqArrayElement(out, r);
      for (int c = 0; c < WqArraySize(row); ++c) {
        const MoxData v = WqArrayElement(row, c);
        text += v == 0 ? "_" : std::to_string(static_cast<int>(WqFloatFromDataPtr(v)));
        text += c + 1 < WqArraySize(row) ? "," : "";
      }
      text += r + 1 < WqArraySize(out) ? ";" : "";
    }
    WqFreeData(out);
    return text;
  }
  void Open() {
    run_ = Start({"-f", PathOf("transfer.ms")});
    ASSERT_TRUE(run_.ready);
    window_ = WindowOf(run_);
    ASSERT_GT(window_, 0);
    InTask(run_, [](SSContext* ctx) {
      const char* texts[] = {"a", "b", "c", "d"};
      for (int i = 0; i < 4; ++i) {
        ctx->curWin->currentCell = SSCoord{i / 2, static_cast<int16_t>(i % 2), 0};
        LoadCell(ctx, texts[i]);
      }
      ctx->curWin->currentCell = SSCoord{0, 0, 0};
      SetFlag(ctx, ctxflag::kDisplayWanted);
    });
    Settle(run_);
    Focus(window_);
    Window child = 0;
    XTranslateCoordinates(test_, hosttest::HostWindowOf(window_)->work, DefaultRootWindow(test_), 0,
                          0, &ox_, &oy_, &child);
    InTask(run_, [&](SSContext* ctx) {
      for (int c = 0; c < 5; ++c) cx_[c] = ScrColX(ctx, c) + ScrColPixelWidth(ctx, c) / 2;
      for (int r = 0; r < 6; ++r) cy_[r] = ScrRowY(ctx, r) + ScrRowPixelHeight(ctx, r) / 2;
    });
    client_ = XCreateSimpleWindow(test_, DefaultRootWindow(test_), 0, 0, 1, 1, 0, 0, 0);
  }
  void MoveTo(int column, int row) {
    gwtest::MovePointer(test_, ox_ + cx_[column], oy_ + cy_[row]);
    XSync(test_, False);
  }
  void SelectA1B2() {
    MoveTo(0, 0);
    gwtest::PressButton(test_, 1);
    MoveTo(1, 1);
    gwtest::ReleaseButton(test_, 1);
    ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
      SSRange r{};
      return GetMark(ctx, 0, 0, &r) == 0 && r.lastRow == 1 && r.lastColumn == 1;
    }));
  }
  // Waits (letting the sheet run) for the answer to a request of the client.
  bool AskFor(Atom selection, Atom target, std::string* out) {
    const Atom property = XInternAtom(test_, "TEST_TRANSFER", False);
    XConvertSelection(test_, selection, target, property, client_, CurrentTime);
    XFlush(test_);
    for (int waited = 0; waited < 20000; waited += 10) {
      XEvent ev;
      if (XCheckTypedWindowEvent(test_, client_, SelectionNotify, &ev)) {
        if (ev.xselection.property == None) return false;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(test_, client_, property, 0, 1 << 20, True, AnyPropertyType, &type,
                           &format, &count, &after, &data);
        out->assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return type == target;
      }
      WqDelay(10);
    }
    return false;
  }
  // Serves the client's PRIMARY selection (as STRING) until done holds.
  bool ServePrimaryUntil(const std::string& text, const std::function<bool(SSContext*)>& done) {
    for (int waited = 0; waited < 20000; waited += 10) {
      XEvent ev;
      while (XCheckTypedEvent(test_, SelectionRequest, &ev)) {
        const XSelectionRequestEvent& r = ev.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = None;
        if (r.target == XA_STRING) {
          XChangeProperty(test_, r.requestor, r.property, XA_STRING, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
          reply.xselection.property = r.property;
        }
        XSendEvent(test_, r.requestor, False, NoEventMask, &reply);
        XFlush(test_);
      }
      bool ok = false;
      InTask(run_, [&](SSContext* ctx) { ok = done(ctx); });
      if (ok) return true;
      WqDelay(10);
    }
    return false;
  }

  int ox_ = 0, oy_ = 0;
  int cx_[5] = {}, cy_[6] = {};
  Window client_ = 0;
};

TEST_F(TransferXTest, CopiedTextReachesAClientAndTheClientsTextPastesBack) {
  Open();
  // 1. Select A1:B2 with the pointer, copy with the copy key, ask as a client.
  SelectA1B2();
  gwtest::PressKey(test_, XK_c, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->docGlobals->clipState == 1; }));
  std::string text;
  ASSERT_TRUE(AskFor(XInternAtom(test_, "CLIPBOARD", False), XA_STRING, &text));
  EXPECT_EQ(text, "a\tb\nc\td");
  ASSERT_TRUE(AskFor(XInternAtom(test_, "CLIPBOARD", False),
                     XInternAtom(test_, "UTF8_STRING", False), &text));
  EXPECT_EQ(text, "a\tb\nc\td");

  // 2. Click D5 (the click offers D5 as the primary selection), let the
  // client take PRIMARY, paste it there with the middle button.
  MoveTo(3, 4);
  gwtest::Click(test_, 1);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.row == 4 && ctx->curWin->currentCell.column == 3;
  }));
  Settle(run_);
  XSetSelectionOwner(test_, XA_PRIMARY, client_, CurrentTime);
  XSync(test_, False);
  ASSERT_TRUE(WaitFor(run_, [](SSContext*) { return !hosttest::OfferedSelection(WqXA_PRIMARY); }));
  WqDelay(static_cast<int32_t>(DoubleMillisec) + 100);  // not a double click
  gwtest::Click(test_, 2);
  ASSERT_TRUE(
      ServePrimaryUntil("1\t2\n3\t4", [](SSContext* ctx) { return GetCell(ctx, 4, 5, 0) != 0; }));
  EXPECT_EQ(RangeValues("D5..E6"), "1,2;3,4");
  Settle(run_);
  const auto info = hosttest::HostWindowOf(window_);
  gwtest::WritePng(gwtest::Grab(test_, info->work, 0, 0, static_cast<unsigned>(info->workWidth),
                                static_cast<unsigned>(info->workHeight)),
                   gwtest::ShotPath("transfers_pasted"));

  // 3. The undo key empties them again.
  gwtest::PressKey(test_, XK_z, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return GetCell(ctx, 3, 4, 0) == 0; }));
  InTask(run_, [](SSContext* ctx) {
    for (int c = 3; c <= 4; ++c)
      for (int r = 4; r <= 5; ++r) EXPECT_EQ(GetCell(ctx, c, r, 0), 0u) << c << " " << r;
    EXPECT_NE(GetCell(ctx, 0, 0, 0), 0u) << "A1 stays";
  });
}

TEST_F(TransferXTest, TheExitClipboardServesAfterTheWindowAndItsTaskAreGone) {
  Open();
  SelectA1B2();
  gwtest::PressKey(test_, XK_c, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->docGlobals->clipState == 1; }));
  // The close key asks the quit procedure; should it ask about saving, the
  // answer is Discard.
  ASSERT_EQ(SSMoxInstall(), 0);
  hosttest::QueueDialogAnswer({{}, "no"});
  gwtest::PressKey(test_, XK_w, XK_Control_L);
  const int status = EndStatus(run_);
  hosttest::ClearDialogAnswers();
  ASSERT_EQ(status, 0) << "the close key ends the task";
  EXPECT_FALSE(hosttest::HostWindowOf(window_).has_value());
  std::string text;
  ASSERT_TRUE(AskFor(XInternAtom(test_, "CLIPBOARD", False), XA_STRING, &text));
  EXPECT_EQ(text, "a\tb\nc\td");
}

TEST_F(TransferXTest, APasteOfTheOwnCopyTilesItsTargetsOnceAndCopiedEditTextIsOneEntry) {
  Open();
  InTask(run_, [](SSContext* ctx) {
    const SSRange a1{0, 0, 0, 0, 0, 0};
    MarksKill(ctx);
    PutMark(ctx, &a1);
    CopyMarked(ctx, 0);
    int pasted = 0;
    ASSERT_EQ(XferPaste(ctx, "D1..D3,D2", 1, 0, 0, &pasted), 0);
    EXPECT_EQ(pasted, 1);
    for (int r = 0; r < 3; ++r) EXPECT_NE(GetCell(ctx, 3, r, 0), 0u) << r;
    EXPECT_EQ(GetCell(ctx, 3, 3, 0), 0u);
    EXPECT_EQ(ctx->docGlobals->undoKind, static_cast<int16_t>(SSUndoKind::kPasteCopy));

    // Text copied from the edit line goes into the current cell as one entry.
    const char* text = "typed";
    ctx->transfer.copiedEditText = static_cast<char*>(TaskAlloc(OwnerTask(ctx), 6));
    std::memcpy(ctx->transfer.copiedEditText, text, 6);
    ctx->curWin->currentCell = SSCoord{7, 5, 0};
    ASSERT_EQ(XferPaste(ctx, "", 1, 0, 0, &pasted), 0);
    ASSERT_NE(GetCell(ctx, 5, 7, 0), 0u);
    EXPECT_EQ(ctx->docGlobals->undoKind, static_cast<int16_t>(SSUndoKind::kEntry));
    ASSERT_NE(Undo(ctx), 0);
    EXPECT_EQ(GetCell(ctx, 5, 7, 0), 0u) << "undo takes the pasted entry back";
    EXPECT_NE(GetCell(ctx, 3, 0, 0), 0u) << "and nothing before it";
  });
}

}  // namespace
}  // namespace gridwork
