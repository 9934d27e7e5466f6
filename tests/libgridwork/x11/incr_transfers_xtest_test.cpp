// Selections larger than one X request between a sheet window and a plain X
// client, in pieces (INCR), through the server: 300,000 copied cells reach
// the client whole, and a client's megabyte of text pasted with the middle
// button becomes cells. The client is the test's own connection.
#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "display/column_widths.h"
#include "display/paint/painter_services.h"
#include "host/selection.h"
#include "host/testing/x11_testing.h"
#include "model/cell_store.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_flags.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

constexpr int kColumns = 10, kRows = 30000;  // 300,000 cells

std::string ColumnLetter(int c) { return std::string(1, static_cast<char>('A' + c)); }

class IncrTransferXTest : public testing::LoopTaskTest {
 protected:
  void TearDown() override {
    hosttest::SetIncrTimeout(0);
    if (client_ != 0) XDestroyWindow(test_, client_);
    LoopTaskTest::TearDown();
  }

  // Selects the whole columns 0..last by their headers and copies them; the
  // columns are narrowed first with the width key, so that all of them are
  // on the screen.
  void CopyColumns(int last) {
    for (int c = 0; c <= last; ++c) {
      for (int k = 0; k < 4; ++k) gwtest::PressKey(test_, XK_minus, XK_Control_L);
      ASSERT_TRUE(WaitFor(run_, [c](SSContext* ctx) { return GetColWidth(ctx, c) == 6; }));
      gwtest::PressKey(test_, XK_Right);
      ASSERT_TRUE(
          WaitFor(run_, [c](SSContext* ctx) { return ctx->curWin->currentCell.column == c + 1; }));
    }
    Settle(run_);
    MoveTo(0, -1);
    gwtest::PressButton(test_, 1);
    MoveTo(last, -1);
    gwtest::ReleaseButton(test_, 1);
    ASSERT_TRUE(WaitFor(run_, [last](SSContext* ctx) {
      SSRange r{};
      return GetMark(ctx, 0, 0, &r) == 0 && r.firstColumn == 0 && r.lastColumn == last &&
             r.firstRow == -1;
    }));
    gwtest::PressKey(test_, XK_c, XK_Control_L);
    ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->docGlobals->clipState == 1; }));
  }

  void OpenDocument(const std::string& cells) {
    ASSERT_NO_FATAL_FAILURE(Open(Write("incr.ms",
                                       "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                                       "Spreadsheet Dump Rev 4.41 Line Length 80\n" +
                                           cells + "*END SPREADSHEETS\n")));
    Focus(window_);
    Window child = 0;
    XTranslateCoordinates(test_, hosttest::HostWindowOf(window_)->work, DefaultRootWindow(test_), 0,
                          0, &ox_, &oy_, &child);
    client_ = XCreateSimpleWindow(test_, DefaultRootWindow(test_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(test_, client_, PropertyChangeMask);
  }

  // The middle of a cell, or of a column's header (row -1), on the screen.
  void MoveTo(int column, int row) {
    int x = 0, y = 0;
    InTask(run_, [&](SSContext* ctx) {
      x = ScrColX(ctx, column) + ScrColPixelWidth(ctx, column) / 2;
      y = row < 0 ? ctx->curWin->colHdrTop + 3
                  : ScrRowY(ctx, row) + ScrRowPixelHeight(ctx, row) / 2;
    });
    gwtest::MovePointer(test_, ox_ + x, oy_ + y);
    XSync(test_, False);
  }

  // Asks for the selection as the target and takes the answer, in pieces
  // when it comes so, letting the sheet run meanwhile. Pieces counts the
  // pieces (0: the answer came whole). The sheet builds the whole text
  // before its first answer, which under the sanitizers on a busy machine
  // takes a minute for 300,000 cells: the wait gives up only after a long
  // silence, as a hung peer is what it is there to catch.
  bool AskFor(Atom selection, Atom target, std::string* out, int* pieces) {
    const Atom property = XInternAtom(test_, "TEST_TRANSFER", False);
    const Atom incr = XInternAtom(test_, "INCR", False);
    out->clear();
    *pieces = 0;
    XConvertSelection(test_, selection, target, property, client_, CurrentTime);
    XFlush(test_);
    bool incremental = false;
    auto last = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - last < std::chrono::seconds(300)) {
      XEvent ev;
      if (!incremental && XCheckTypedWindowEvent(test_, client_, SelectionNotify, &ev)) {
        if (ev.xselection.property == None) return false;
        Atom type = 0;
        if (!Take(property, &type, out)) return false;
        if (type != incr) return type == target;
        incremental = true;  // the deletion above asked for the first piece
        out->clear();
        last = std::chrono::steady_clock::now();
        continue;
      }
      if (incremental && XCheckTypedWindowEvent(test_, client_, PropertyNotify, &ev)) {
        if (ev.xproperty.atom != property || ev.xproperty.state != PropertyNewValue) continue;
        Atom type = 0;
        std::string piece;
        // A change heard before the answer (INCR put there) finds nothing now.
        if (!Take(property, &type, &piece) || type == None) continue;
        if (piece.empty()) return type == target;
        *out += piece;
        ++*pieces;
        last = std::chrono::steady_clock::now();
        continue;
      }
      WqDelay(5);
    }
    return false;
  }
  bool Take(Atom property, Atom* type, std::string* out) {
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(test_, client_, property, 0, 0x7fffffff, True, AnyPropertyType, type,
                           &format, &count, &after, &data) != Success)
      return false;
    out->assign(reinterpret_cast<const char*>(data), count * static_cast<size_t>(format / 8));
    if (data) XFree(data);
    return true;
  }

  // Serves the client's PRIMARY selection as UTF8_STRING in pieces of
  // `piece` bytes until done holds; the number of pieces put.
  // With stopAfter the client falls silent after so many pieces.
  int ServePrimaryInPieces(const std::string& text, size_t piece,
                           const std::function<bool(SSContext*)>& done, int stopAfter = -1) {
    const Atom utf8 = XInternAtom(test_, "UTF8_STRING", False);
    const Atom incr = XInternAtom(test_, "INCR", False);
    Window requestor = 0;
    Atom property = 0;
    size_t sent = 0;
    int pieces = 0;
    bool finished = false;
    for (int waited = 0; waited < 20000; waited += 5) {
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
        if (r.target == utf8) {
          requestor = r.requestor;
          property = r.property;
          sent = 0;
          XSelectInput(test_, requestor, PropertyChangeMask);
          const long length = static_cast<long>(text.size());
          XChangeProperty(test_, requestor, property, incr, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(&length), 1);
          reply.xselection.property = property;
        }
        XSendEvent(test_, r.requestor, False, NoEventMask, &reply);
        XFlush(test_);
      }
      while (requestor != 0 && !finished && pieces != stopAfter &&
             XCheckTypedWindowEvent(test_, requestor, PropertyNotify, &ev)) {
        if (ev.xproperty.atom != property || ev.xproperty.state != PropertyDelete) continue;
        const size_t n = std::min(piece, text.size() - sent);
        XChangeProperty(test_, requestor, property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data() + sent),
                        static_cast<int>(n));
        XFlush(test_);
        sent += n;
        if (n == 0) {
          finished = true;
          XSelectInput(test_, requestor, NoEventMask);
        } else {
          ++pieces;
        }
      }
      bool ok = false;
      InTask(run_, [&](SSContext* ctx) { ok = done(ctx); });
      if (ok) return pieces;
      WqDelay(5);
    }
    return -1;
  }

  Window client_ = 0;
  int ox_ = 0, oy_ = 0;
};

TEST_F(IncrTransferXTest, ThreeHundredThousandCopiedCellsReachAClientWhole) {
  std::string cells, expected;
  cells.reserve(kColumns * kRows * 24);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const std::string v = std::to_string(r * kColumns + c + 1);
      cells += "(DN||) A!" + ColumnLetter(c) + std::to_string(r + 1) + ": " + v + "\n";
      expected += (c > 0 ? "\t" : "") + v;
    }
    if (r + 1 < kRows) expected += '\n';
  }
  ASSERT_NO_FATAL_FAILURE(OpenDocument(cells));
  ASSERT_NO_FATAL_FAILURE(CopyColumns(kColumns - 1));  // A to J
  std::string text;
  int pieces = 0;
  ASSERT_TRUE(AskFor(XInternAtom(test_, "CLIPBOARD", False),
                     XInternAtom(test_, "UTF8_STRING", False), &text, &pieces));
  EXPECT_GT(expected.size(), 1u << 20);
  EXPECT_GT(pieces, 1);  // more than one request holds
  EXPECT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
  ASSERT_TRUE(AskFor(XInternAtom(test_, "CLIPBOARD", False), XA_STRING, &text, &pieces));
  EXPECT_TRUE(text == expected);
}

TEST_F(IncrTransferXTest, AMegabyteOfAClientsTextPastesAsCells) {
  ASSERT_NO_FATAL_FAILURE(OpenDocument("(DN||) A!A1: 1\n"));
  std::string text;
  constexpr int kLines = 25000, kFields = 8;
  for (int l = 0; l < kLines; ++l) {
    for (int f = 0; f < kFields; ++f) text += (f > 0 ? "\t" : "") + std::to_string(l * 100 + f);
    text += '\n';
  }
  ASSERT_GT(text.size(), 1u << 20);
  // Take PRIMARY from the sheet (a click offered A1), then paste at A1.
  MoveTo(0, 0);
  gwtest::Click(test_, 1);
  Settle(run_);
  XSetSelectionOwner(test_, XA_PRIMARY, client_, CurrentTime);
  XSync(test_, False);
  ASSERT_TRUE(WaitFor(run_, [](SSContext*) { return !hosttest::OfferedSelection(WqXA_PRIMARY); }));
  WqDelay(static_cast<int32_t>(DoubleMillisec) + 100);  // not a double click
  gwtest::Click(test_, 2);
  const int pieces = ServePrimaryInPieces(text, 64 * 1024, [](SSContext* ctx) {
    return GetCell(ctx, kFields - 1, kLines - 1, 0) != 0;
  });
  EXPECT_GT(pieces, 10);
  InTask(run_, [&](SSContext* ctx) {
    for (int l : {0, 1, kLines / 2, kLines - 1})
      for (int f : {0, kFields - 1}) {
        const uint32_t id = GetCell(ctx, f, l, 0);
        ASSERT_NE(id, 0u) << l << " " << f;
        EXPECT_EQ(CellPtr(ctx, id)->value, l * 100 + f);
      }
    EXPECT_EQ(GetCell(ctx, kFields, 0, 0), 0u);
    EXPECT_EQ(GetCell(ctx, 0, kLines, 0), 0u);
  });
  Settle(run_);
  WorkArea(window_, "incr_pasted");
}

TEST_F(IncrTransferXTest, ALargeSelectionOfOneSheetPastesIntoAnotherOfTheProcess) {
  // Both ends in this process: the answer and the fetch share the event reader.
  std::string cells;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < 3; ++c)
      cells += "(DN||) A!" + ColumnLetter(c) + std::to_string(r + 1) + ": " +
               std::to_string(r * 3 + c + 1) + "\n";
  ASSERT_NO_FATAL_FAILURE(OpenDocument(cells));
  ASSERT_NO_FATAL_FAILURE(CopyColumns(2));  // the selection offers PRIMARY too
  ASSERT_TRUE(hosttest::OfferedSelection(WqXA_PRIMARY).has_value());
  const Run second = Start({"-f", Write("second.ms",
                                        "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                                        "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                                        "*END SPREADSHEETS\n")});
  ASSERT_TRUE(second.ready);
  const int16_t window = WindowOf(second);
  ASSERT_GT(window, 0);
  Settle(second);
  // The middle button alone: a left click would take PRIMARY for the second sheet.
  int x = 0, y = 0;
  InTask(second, [&](SSContext* ctx) {
    x = ScrColX(ctx, 0) + 5;
    y = ScrRowY(ctx, 0) + 5;
  });
  Window child = 0;
  int ox = 0, oy = 0;
  XTranslateCoordinates(test_, hosttest::HostWindowOf(window)->work, DefaultRootWindow(test_), 0, 0,
                        &ox, &oy, &child);
  gwtest::MovePointer(test_, ox + x, oy + y);
  gwtest::Click(test_, 2);
  // 90,000 entries take their time under the sanitizers: up to a minute.
  bool pasted = false;
  for (int i = 0; i < 12 && !pasted; ++i)
    pasted = WaitFor(second, [](SSContext* ctx) { return GetCell(ctx, 2, kRows - 1, 0) != 0; });
  ASSERT_TRUE(pasted);
  InTask(second, [](SSContext* ctx) {
    EXPECT_EQ(CellPtr(ctx, GetCell(ctx, 0, 0, 0))->value, 1.0);
    EXPECT_EQ(CellPtr(ctx, GetCell(ctx, 2, kRows - 1, 0))->value, kRows * 3.0);
  });
  EXPECT_EQ(hosttest::IncrTransfersGoing(), 0u);
}

TEST_F(IncrTransferXTest, ATransferWhosePeerFallsSilentEndsAfterTheTimeOut) {
  hosttest::SetIncrTimeout(500);
  std::string cells;
  for (int r = 0; r < 12000; ++r)
    for (int c = 0; c < 3; ++c)
      cells += "(DN||) A!" + ColumnLetter(c) + std::to_string(r + 1) + ": " +
               std::to_string(10000000 + r * 3 + c) + "\n";
  ASSERT_NO_FATAL_FAILURE(OpenDocument(cells));
  ASSERT_NO_FATAL_FAILURE(CopyColumns(2));
  // Going out: the client takes INCR and never deletes it.
  const Atom property = XInternAtom(test_, "TEST_TRANSFER", False);
  XConvertSelection(test_, XInternAtom(test_, "CLIPBOARD", False),
                    XInternAtom(test_, "UTF8_STRING", False), property, client_, CurrentTime);
  XFlush(test_);
  ASSERT_TRUE(WaitFor(run_, [](SSContext*) { return hosttest::IncrTransfersGoing() == 1; }));
  ASSERT_TRUE(WaitFor(run_, [](SSContext*) { return hosttest::IncrTransfersGoing() == 0; }));

  // Coming in: the client owns PRIMARY and stops after its first piece; the
  // paste gives up, and the sheet answers its keys again.
  MoveTo(4, 0);
  gwtest::Click(test_, 1);
  Settle(run_);
  XSetSelectionOwner(test_, XA_PRIMARY, client_, CurrentTime);
  XSync(test_, False);
  ASSERT_TRUE(WaitFor(run_, [](SSContext*) { return !hosttest::OfferedSelection(WqXA_PRIMARY); }));
  WqDelay(static_cast<int32_t>(DoubleMillisec) + 100);
  gwtest::Click(test_, 2);
  gwtest::PressKey(test_, XK_Right);  // read once the paste gave up
  std::string text;
  for (int l = 0; l < 20000; ++l) text += "1\t2\t3\n";
  // The client falls silent after its first piece (or, on a slow machine,
  // before it: then the answer itself came too late).
  const int pieces = ServePrimaryInPieces(
      text, 4096, [](SSContext* ctx) { return ctx->curWin->currentCell.column == 5; }, 1);
  EXPECT_GE(pieces, 0);
  EXPECT_LE(pieces, 1);
  InTask(run_, [](SSContext* ctx) { EXPECT_EQ(GetCell(ctx, 4, 0, 0), 0u); });  // nothing pasted
}

}  // namespace
}  // namespace gridwork
