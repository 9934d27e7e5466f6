// Pictures as a person meets them: the sheet module installed with its
// graphics inset (the built library), a committed document holding a red
// PNG with a blue square embedded at B2 and linked at F2, next to a button.
// The pictures show over the cells with the square where the geometry puts
// it; dragged by the body through XTest the picture moves, the old place
// shows cells again and the save has the new anchor; its bottom-right
// handle taken out to twice the size puts the square at the doubled place.
// The thin client's image of the picture holds the pixels the window shows.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>

#include <string>

#include "commands/java/java_bridge.h"
#include "host/shlib.h"
#include "host/tasks.h"
#include "host/testing/shlib_testing.h"
#include "host/testing/texts_testing.h"
#include "macros/mox_install.h"
#include "model/java_client/java_followups.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"

namespace gridwork {
namespace {

constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff;

class PictureDocumentTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    savedDir_ = DezoMorvexDir;  // the host's own folder comes back after
    DezoMorvexDir = install.data();
    hosttest::SetShlibFolder(WQCHART_DIR);
    ASSERT_EQ(SSMoxInstall(), 0);
    const std::string fixtures = std::string(GW_SOURCE_DIR) + "/tests/";
    Write("square.png", Read(fixtures + "wqchart/fixtures/square.png"));
    path_ =
        Write("pictures.ms", Read(fixtures + "libgridwork/objects/fixtures/picture_document.ms"));
    ASSERT_NO_FATAL_FAILURE(Open(path_));
    Focus(window_);
    work_ = hosttest::HostWindowOf(window_)->work;
    Window child = 0;
    XTranslateCoordinates(test_, work_, DefaultRootWindow(test_), 0, 0, &ox_, &oy_, &child);
  }
  void TearDown() override {
    MacroWindowTest::TearDown();
    hosttest::SetShlibFolder("");
    DezoMorvexDir = savedDir_;
  }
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
  // The picture's colours at its square's middle, inside its red part and
  // just outside it, in a shot of the work area.
  static void ExpectPicture(const gwtest::Shot& s, const SSRect& r, const char* what) {
    const auto at = [&](double fx, double fy) {
      return s.at(r.x + static_cast<int>(r.width * fx), r.y + static_cast<int>(r.height * fy)) &
             0xffffffu;
    };
    EXPECT_EQ(at(0.5, 0.5), kBlue) << what << ": the square (40, 20, 40, 40) of 120 x 80";
    EXPECT_EQ(at(0.36, 0.3), kBlue) << what;
    EXPECT_EQ(at(0.1, 0.1), kRed) << what;
    EXPECT_EQ(at(0.9, 0.5), kRed) << what;
    EXPECT_EQ(at(0.5, 0.85), kRed) << what;
  }
  static int Coloured(const gwtest::Shot& s, const SSRect& r) {
    return s.count(r.x, r.y, r.width, r.height, kRed) + s.count(r.x, r.y, r.width, r.height, kBlue);
  }

  std::string path_;
  Window work_ = 0;
  int ox_ = 0, oy_ = 0;
  char* savedDir_ = nullptr;
};

TEST_F(PictureDocumentTest, PicturesShowMoveAndGrowUnderThePointer) {
  const SSRect embedded = Shown("Picture"), linked = Shown("Linked");
  ASSERT_GT(embedded.width, 40);
  ASSERT_EQ(linked.width, embedded.width);
  InTask(run_, [&](SSContext* ctx) {
    EXPECT_GT(GetNamedObj(ctx, "Picture")->childTaskId, 0) << "the embedded picture has its inset";
    EXPECT_GT(GetNamedObj(ctx, "Linked")->childTaskId, 0) << "so has the linked one";
  });
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot shown = WorkArea(window_, "picture_document");
  ExpectPicture(shown, embedded, "embedded");
  ExpectPicture(shown, linked, "linked");
  // Between the pictures the cells show: no picture colour there.
  EXPECT_EQ(Coloured(shown, SSRect{embedded.x + embedded.width + 2, embedded.y,
                                   linked.x - embedded.x - embedded.width - 4, embedded.height}),
            0);

  // The body taken 64 right and 40 down.
  const int x = embedded.x + embedded.width / 2, y = embedded.y + embedded.height / 2;
  MoveTo(x, y);
  gwtest::PressButton(test_, 1);
  for (int step = 1; step <= 4; ++step) MoveTo(x + 16 * step, y + 10 * step);
  gwtest::ReleaseButton(test_, 1);
  XSync(test_, False);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown("Picture").x == embedded.x + 64; }));
  ASSERT_TRUE(Settle(run_));
  const SSRect moved = Shown("Picture");
  EXPECT_EQ(moved.y, embedded.y + 40);
  const gwtest::Shot dropped = WorkArea(window_, "picture_document_moved");
  ExpectPicture(dropped, moved, "moved");
  // The part of the old place the picture left shows the cells again.
  EXPECT_EQ(Coloured(dropped, SSRect{embedded.x, embedded.y, 60, 38}), 0);

  // Its bottom-right handle taken out to twice the size; the press comes as
  // after a pause (not a double click, which would open it).
  const int cx = moved.x + moved.width - 1, cy = moved.y + moved.height - 1;
  MoveTo(cx, cy);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [&](SSContext* ctx) {
    EXPECT_EQ(ctx->screen.objectHandle, 5);
    ctx->ui.drag.lastPressTime = 0;
  });
  gwtest::PressButton(test_, 1);
  for (int step = 1; step <= 4; ++step)
    MoveTo(cx + moved.width * step / 4, cy + moved.height * step / 4);
  gwtest::ReleaseButton(test_, 1);
  XSync(test_, False);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext*) { return Shown("Picture").width != moved.width; }));
  ASSERT_TRUE(Settle(run_));
  const SSRect grown = Shown("Picture");
  EXPECT_NEAR(grown.width, 2 * moved.width, 2);
  EXPECT_NEAR(grown.height, 2 * moved.height, 2);
  const gwtest::Shot doubled = WorkArea(window_, "picture_document_doubled");
  ExpectPicture(doubled, grown, "doubled");
  EXPECT_EQ(doubled.at(moved.x + moved.width * 5 / 6, moved.y + moved.height * 3 / 4) & 0xffffffu,
            kBlue)
      << "the doubled square reaches where the red was";

  ASSERT_EQ(SaveByCommand(run_), 0);
  const std::string saved = Read(path_);
  EXPECT_EQ(saved.find("Top Corner A:B2 "), std::string::npos) << "the move is saved";
  EXPECT_NE(saved.find("*BEGIN HEX"), std::string::npos) << "the picture stays embedded";
}

TEST_F(PictureDocumentTest, TheClientsImageOfAPictureHoldsThePixelsTheWindowShows) {
  const SSRect r = Shown("Picture");
  ASSERT_GT(r.width, 40);
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot shown = WorkArea(window_, "picture_document_for_client");
  hosttest::ClearShownMessages();
  int32_t width = 0, height = 0;
  std::string name, pixels;
  InTask(run_, [&](SSContext* ctx) {
    const MoxData reply = ssJavaGetChart(ctx, "Picture");
    EXPECT_EQ(JavaPix, 0u) << "the pixmap lives only inside the call";
    ASSERT_TRUE(WqIsArray(reply));
    name = WqStrPtrFromArray(reply, 0);
    const MoxData bitmap = WqArrayElement(reply, 1);
    width = WqIntFromArray(bitmap, 0);
    height = WqIntFromArray(bitmap, 1);
    const MoxData bytes = WqArrayElement(bitmap, 2);
    pixels.assign(WqStrPtrFromDataPtr(bytes), static_cast<size_t>(WqDataLength(bytes)));
    WqFreeData(reply);
    EXPECT_EQ(ssJavaGetChart(ctx, "No such picture"), 0);
  });
  EXPECT_EQ(name, "Picture");
  ASSERT_EQ(width, r.width);
  ASSERT_EQ(height, r.height);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height * 3);
  gwtest::Shot image;
  image.width = width;
  image.height = height;
  for (size_t i = 0; i < pixels.size(); i += 3)
    image.rgb.push_back(static_cast<uint32_t>(static_cast<uint8_t>(pixels[i])) << 16 |
                        static_cast<uint32_t>(static_cast<uint8_t>(pixels[i + 1])) << 8 |
                        static_cast<uint8_t>(pixels[i + 2]));
  gwtest::WritePng(image, gwtest::ShotPath("picture_document_client_image"));
  ExpectPicture(image, SSRect{0, 0, width, height}, "the client's image");
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((shown.at(r.x + x, r.y + y) & 0xffffffu) != image.at(x, y)) ++differ;
  EXPECT_EQ(differ, 0) << "of " << width * height << " pixels";
  EXPECT_TRUE(hosttest::ShownMessages().empty());

  // A picture larger than an image the link carries is refused with a message.
  InTask(run_, [&](SSContext* ctx) {
    SSObject* o = GetNamedObj(ctx, "Picture");
    const SSRect kept = o->rect;
    o->rect.width = 3000;
    o->rect.height = 2000;
    EXPECT_EQ(ssJavaGetChart(ctx, "Picture"), 0);
    o->rect = kept;
  });
  const auto messages = hosttest::ShownMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "!Could not get image: Image too Big");
}

}  // namespace
}  // namespace gridwork
