// A sheet window with the chart modules and the graphics inset installed,
// driven as a person drives it: cells under the pointer, drags in steps,
// the chart key and the rectangle dragged next, the chart's graphics
// document read back as its text, and the launcher serving the saved
// document to the project's Java client for a chart's image.
#pragma once

#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <string>

#include "host/shlib.h"
#include "host/testing/macro_testing.h"
#include "host/testing/shlib_testing.h"
#include "macros/mox_install.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/stroke_state.h"

namespace gridwork::testing {

class ChartWindowTest : public MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    savedDir_ = DezoMorvexDir;  // the host's own folder comes back after
    DezoMorvexDir = install.data();
    hosttest::SetShlibFolder(WQCHART_DIR);
    ASSERT_EQ(SSMoxInstall(), 0);
  }
  void TearDown() override {
    MacroWindowTest::TearDown();
    hosttest::SetShlibFolder("");
    DezoMorvexDir = savedDir_;
  }

  // The document in a window wide enough for a chart beside the cells.
  void OpenWide(const std::string& path) {
    ASSERT_NO_FATAL_FAILURE(Open(path));
    XMoveResizeWindow(test_, hosttest::HostWindowOf(window_)->frame, 0, 0, 1240, 800);
    XSync(test_, False);
    ASSERT_TRUE(WaitFor(
        run_, [&](SSContext*) { return hosttest::HostWindowOf(window_)->workWidth > 1100; }));
    ASSERT_TRUE(Settle(run_));
    Focus(window_);
    Window child = 0;
    XTranslateCoordinates(test_, hosttest::HostWindowOf(window_)->work, DefaultRootWindow(test_), 0,
                          0, &ox_, &oy_, &child);
  }

  SSRect At(int row, int column) {
    SSRect r{};
    InTask(run_, [&](SSContext* ctx) {
      const SSCoord c{row, static_cast<int16_t>(column), 0};
      SSCvtCellToScreenPos(ctx, &c, &r);
    });
    return r;
  }
  // Where the window shows the object, (-1, -1, 0, 0) when it does not.
  SSRect Shown(const char* name) {
    SSRect r{-1, -1, 0, 0};
    InTask(run_, [&](SSContext* ctx) {
      if (const SSWinObjEntry* e = ssWinObjEntry(ctx->curWin, name))
        r = SSRect{e->x, e->y, e->width, e->height};
    });
    return r;
  }
  void MoveTo(int x, int y) {
    gwtest::MovePointer(test_, ox_ + x, oy_ + y);
    XSync(test_, False);
  }
  // A press as after a pause (no double click), moves in steps, a release.
  void Drag(int x, int y, int x2, int y2) {
    MoveTo(x, y);
    ASSERT_TRUE(Settle(run_));
    InTask(run_, [](SSContext* ctx) { ctx->ui.drag.lastPressTime = 0; });
    gwtest::PressButton(test_, 1);
    for (int step = 1; step <= 4; ++step) MoveTo(x + (x2 - x) * step / 4, y + (y2 - y) * step / 4);
    gwtest::ReleaseButton(test_, 1);
    XSync(test_, False);
  }
  void DragCells(int row, int column, int row2, int column2) {
    const SSRect a = At(row, column), b = At(row2, column2);
    Drag(a.x + a.width / 2, a.y + a.height / 2, b.x + b.width / 2, b.y + b.height / 2);
  }
  void ClickAt(int x, int y) { Drag(x, y, x, y); }

  // The chart key over the selection, then the rectangle dragged between
  // the centres of two cells; waits until the object is complete.
  void DragOutChart(const char* name, int row, int column, int row2, int column2) {
    gwtest::PressKey(test_, XK_F11);
    ASSERT_TRUE(WaitFor(
        run_, [](SSContext* ctx) { return ctx->screen.strokeMode == strokemode::kNewObject; }));
    DragCells(row, column, row2, column2);
    ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
      const SSObject* o = GetNamedObj(ctx, name);
      return o != nullptr && (o->flags & objflag::kIncomplete) == 0 && o->childTaskId > 0;
    }));
  }

  int32_t ChartTask(const char* name) {
    int32_t task = -1;
    InTask(run_, [&](SSContext* ctx) {
      if (const SSObject* o = GetNamedObj(ctx, name)) task = o->childTaskId;
    });
    return task;
  }
  // The chart's graphics document as the engine writes it.
  std::string GraphicText(const char* name) {
    MoxData text = 0;
    std::string out;
    if (MoxCallByName("WRITE_GRAPHIC_FILE@", &text, 1, WqMakeIntData(ChartTask(name))) == 0 &&
        text != 0)
      out.assign(WqStrPtrFromDataPtr(text), static_cast<size_t>(WqDataLength(text)));
    WqFreeData(text);
    return out;
  }

  // The work area once the object's rectangle holds the colour (the inset
  // paints after the macro that made or changed it ends).
  gwtest::Shot Painted(const char* name, uint32_t colour, const std::string& shot) {
    gwtest::Shot s;
    for (int tries = 0; tries < 400; ++tries) {
      EXPECT_TRUE(Settle(run_));
      s = WorkArea(window_, shot);
      const SSRect r = Shown(name);
      if (r.width > 0 && s.count(r.x, r.y, r.width, r.height, colour) > 0) break;
      WqDelay(5);
    }
    return s;
  }

#ifdef GW_CLIENT_JAR
  // The launcher serves the document to the project's Java client, which
  // writes the named chart's image; the client's exit status.
  int ThroughClient(const std::string& document, const char* name, const std::string& png) {
    const std::string script = std::string(GW_SOURCE_DIR) + "/tests/tools/client_chart.sh";
    const std::string command = "'" + script + "' '" + GW_LAUNCHER + "' '" + GW_JAVA + "' '" +
                                GW_CLIENT_JAR + "' '" + document + "' '" + name + "' '" + png +
                                "' > '" + PathOf("client.out") + "' 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) ADD_FAILURE() << Read(PathOf("client.out"));
    return status;
  }
#endif

  int ox_ = 0, oy_ = 0;
  char* savedDir_ = nullptr;
};

}  // namespace gridwork::testing
