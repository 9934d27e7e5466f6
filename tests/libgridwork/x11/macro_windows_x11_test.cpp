// Window commands from macros in a live sheet window: up to four windows of
// one document with their titles, a host window that cannot be made, the
// macro window, a window's description, the zoom, the title and path, and
// a document saved with two windows opening with both.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/testing/x11_testing.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class MacroWindowsTest : public testing::MacroWindowTest {
 protected:
  // The task's host windows, in the order of its records.
  std::vector<int16_t> Windows() {
    std::vector<int16_t> ids;
    InTask(run_, [&](SSContext* ctx) {
      for (int i = 0; i < ctx->winCount; ++i) ids.push_back(ctx->windows[i].hostWindow);
    });
    return ids;
  }
  // The frame's WM_NAME as the server has it.
  std::string NameOf(int16_t window) {
    const auto info = hosttest::HostWindowOf(window);
    if (!info) return "<none>";
    WqSync();  // the host's title change reaches the server before the read
    char* name = nullptr;
    std::string text = "<unset>";
    if (XFetchName(test_, info->frame, &name) && name) text = name;
    if (name) XFree(name);
    return text;
  }
  // The top-level windows of the server that are frames of the task.
  size_t FramesOnServer() {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XSync(test_, False);
    if (!XQueryTree(test_, DefaultRootWindow(test_), &root, &parent, &children, &count)) return 0;
    size_t n = 0;
    for (int16_t id : hosttest::HostWindows()) {
      const auto info = hosttest::HostWindowOf(id);
      if (info && info->owner == run_.task &&
          std::find(children, children + count, info->frame) != children + count)
        ++n;
    }
    if (children) XFree(children);
    return n;
  }
  std::string ErrorText(int32_t code, std::initializer_list<MoxData> args, int32_t* status) {
    MoxData error = 0;
    *status = Call(code, args, &error);
    std::string text = *status != 0 && error != 0 ? WqStrFromArray(error, 0) : "";
    WqFreeData(error);
    return text;
  }
  // 1267 function 27 of the window (-1: no index given).
  MoxData Info(int index) {
    MoxData result = 0;
    const int32_t status = index < 0
                               ? Call(1267, {WqMakeIntData(27)}, &result)
                               : Call(1267, {WqMakeIntData(27), WqMakeIntData(index)}, &result);
    EXPECT_EQ(status, 0);
    return result;
  }
  static MoxData One(int32_t value) { return WqAddIntToArray(WqMakeArray(0), 0, value); }
};

TEST_F(MacroWindowsTest, FourWindowsTheirTitlesAndAFifthRefused) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  const std::string title = NameOf(window_);
  ASSERT_EQ(Call(1055, {}), 0);
  EXPECT_EQ(NameOf(window_), title + ":1");
  ASSERT_EQ(Call(1055, {}), 0);
  ASSERT_EQ(Call(1055, {}), 0);
  ASSERT_TRUE(Settle(run_));
  const std::vector<int16_t> ids = Windows();
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(FramesOnServer(), 4u);
  const Screen* screen = DefaultScreenOfDisplay(test_);
  gwtest::WritePng(gwtest::Grab(test_, DefaultRootWindow(test_), 0, 0,
                                static_cast<unsigned>(WidthOfScreen(screen)),
                                static_cast<unsigned>(HeightOfScreen(screen))),
                   gwtest::ShotPath("macro_four_windows"));
  int32_t status = 0;
  EXPECT_EQ(ErrorText(1055, {}, &status), "Too Many Windows");
  EXPECT_EQ(status, 4135);
  EXPECT_EQ(Windows(), ids);
  // The newest window is the active one, drawn like the first.
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->curWinIndex, 3);
    EXPECT_EQ(ctx->windows[3].numScrRows, ctx->windows[0].numScrRows);
    EXPECT_GT(ctx->windows[3].numScrCols, 0);
  });
}

TEST_F(MacroWindowsTest, AHostWindowThatCannotBeMadeLeavesTheWindowsAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  const std::string title = NameOf(window_);
  hosttest::FailNextWindowCreates(1, 25617);
  int32_t status = 0;
  ErrorText(1055, {}, &status);
  EXPECT_EQ(status, 25617);
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->winCount, 1);
    EXPECT_EQ(ctx->curWinIndex, 0);
    EXPECT_EQ(ctx->curWin, &ctx->windows[0]);
    EXPECT_EQ(ctx->curWin->editor, &ctx->windows[0].lineEditor);
  });
  EXPECT_EQ(NameOf(window_), title);
  // With two windows the failed third leaves the second current.
  ASSERT_EQ(Call(1055, {}), 0);
  hosttest::FailNextWindowCreates(1, 25617);
  ErrorText(1055, {}, &status);
  EXPECT_EQ(status, 25617);
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->winCount, 2);
    EXPECT_EQ(ctx->curWinIndex, 1);
    EXPECT_EQ(ctx->winInfoCount, 2);
  });
  EXPECT_EQ(FramesOnServer(), 2u);
}

TEST_F(MacroWindowsTest, TheMacroWindowAndAWindowsDescription) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  // The test's macro was not started from a window of the document.
  MoxData result = 0;
  ASSERT_EQ(Call(1260, {}, &result), 0);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(Call(1055, {}), 0);
  ASSERT_EQ(Call(1259, {WqMakeIntData(2)}, &result), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), 0);
  WqFreeData(result);
  ASSERT_EQ(Call(1260, {}, &result), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), 1);  // still the window just added
  WqFreeData(result);
  ASSERT_EQ(Call(1259, {WqMakeIntData(0)}, &result), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), -1);
  WqFreeData(result);
  ASSERT_EQ(Call(1260, {}, &result), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), 0);
  WqFreeData(result);
  // The command after it addresses the window it set, then the active one
  // is the macro window again.
  ASSERT_EQ(Call(1259, {WqMakeIntData(0)}, &result), 0);
  WqFreeData(result);
  ASSERT_EQ(Call(1126, {Texts({"C4"})}), 0);
  ASSERT_TRUE(Settle(run_));
  MoxData info = Info(0);
  ASSERT_EQ(WqArraySize(info), 5);
  EXPECT_EQ(std::string(WqStrFromArray(info, 0)), "A:");
  const MoxData corner = WqArrayElement(info, 1);
  EXPECT_EQ(WqIntFromArray(corner, 0), 0);
  EXPECT_EQ(WqIntFromArray(corner, 1), 0);
  EXPECT_EQ(WqIntFromArray(corner, 2), 0);
  const MoxData cursor = WqArrayElement(info, 2);
  EXPECT_EQ(WqIntFromArray(cursor, 0), 2);
  EXPECT_EQ(WqIntFromArray(cursor, 1), 3);
  const MoxData rows = WqArrayElement(info, 3);
  int32_t screenRows = 0;
  InTask(run_, [&](SSContext* ctx) { screenRows = ctx->windows[0].numScrRows; });
  ASSERT_EQ(WqArraySize(rows), screenRows);
  for (int i = 0; i < screenRows; ++i) EXPECT_EQ(WqIntFromArray(rows, i), i);
  EXPECT_EQ(WqIntFromArray(WqArrayElement(info, 4), 1), 1);
  WqFreeData(info);
  // Window 1 was added when the cursor was on A1.
  info = Info(1);
  EXPECT_EQ(WqIntFromArray(WqArrayElement(info, 2), 1), 0);
  WqFreeData(info);
  int32_t status = 0;
  EXPECT_EQ(ErrorText(1267, {WqMakeIntData(27), WqMakeIntData(5)}, &status),
            "Not a valid window number");
  EXPECT_EQ(status, 4135);
  ErrorText(1267, {WqMakeIntData(27), WqMakeIntData(-1)}, &status);
  EXPECT_EQ(status, 4135);
}

TEST_F(MacroWindowsTest, ZoomBoundsAndTheColumnsShown) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  auto zoom = [&] {
    MoxData r = 0;
    EXPECT_EQ(Call(1249, {}, &r), 0);
    const int32_t z = WqIntFromArray(r, 0);
    WqFreeData(r);
    return z;
  };
  auto columns = [&] {
    MoxData info = Info(-1);
    const int32_t n = WqArraySize(WqArrayElement(info, 4));
    WqFreeData(info);
    return n;
  };
  EXPECT_EQ(zoom(), 100);
  WorkArea(window_, "macro_zoom_100");
  const int32_t at100 = columns();
  for (int32_t ignored : {9, 501}) {
    ASSERT_EQ(Call(1248, {One(ignored)}), 0);
    EXPECT_EQ(zoom(), 100) << ignored;
  }
  for (int32_t kept : {10, 500}) {
    ASSERT_EQ(Call(1248, {One(kept)}), 0);
    EXPECT_EQ(zoom(), kept);
  }
  ASSERT_EQ(Call(1248, {One(200)}), 0);
  ASSERT_TRUE(Settle(run_));
  const int32_t at200 = columns();
  EXPECT_GE(at200 * 2, at100 - 2) << at100 << " " << at200;
  EXPECT_LE(at200 * 2, at100 + 2) << at100 << " " << at200;
  // The current zoom again asks for no repaint.
  ASSERT_EQ(Call(1248, {One(200)}), 0);
  InTask(run_, [](SSContext* ctx) {
    EXPECT_FALSE(TestFlag(ctx, ctxflag::kDisplayWanted));
    EXPECT_FALSE(WinFlag(ctx->curWin, SSWinFlag::kFullRepaint));
  });
  WorkArea(window_, "macro_zoom_200");
}

TEST_F(MacroWindowsTest, TitleOfAReadOnlyDocumentAndThePathAlone) {
  const std::string path = Example();
  run_ = Start({"-r", "-f", path});
  ASSERT_TRUE(run_.ready);
  window_ = WindowOf(run_);
  ASSERT_GT(window_, 0);
  ASSERT_TRUE(Settle(run_));
  ASSERT_EQ(Call(1304, {WqMakeStrData(-1, "Budget")}), 0);
  EXPECT_EQ(NameOf(window_), "(Read Only) Budget");
  MoxData title = 0;
  ASSERT_EQ(Call(1305, {}, &title), 0);
  EXPECT_EQ(std::string(WqStrFromDataPtr(title)), "Budget");
  WqFreeData(title);
  ASSERT_EQ(Call(1304, {0, WqMakeStrData(-1, "/tmp/elsewhere.ms")}), 0);
  EXPECT_EQ(NameOf(window_), "(Read Only) Budget");
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(std::string(ssDocText(ctx, textbuf::kFullPath)), "/tmp/elsewhere.ms");
  });
}

TEST_F(MacroWindowsTest, ADocumentSavedWithTwoWindowsOpensWithTwo) {
  const std::string path = Example();
  ASSERT_NO_FATAL_FAILURE(Open(path));
  ASSERT_EQ(Call(1126, {Texts({"B3"})}), 0);
  ASSERT_EQ(Call(1055, {}), 0);
  ASSERT_EQ(Call(1126, {Texts({"C5"})}), 0);
  ASSERT_EQ(SaveByCommand(run_), 0);
  EXPECT_EQ(ShutDown(run_), 0);
  ASSERT_NO_FATAL_FAILURE(Open(path));
  InTask(run_, [](SSContext* ctx) {
    ASSERT_EQ(ctx->winCount, 2);
    EXPECT_EQ(ctx->windows[0].currentCell.row, 2);
    EXPECT_EQ(ctx->windows[1].currentCell.row, 4);
    EXPECT_EQ(ctx->windows[1].currentCell.column, 2);
    EXPECT_GT(ctx->windows[1].hostWindow, 0);
  });
  EXPECT_EQ(FramesOnServer(), 2u);
}

}  // namespace
}  // namespace gridwork
