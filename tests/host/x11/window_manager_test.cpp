// The host's sheet windows over the fixture's X server: a window as
// TmCreate makes it, its geometry and titles, the messages its scroll bars,
// frame and work window send to the owning task, push buttons whose
// callbacks run in that task, and what goes when a window or its task ends.
// Input goes through XTest.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "host/tasks.h"
#include "host/testing/tasks_testing.h"
#include "host/testing/x11_testing.h"
#include "host/widgets.h"
#include "host/x11.h"

namespace {

// Drives the host's windows from outside, over a second X connection (test_), while the test's own
// thread is the task that owns them. Create makes a window. Input sent through test_ reaches the
// server, then the host's connection, which turns it into messages that Next or Drain take from
// this task's queue. The hosttest functions show the host's side of the result. As two clients are
// involved, what the host drew or changed has to be synced before test_ reads it. TearDown ends
// the windows still left and expects that no test caused an X error.
class HostWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    ASSERT_NE(WqHostStart("host-window-test"), 0);
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    // Cleared last, so that errors from starting up don't count against the test in TearDown.
    hosttest::ClearXErrors();
  }
  void TearDown() override {
    for (int16_t id : hosttest::HostWindows()) TmTerm(id);
    // The requests sent by TmTerm have to reach the server before the count below is read, or
    // their errors would be missed.
    WqSync();
    EXPECT_EQ(hosttest::XErrors(), 0u);
    // TearDown also runs when an ASSERT in SetUp has failed, so the display may be null here.
    if (test_) XCloseDisplay(test_);
  }

  // Sizes are in mils and must fit in 16 bits. EXPECT is used because ASSERT can't return from a
  // function with a value; after a failed create the caller may get 0, so tests check the id or
  // the window's info.
  int16_t Create(int widthMils, int heightMils, const char* title = "doc.ms") {
    TmWinDesc desc{};
    desc.flags = TM_DESC_BASE | TM_DESC_CREATE;
    desc.x = 500;
    desc.y = 400;
    desc.width = static_cast<int16_t>(widthMils);
    desc.height = static_cast<int16_t>(heightMils);
    desc.title = title;
    desc.iconTitle = "doc";
    // A thumb of 32767 fills its bar: the whole document is in view.
    desc.hThumbSize = desc.vThumbSize = 32767;
    int16_t id = 0;
    int32_t scratch = 0;
    EXPECT_EQ(TmCreate(&id, &scratch, &desc), 0);
    return id;
  }

  // The next message of the given type for this task within rounds x 20 ms.
  bool Next(int32_t wanted, std::string* body, int rounds = 1000) {
    // Rounds count calls, not time: a message of another type uses one up without waiting its full
    // 20 ms. Such messages are absorbed and lost, so a test must ask for its messages in the order
    // they arrive. The default waits about 20 seconds at most.
    for (int i = 0; i < rounds; ++i) {
      void* data = nullptr;
      int32_t length = 0, type = 0;
      if (WqTimedGetMessage(20, &data, &length, &type, nullptr, nullptr) != 0) continue;
      if (type == wanted) {
        // Copied out before the message is absorbed, so the body doesn't depend on the host's
        // buffer afterwards.
        body->assign(static_cast<const char*>(data), static_cast<size_t>(length));
        WqMessageAbsorbed();
        return true;
      }
      WqMessageAbsorbed();
    }
    return false;
  }

  // Takes every queued message; the host's own (button callbacks) run
  // inside the wait.
  void Drain() {
    while (WqTimedGetMessage(0, nullptr, nullptr, nullptr, nullptr, nullptr) == 0)
      WqMessageAbsorbed();
  }

  void ClickAt(Window w, int x, int y) {
    int rx = 0, ry = 0;
    Window child;
    // The pointer is moved in root coordinates. For a window whose origin is at 100,50 on the
    // root, a click at 5,5 goes to 105,55. The server gives it to whatever window is on top there.
    XTranslateCoordinates(test_, w, DefaultRootWindow(test_), x, y, &rx, &ry, &child);
    gwtest::MovePointer(test_, rx, ry);
    gwtest::Click(test_, 1);
  }

  Display* test_ = nullptr;
};

TEST_F(HostWindowTest, CreatedWindowHasItsSizeTitleAndParts) {
  const int16_t id = Create(5000, 3000);
  ASSERT_GT(id, 0);
  // TmCreate waits a while for the map; on a busy machine the frame's
  // MapNotify can come later than that.
  auto info = hosttest::HostWindowOf(id);
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       info && !info->mapped && std::chrono::steady_clock::now() < end;
       info = hosttest::HostWindowOf(id))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop also ends when the window has gone, so info is checked before it is used.
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->mapped);
  EXPECT_EQ(info->owner, DezoMyPid());
  EXPECT_EQ(XWinFromATMWin(id), info->work);
  ASSERT_NE(WidgetOfWindow(id), nullptr);
  EXPECT_EQ(WidgetOfWindow(id)->window, info->work);
  EXPECT_EQ(WqATMWinFromXWin(info->work), id);
  // The work window is the description's size in pixels.
  TmDcharRec rec{};
  TmDchar(nullptr, nullptr, nullptr, nullptr, &rec, -1);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, info->work, &a));
  // Multiplying first keeps the integer division exact enough: with 100 pixels to 1000 mils, 5000
  // mils make 500 pixels.
  EXPECT_EQ(a.width, 5000 * rec.xPixels / rec.xMils);
  EXPECT_EQ(a.height, 3000 * rec.yPixels / rec.yMils);
  char* name = nullptr;
  ASSERT_TRUE(XFetchName(test_, info->frame, &name));
  EXPECT_STREQ(name, "doc.ms");
  XFree(name);
  int16_t x, y, w, h;
  int32_t hv, vv;
  ASSERT_EQ(TmInq(id, &x, &y, &w, &h, &hv, &vv, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(w, 5000);
  EXPECT_EQ(h, 3000);
  EXPECT_EQ(TmNewTitle(id, "other.ms:2", "other:2"), 0);
  // The host's connection is another client: its change is the server's only
  // once the host has synced.
  WqSync();
  ASSERT_TRUE(XFetchName(test_, info->frame, &name));
  EXPECT_STREQ(name, "other.ms:2");
  XFree(name);
  EXPECT_EQ(TmTerm(id), 0);
  // Once ended, the id leads nowhere: both lookups come back empty, and ending it again answers
  // -1.
  EXPECT_FALSE(hosttest::HostWindowOf(id));
  EXPECT_EQ(XWinFromATMWin(id), 0u);
  EXPECT_EQ(TmTerm(id), -1);
}

TEST_F(HostWindowTest, ScrollBarClicksAndDragsReachTheTask) {
  const int16_t id = Create(4000, 3000);
  auto info = hosttest::HostWindowOf(id);
  ASSERT_TRUE(info);
  // Half the document shown, thumb at the top.
  TmWinDesc desc{};
  // Fills in the present position and size, so that TmModify is given the geometry the window
  // already has.
  TmInq(id, &desc.x, &desc.y, &desc.width, &desc.height, nullptr, nullptr, nullptr, nullptr,
        nullptr);
  desc.vThumbValue = 0, desc.vThumbSize = 16000, desc.hThumbValue = 0, desc.hThumbSize = 32767;
  ASSERT_EQ(TmModify(WidgetOfWindow(id), &desc, 0), 0);
  std::string body;
  struct Case {
    Window bar;
    int x, y;
    int32_t h, v;
  };
  const int len = info->workHeight;
  // Positions are relative to the bar. Four pixels from either end hits an arrow; 24 from the
  // lower end hits the trough below the thumb, which pages. The work window's height serves as the
  // vertical bar's length.
  const Case cases[] = {
      {info->vbar, 8, len - 4, 0, TM_SCROLL_STEP_FORWARD},
      {info->vbar, 8, 4, 0, TM_SCROLL_STEP_BACK},
      {info->vbar, 8, len - 24, 0, TM_SCROLL_PAGE_FORWARD},
      {info->hbar, 4, 8, TM_SCROLL_STEP_BACK, 0},
  };
  for (const Case& c : cases) {
    ClickAt(c.bar, c.x, c.y);
    ASSERT_TRUE(Next(WQ_MSG_SCROLL, &body)) << c.x << "," << c.y;
    TmScrollMessage m;
    ASSERT_EQ(body.size(), sizeof m);
    std::memcpy(&m, body.data(), sizeof m);
    // A click on one bar leaves the other bar's reason at 0.
    EXPECT_EQ(m.hReason, c.h);
    EXPECT_EQ(m.vReason, c.v);
    EXPECT_EQ(m.hostWindow, id);
  }
  // Dragging the thumb down moves its value, which TmInq reports.
  int rx, ry;
  Window child;
  // With the value at 0 the thumb stands at the top, so y 24 is past the arrow and on the thumb.
  XTranslateCoordinates(test_, info->vbar, DefaultRootWindow(test_), 8, 24, &rx, &ry, &child);
  gwtest::MovePointer(test_, rx, ry);
  gwtest::PressButton(test_, 1);
  gwtest::MovePointer(test_, rx, ry + 60);
  gwtest::ReleaseButton(test_, 1);
  ASSERT_TRUE(Next(WQ_MSG_SCROLL, &body));
  TmScrollMessage m;
  std::memcpy(&m, body.data(), sizeof m);
  EXPECT_EQ(m.vReason, TM_SCROLL_THUMB);
  int32_t vv = 0;
  TmInq(id, nullptr, nullptr, nullptr, nullptr, nullptr, &vv, nullptr, nullptr, nullptr);
  EXPECT_GT(vv, 0);
  // Nothing is asserted on the picture; it is written out to be looked at. The added margins take
  // in the parts of the frame outside the work window.
  gwtest::Shot shot =
      gwtest::Grab(test_, info->frame, 0, 0, static_cast<unsigned>(info->workWidth + 16),
                   static_cast<unsigned>(info->workHeight + 36));
  gwtest::WritePng(shot, gwtest::ShotPath("host_window_scrolled"));
}

TEST_F(HostWindowTest, ResizingTheFrameSendsSystemEventWithTheNewSize) {
  const int16_t id = Create(4000, 3000);
  auto info = hosttest::HostWindowOf(id);
  ASSERT_TRUE(info);
  XResizeWindow(test_, info->frame, 500, 400);
  // Makes sure the server has handled the resize before the wait for the host's message starts.
  XSync(test_, False);
  std::string body;
  ASSERT_TRUE(Next(WQ_MSG_SYSTEM_EVENT, &body));
  TmSystemEvent s;
  ASSERT_EQ(body.size(), sizeof s);
  std::memcpy(&s, body.data(), sizeof s);
  EXPECT_EQ(s.kind, WQ_SYSEV_RESIZED);
  EXPECT_EQ(s.hostWindow, id);
  // The earlier info holds the size from before the resize, so it is fetched again.
  info = hosttest::HostWindowOf(id);
  // The vertical bar takes its width from the frame's 500 pixels; the horizontal bar and the
  // status line both come off the 400.
  EXPECT_EQ(info->workWidth, 500 - TM_SCROLLBAR_WIDTH);
  EXPECT_EQ(info->workHeight, 400 - TM_SCROLLBAR_WIDTH - TM_STATUS_HEIGHT);
  TmDcharRec rec{};
  TmDchar(nullptr, nullptr, nullptr, nullptr, &rec, -1);
  int16_t w = 0, h = 0;
  TmInq(id, nullptr, nullptr, &w, &h, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The mils reported must turn back into the very same pixels, although the division truncates.
  // With 75 pixels to 1000 mils, 100 pixels are 1333.3 mils: 1333 would give 99 again, and only
  // 1334 gives 100.
  EXPECT_EQ(w * rec.xPixels / rec.xMils, info->workWidth);
  EXPECT_EQ(h * rec.yPixels / rec.yMils, info->workHeight);
}

TEST_F(HostWindowTest, WorkWindowEventsArriveAsXEventMessages) {
  const int16_t id = Create(4000, 3000);
  auto info = hosttest::HostWindowOf(id);
  ClickAt(info->work, 30, 40);
  std::string body;
  XEvent ev{};
  // Moving the pointer into the window can queue other events ahead of the press, so those are
  // passed over. Each body is a whole XEvent.
  do {
    ASSERT_TRUE(Next(WQ_MSG_X_EVENT, &body));
    ASSERT_EQ(body.size(), sizeof(XEvent));
    std::memcpy(&ev, body.data(), sizeof ev);
  } while (ev.type != ButtonPress);
  EXPECT_EQ(ev.xbutton.window, info->work);
  EXPECT_EQ(ev.xbutton.x, 30);
  EXPECT_EQ(ev.xbutton.y, 40);
  // The host's global already holds the press's time when the message is read. Time is an unsigned
  // long, hence the cut to 32 bits.
  EXPECT_EQ(TimeOfButtonPress, static_cast<uint32_t>(ev.xbutton.time));
}

// Globals, because the callback is a plain function that can't reach the test object.
int gPressed = 0;
TaskId gPressedIn = 0;
// The task argument is just the value stored in the callback record, 77 here, and not the running
// task. Where the callback really runs is taken from DezoMyPid.
void Pressed(WqWidget, TaskId task) {
  ++gPressed;
  gPressedIn = DezoMyPid();
  EXPECT_EQ(task, 77);
}

TEST_F(HostWindowTest, PushButtonCallbackRunsInTheOwningTask) {
  const int16_t id = Create(4000, 3000);
  WqWidget strip = CrtWidget(WQ_WIDGET_PLATES, WidgetOfWindow(id), "");
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->flags & WQ_WIDGET_HAS_WINDOW);
  WqMapWindow(Dpy, strip->window);
  WqCallbackRec cb{&Pressed, 77};
  // Values travel as integers, so the callback record goes in by address. The width of 10 is
  // deliberately too small: with WQN_RECOMPUTE_SIZE set, the label decides. The count passed below
  // must match this array.
  const WqArg args[] = {{WQN_X, 20},
                        {WQN_Y, 4},
                        {WQN_WIDTH, 10},
                        {WQN_HEIGHT, 22},
                        {WQN_ACTIVATE_CALLBACK, reinterpret_cast<intptr_t>(&cb)},
                        {WQN_RECOMPUTE_SIZE, 1},
                        {WQN_SET, 1}};
  WqWidget b = WQmCreatePushButtonGadget(strip, "Sheet A", args, 7);
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->width, 10);  // as wide as its label
  EXPECT_EQ(WqWidgetChild(strip, 0), b);
  EXPECT_EQ(WqWidgetChild(strip, 1), nullptr);
  // Starts at a value the button can't hold, so a get that writes nothing is noticed. For a get,
  // the argument's value is the address to write to.
  intptr_t set = -1;
  const WqArg get[] = {{WQN_SET, reinterpret_cast<intptr_t>(&set)}};
  WqXtGetValues(b, get, 1);
  EXPECT_EQ(set, 1);
  PaintWidget(b);
  gPressed = 0;
  ClickAt(b->window, 5, 5);
  // Once the reader has routed the click its callback is queued; it runs
  // inside the next wait.
  ASSERT_TRUE(hosttest::SyncXEvents());
  Drain();
  EXPECT_EQ(gPressed, 1);
  EXPECT_EQ(gPressedIn, DezoMyPid());
  // An insensitive button ignores the click, so the count below stays at 1.
  WqXtSetSensitive(b, 0);
  ClickAt(b->window, 5, 5);
  ASSERT_TRUE(hosttest::SyncXEvents());
  Drain();
  EXPECT_EQ(gPressed, 1);
  const size_t before = hosttest::LiveWidgets();
  WqXtDestroyWidget(strip);
  // Destroying the strip takes its button along: two widgets fewer.
  EXPECT_EQ(hosttest::LiveWidgets(), before - 2);
}

TEST_F(HostWindowTest, TaskEndTakesItsWindowsWidgetsAndPlainWindows) {
  // Static, so that the task's lambda can set it without a capture; only a lambda without captures
  // converts to a plain function pointer.
  static int16_t made = 0;
  const size_t owned = hosttest::OwnedXWindows();
  const size_t widgets = hosttest::LiveWidgets();
  const TaskId t = WqStartTask(
      "window-owner",
      [](int, char**) {
        TmWinDesc desc{};
        desc.width = 3000, desc.height = 2000, desc.title = "owned";
        int16_t id = 0;
        TmCreate(&id, nullptr, &desc);
        made = id;
        // Neither this plain window nor the widget after it is freed by the task, so only the
        // task's end can bring the counts back.
        WqCrtSimpleWindow(Dpy, XWinFromATMWin(id), 0, 0, 50, 20, 0, 0, TeskPixels[0]);
        CrtWidget(WQ_WIDGET_PLATES, WidgetOfWindow(id), "");
      },
      0, nullptr, 0);
  ASSERT_NE(t, 0);
  ASSERT_TRUE(hosttest::WaitTaskEnded(t, 10000));
  // Shows that a window did exist; otherwise the checks below would pass without testing anything.
  EXPECT_GT(made, 0);
  EXPECT_FALSE(hosttest::HostWindowOf(made));
  EXPECT_EQ(hosttest::OwnedXWindows(), owned);
  EXPECT_EQ(hosttest::LiveWidgets(), widgets);
}

TEST_F(HostWindowTest, TheHourglassCoversTheTasksWindowsUntilItWaits) {
  const int16_t id = Create(4000, 3000);
  ASSERT_GT(id, 0);
  const auto info = hosttest::HostWindowOf(id);
  const Cursor cross = ZXmBindCursor("cross hair"), watch = ZXmGetCursor(1);
  // Only the work window gets a cursor of its own. The frame has none, which is why it must go
  // back to 0 after the wait.
  WQDefineDefaultCursor(info->work, cross);
  XmPutHourglass();
  EXPECT_EQ(hosttest::ShownCursor(info->work), watch);
  EXPECT_EQ(hosttest::ShownCursor(info->frame), watch);
  // A look at the queue is no wait; a wait with a timeout is.
  WqTimedGetMessage(0, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(hosttest::ShownCursor(info->work), watch);
  // Empties the queue, so that the next call has to wait instead of finding a message at once.
  Drain();
  WqTimedGetMessage(1, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(hosttest::ShownCursor(info->work), cross);
  EXPECT_EQ(hosttest::ShownCursor(info->frame), 0u);
  // A pointer set while busy stays after the wait.
  XmPutHourglass();
  const Cursor plus = ZXmGetCursor(3);
  WQDefineDefaultCursor(info->work, plus);
  WqTimedGetMessage(1, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(hosttest::ShownCursor(info->work), plus);
  EXPECT_EQ(hosttest::ShownCursor(info->frame), 0u);
}

TEST_F(HostWindowTest, PixelsCursorsAndPatterns) {
  // Inks run from 0 to 255: no cyan with full magenta and yellow is pure red. Full black and no
  // ink at all give the screen's own two pixels.
  EXPECT_EQ(WqPixelFromCMYK(0, 255, 255, 0, 255), 0xff0000ul);
  EXPECT_EQ(WqPixelFromCMYK(0, 0, 0, 255, 255), TeskPixels[1]);
  EXPECT_EQ(WqPixelFromCMYK(0, 0, 0, 0, 255), TeskPixels[0]);
  unsigned long out = 0;
  // 10, 20 and 30 are 0a, 14 and 1e in hex; the pixel comes back both as the result and through
  // out.
  EXPECT_EQ(WqGetRealPixel(0, 10, 20, 30, 0, 255, &out), 0x0a141eul);
  EXPECT_EQ(out, 0x0a141eul);
  const Cursor lr = ZXmBindCursor("left right ");
  EXPECT_NE(lr, 0u);
  // The trailing blank doesn't matter: both spellings give one cursor. That is why a single free
  // below lowers the count by one, though it was bound twice.
  EXPECT_EQ(ZXmBindCursor("left right"), lr);
  EXPECT_NE(ZXmBindCursor("top left"), lr);
  EXPECT_EQ(ZXmBindCursor("no such cursor"), 0u);
  const size_t bound = hosttest::BoundCursors();
  WqFreeCursor(lr);
  EXPECT_EQ(hosttest::BoundCursors(), bound - 1);
  // Set to 1 beforehand, so the 0 checked below must have been written by the call: the caller
  // doesn't own the pixmap.
  int32_t w = 0, h = 0, mustFree = 1;
  EXPECT_EQ(WqGetPatDimensions(2, 5, &w, &h), 1);
  EXPECT_EQ(w, 16);
  EXPECT_NE(GetPixmapFromAttrs(2, 5, &mustFree), 0u);
  EXPECT_EQ(mustFree, 0);
  EXPECT_EQ(GetPixmapFromAttrs(2, 0, &mustFree), 0u);
  // Greys in thousandths: 0 and 1000 are patterns too, each level its own.
  const Pixmap none = GetPixmapFromAttrs(5, 0, &mustFree);
  const Pixmap half = GetPixmapFromAttrs(5, 500, &mustFree);
  EXPECT_NE(none, 0u);
  EXPECT_NE(half, 0u);
  EXPECT_NE(none, half);
  // Asking for the same level again returns the same pixmap, not a new one.
  EXPECT_EQ(GetPixmapFromAttrs(5, 500, &mustFree), half);
  EXPECT_EQ(WqGetPatDimensions(5, 875, &w, &h), 1);
  EXPECT_EQ(GetPixmapFromAttrs(0, 20, &mustFree) != 0, true);
}

}  // namespace

namespace {

TEST_F(HostWindowTest, AWidgetDrawsIntoAnotherDrawableUntilGivenItsWindowBack) {
  const int16_t id = Create(2000, 1500);
  WqWidget widget = WidgetOfWindow(id);
  const Window own = XWinFromATMWin(id);
  ASSERT_NE(widget, nullptr);
  // Start away from 0 to show that the call writes both offsets.
  int x = 7, y = 7;
  EXPECT_EQ(WqGetDrawableFromWidget(widget, &x, &y), own);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  const int depth = DefaultDepth(Dpy, DefaultScreen(Dpy));
  const Pixmap p = WqCreateQueryPixmap(Dpy, RootWin, 30, 20, depth);
  ASSERT_NE(p, 0u);
  // Setting a drawable returns the one it replaces, which is how a caller can put the window back.
  EXPECT_EQ(WqSetDrawableOfWidget(widget, p), own);
  EXPECT_EQ(WqGetDrawableFromWidget(widget, nullptr, nullptr), p);
  EXPECT_EQ(WqSetDrawableOfWidget(widget, own), p);
  EXPECT_EQ(WqGetDrawableFromWidget(widget, nullptr, nullptr), own);
  EXPECT_EQ(WqSetDrawableOfWidget(nullptr, p), 0u);
  // The pixmap starts as the background, every pixel of it.
  WqSync();
  const gwtest::Shot shot = gwtest::Grab(test_, p, 0, 0, 30, 20);
  // 30 x 20 is 600 pixels. The mask leaves the 24 colour bits to compare.
  EXPECT_EQ(shot.count(0, 0, 30, 20, static_cast<uint32_t>(SSBgPixel & 0xffffff)), 600);
  XFreePixmap(Dpy, p);
}

TEST_F(HostWindowTest, APixmapToReadBackIsRefusedWhenItCannotBeMadeOrWouldNotTravel) {
  const int depth = DefaultDepth(Dpy, DefaultScreen(Dpy));
  struct Case {
    int width, height, depth;
    const char* why;
  };
  // The last two cases each break one limit only: 40000 x 10 is just 400,000 pixels but too wide,
  // while 2049 x 2048 has legal sides but 2048 pixels more than the largest accepted below.
  for (const Case& c : {Case{0, 20, depth, "empty"}, Case{20, -1, depth, "negative"},
                        Case{40000, 10, depth, "wider than the protocol's 32767"},
                        Case{2049, 2048, depth, "more pixels than a frame carries"}})
    EXPECT_EQ(WqCreateQueryPixmap(Dpy, RootWin, c.width, c.height, c.depth), 0u) << c.why;
  const Pixmap largest = WqCreateQueryPixmap(Dpy, RootWin, 2048, 2048, depth);
  EXPECT_NE(largest, 0u) << "the largest that travels";
  if (largest != 0) XFreePixmap(Dpy, largest);
  // A depth the screen lacks: refused before the server is asked.
  EXPECT_EQ(WqCreateQueryPixmap(Dpy, RootWin, 10, 10, 7), 0u);
  // A request for such a depth would raise an X error at the server, and TearDown expects none.
  EXPECT_EQ(WqCreateQueryPixmap(Dpy, RootWin, 10, 10, 33), 0u);
}

}  // namespace
