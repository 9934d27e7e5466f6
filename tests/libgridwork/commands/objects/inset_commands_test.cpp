// The inset and button commands through MoxbSSCall: 1081 filling the
// pending-object record and either making the object at once or waiting
// for the drag, the inset description and layout (1302, 1303), buttons
// inserted and formatted (1064) and their titles (1273, 1274). The inset
// service is a recording double (macro functions registered by name).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../command_fixture.h"
#include "../mox_values.h"
#include "commands/objects/inset_commands.h"
#include "host/testing/interpreter_testing.h"
#include "model/doc_globals.h"
#include "model/plate_record.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "state/stroke_state.h"

namespace gridwork::testing {
namespace {

using mox::A;
using mox::I;
using mox::S;
using mox::Show;

// Exercises the commands that place insets and buttons on a sheet, read and change an inset's
// description, and handle button titles. SetUp registers macro functions with fixed answers and
// turns call recording on, so the commands find the functions they call by name and Called can
// tell whether one was reached. Run turns status and result into one string, after which the tests
// look at the objects in the context. Make creates an object directly where a test needs one in a
// given state. TearDown takes the registered functions away again before the base fixture ends.
class InsetCommandTest : public CommandFolderTest {
 protected:
  void SetUp() override {
    CommandFolderTest::SetUp();
    // Calls recorded by an earlier test would otherwise count for Called in this one.
    hosttest::ClearRecordedMoxCalls();
    hosttest::SetMoxCallRecording(true);
    // A started inset is task 41.
    Answer("ss_insert_inset$", [](auto) {
      // The host pair is the application id and then the uid. 1303 reads its description in the
      // same order: {2, 7} is reported as uid = 7, appid = 2.
      MoxData host = WqAddIntToArray(WqAddIntToArray(0, 0, 2), 1, 41);
      MoxData r = WqAddStrToArray(WqAddStrToArray(0, 0, "filter$"), 1, "macro$");
      return WqWriteArray(WqAddIntToArray(r, 2, 2), 3, host);
    });
    for (const char* quiet : {"destroy_graphic$", "ss_ins_read_buffer$", "ss_ins_write_buffer$",
                              "measure_inset_object$"})
      Answer(quiet, [](auto) { return MoxData{0}; });
  }
  void TearDown() override {
    hosttest::SetMoxCallRecording(false);
    for (const std::string& name : answered_) hosttest::UnregisterMoxFunction(name);
    CommandFolderTest::TearDown();
  }
  // Remembers the name as well, so TearDown can unregister it. A function registered past this
  // method would stay behind for later tests.
  void Answer(const std::string& name, hosttest::MoxCallable fn) {
    hosttest::RegisterMoxFunction(name, std::move(fn));
    answered_.push_back(name);
  }
  static bool Called(const std::string& name) {
    for (const auto& c : hosttest::RecordedMoxCalls())
      if (c.name == name) return true;
    return false;
  }
  // A null result reads "-", and a refusal reads like "error 4135 Unknown Object|None", with the
  // error text before the bar and the argument after it. The arguments are freed here, so a value
  // passed in must not be used again.
  std::string Run(int32_t code, std::initializer_list<MoxData> args) {
    MoxData result = 0;
    const int32_t status = Call(code, args, &result);
    std::string out = status == 0 ? Show(result)
                                  : "error " + std::to_string(status) + " " + ErrorText(result) +
                                        "|" + ErrorArgument(result);
    WqFreeData(result);
    for (MoxData a : args) WqFreeData(a);
    return out;
  }
  // A child task of -1 stands for none. Both scales start at 100, so a test can tell a changed
  // scale from an untouched one.
  SSObject* Make(const char* name, int32_t type, int32_t childTask = -1) {
    SSObject* o = SSAllocObj(ctx_, 0);
    std::strcpy(o->name, name);
    o->type = type;
    o->childTaskId = childTask;
    o->xScale = o->yScale = 100.0;
    return o;
  }
  // The kind is a small number packed into the flag word: 0 is a titled button and 1 a bitmap
  // button.
  static int Kind(const SSObject* o) {
    return static_cast<int>((o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift);
  }
  static uint32_t ClipMode(const SSObject* o) {
    return (o->flags & objflag::kClipModeMask) >> objflag::kClipModeShift;
  }
  std::string TextFile() {
    const std::string path = Path("notes.txt");
    std::ofstream(path) << "plain words\n";
    return path;
  }

  std::vector<std::string> answered_;
};

TEST_F(InsetCommandTest, DragInsetWaitsForTheDragOrMakesTheObjectAtOnce) {
  // The current cell is where an object made at once gets its anchor: its row 2 comes back as the
  // anchor's first row for "Pic".
  ctx_->curWin->currentCell = ctx_->curWin->openCell = SSCoord{2, 2, 0};
  // A chart waits for the drag, its pending record filled.
  EXPECT_EQ(Run(1081, {A({S("Sales"), I(objtype::kChart), S("Don't move or resize with cells"),
                          I(0), I(1), I(0), I(1), 0, S("chart_macro@")}),
                       S("sales.gx")}),
            "-");
  EXPECT_EQ(ctx_->screen.strokeMode, strokemode::kNewObject);
  EXPECT_EQ(ctx_->screen.pendingObjKind, objtype::kChart);
  const SSObject* p = ctx_->ui.drag.pendingObject;
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "Sales");
  EXPECT_STREQ(p->path, "sales.gx");
  EXPECT_STREQ(p->macro, "chart_macro@");
  EXPECT_EQ(p->childTaskId, -1);
  EXPECT_EQ(p->docType, 166);
  EXPECT_EQ(p->rect.x, -1);
  EXPECT_EQ(p->rect.width, 1);
  // The numbers 0, 1, 0, 1 in the argument array end up in these flags: locked and print are on,
  // hidden is off.
  EXPECT_NE(p->flags & objflag::kLocked, 0u);
  EXPECT_NE(p->flags & objflag::kPrint, 0u);
  EXPECT_EQ(p->flags & objflag::kHidden, 0u);
  EXPECT_EQ(GetNamedObj(ctx_, "Sales"), nullptr) << "nothing is made before the drag";

  // A graphics object is made at once; the stroke mode stays as it was.
  ctx_->screen.strokeMode = strokemode::kNone;
  EXPECT_EQ(Run(1081, {A({S("Pic"), I(objtype::kGraphics)}), S(""), I(12)}), "-");
  const SSObject* pic = GetNamedObj(ctx_, "Pic");
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->docType, 201) << "a graphics object with a child task";
  EXPECT_EQ(pic->anchor.firstRow, 2);
  EXPECT_EQ(ctx_->screen.strokeMode, strokemode::kNone);
  // The 12 given for "Pic" must not stay in the pending record, or the next object would start
  // with that child task.
  EXPECT_EQ(ctx_->ui.drag.pendingObject->childTaskId, -1);

  // A button with an empty path is a titled button, named by default when
  // unnamed, titled by its name when untitled.
  EXPECT_EQ(Run(1081, {A({S(""), I(objtype::kButton), 0, 0, 0, 0, 0, S(""), S("go@")})}), "-");
  const SSObject* button = nullptr;
  // The command chose the name itself, so the button is looked up by type; it is the only one on
  // the sheet.
  for (int i = 0; i < ssGetNumObjs(ctx_, 0); ++i)
    if (ssGetObjList(ctx_, 0)[i]->type == objtype::kButton) button = ssGetObjList(ctx_, 0)[i];
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->name[0], '\0');
  EXPECT_STREQ(button->buttonText, button->name);
  EXPECT_STREQ(button->macro, "go@");
  EXPECT_EQ(Kind(button), 0);

  ctx_->docGlobals->sheets[0].flags |= kPlateLocked;
  // The space after the 1 keeps other statuses that begin with 1 from matching.
  EXPECT_EQ(Run(1081, {A({S("Late"), I(objtype::kGraphics)})}).rfind("error 1 ", 0), 0u);
  EXPECT_EQ(GetNamedObj(ctx_, "Late"), nullptr);
  ctx_->docGlobals->sheets[0].flags &= ~kPlateLocked;
}

TEST_F(InsetCommandTest, InsetInfoReadsBackAndChangesOnlyWithALayout) {
  // Child task 41 is what ties the object to the description {2, 41} used below.
  SSObject* o = Make("Doc", objtype::kSheet, 41);
  o->displaySize[0] = 3000;
  o->displaySize[1] = 2000;
  MoxData info = 0;
  ASSERT_EQ(Call(1302, {S("Doc")}, &info), 0);
  const std::string shown = Show(info);
  // The first inner array is the description, the second the layout. The display size 3000 by 2000
  // shows up in the layout's rectangle, and the two 100s are the scales set by Make.
  EXPECT_EQ(shown,
            "[[2 41 - [1000 1 0 'mils']] [[1000 1 0 'mils'] [0 0 3000 2000] - - - - 100 "
            "100 0 0 0 - 1 - 0]]")
      << shown;
  WqFreeData(info);
  // The error argument holds the name that was looked for, so it is empty when the command was
  // given a number.
  EXPECT_EQ(Run(1302, {I(4)}), "error 4135 Unknown Object|");
  EXPECT_EQ(Run(1302, {S("None")}), "error 4135 Unknown Object|None");

  // Builds a description that fits "Doc" by application id 2 and uid 41. With 0 the outer array
  // has one element, which is the case without a layout.
  const auto set = [&](MoxData layout) {
    MoxData d = A({I(2), I(41), 0, A({I(1000), I(1), I(0), S("mils")})});
    return Run(1303, {layout != 0 ? A({d, layout}) : A({d})});
  };
  // Without a layout nothing changes, not even the description.
  EXPECT_EQ(set(0), "-");
  EXPECT_EQ(o->description, 0u);
  // The table of layout values: scales 1-499 only, clip modes by name or
  // by their low four bits, anything above 2 being 0.
  const struct {
    MoxData scaleX;
    MoxData clip;
    double xScale;
    uint32_t mode;
  } cases[] = {
      {I(150), S("scale if clips"), 150, 2},
      {I(500), I(3), 150, 0},
      {I(0), S("scale to fit"), 150, 1},
      {I(499), S("fit somehow"), 499, 1},
      {I(1), I(0x12), 1, 2},
  };
  // The object is kept from case to case, so a refused scale shows the one before it: 500 and 0
  // both leave the 150 of the first case. Clip 3 is above 2 and becomes 0, while 0x12 has the low
  // bits 2 and stays 2. The text need not match exactly, as "fit somehow" gives 1 like "scale to
  // fit".
  for (const auto& c : cases) {
    // Element 6 is the x scale and 8 the clip mode. Element 7, the y scale, is empty, so that
    // scale stays at 100. The last two set proportional and clear centered.
    EXPECT_EQ(set(A({0, 0, 0, 0, 0, 0, c.scaleX, 0, c.clip, I(1), I(0)})), "-");
    EXPECT_EQ(o->xScale, c.xScale);
    EXPECT_EQ(o->yScale, 100.0);
    EXPECT_EQ(ClipMode(o), c.mode);
    EXPECT_NE(o->flags & objflag::kProportional, 0u);
    EXPECT_EQ(o->flags & objflag::kCentered, 0u);
  }
  // Given along with a layout, the same description is now stored, unlike after the first call.
  EXPECT_NE(o->description, 0u);
  EXPECT_NE(o->flags & objflag::kReformat, 0u);
  EXPECT_EQ(Run(1303, {A({A({I(2), I(7)}), A({})})}),
            "error 4135 Object with uid = 7, appid = 2 not found|");
}

TEST_F(InsetCommandTest, ButtonsAreInsertedFormattedAndRetitled) {
  const std::string text = TextFile();
  EXPECT_EQ(Run(1064, {A({S("Go"), S("Go")})}), "error 4135 Invalid macro name|");
  EXPECT_EQ(Run(1064, {A({S("Go"), S("Go"), S("go@"), S(text.c_str())})}),
            "error 4135 not a bitmap file|" + text);
  // Neither refusal may leave a half-made button behind.
  EXPECT_EQ(GetNamedObj(ctx_, "Go"), nullptr);
  EXPECT_EQ(Run(1064, {A({S("Go"), S("Press"), S("go@")})}), "-");
  SSObject* go = GetNamedObj(ctx_, "Go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->type, objtype::kButton);
  EXPECT_EQ(go->docType, 206);
  EXPECT_EQ(Kind(go), 0);
  EXPECT_STREQ(go->buttonText, "Press");

  EXPECT_EQ(Run(1274, {S("Go")}), "['Press']");
  EXPECT_EQ(Run(1273, {S("Go"), S("Run it")}), "-");
  // Only the title has changed; the button is still found under its name "Go".
  EXPECT_EQ(Run(1274, {S("Go")}), "['Run it']");
  Make("Chart", objtype::kChart);
  EXPECT_EQ(Run(1273, {S("Chart"), S("x")}), "error 4135 Not a button object|");
  EXPECT_EQ(Run(1274, {S("Chart")}), "error 4135 Not a button object|");
  EXPECT_EQ(Run(1273, {S("Go")}), "error 4135 Title required|");
  EXPECT_EQ(Run(1273, {I(1), S("x")}), "error 4135 Object Name Required|");
  EXPECT_EQ(Run(1274, {S("Gone")}), "error 4135 Unknown Object|Gone");

  // A bitmap button formatted without a bitmap: its inset ends and it is a
  // titled button again.
  SSObject* picture = Make("Picture", objtype::kButton, 41);
  picture->flags |= objflag::kLinked | (1u << objflag::kButtonKindShift);
  std::strcpy(picture->path, "/tmp/dot.png");
  // From here on the recording holds only what the formatting calls, so the destroy_graphic$ found
  // below comes from it.
  hosttest::ClearRecordedMoxCalls();
  // The second argument 1 asks for an existing button to be formatted. Without it 1064 inserts
  // "Go" as a new object; with it the unknown name "Nobody" is an error.
  EXPECT_EQ(Run(1064, {A({S("Picture"), S("Titled"), S("go@")}), I(1)}), "-");
  EXPECT_EQ(Kind(picture), 0);
  EXPECT_EQ(picture->path[0], '\0');
  EXPECT_EQ(picture->flags & objflag::kLinked, 0u);
  EXPECT_STREQ(picture->buttonText, "Titled");
  EXPECT_TRUE(Called("destroy_graphic$"));
  EXPECT_EQ(Run(1064, {A({S("Nobody"), S("T"), S("go@")}), I(1)}),
            "error 4135 Unknown Object|Nobody");
}

TEST_F(InsetCommandTest, APngMakesALinkedBitmapButtonWithAnAbsolutePath) {
  const std::filesystem::path png =
      std::string(GW_SOURCE_DIR) + "/tests/libgridwork/objects/fixtures/dot.png";
  // The path is made relative to the working directory, so the leading slash checked below can
  // only come from the command.
  const std::string relative = std::filesystem::relative(png).string();
  EXPECT_EQ(Run(1064, {A({S("Pic"), S("Pic"), S("go@"), S(relative.c_str())})}), "-");
  const SSObject* o = GetNamedObj(ctx_, "Pic");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(Kind(o), 1);
  EXPECT_NE(o->flags & objflag::kLinked, 0u);
  EXPECT_EQ(o->path[0], '/');
  // Both sides are normalised first, because the stored path may still contain dot-dot parts or
  // links and yet name the same file.
  EXPECT_EQ(std::filesystem::weakly_canonical(o->path), std::filesystem::weakly_canonical(png));
}

}  // namespace
}  // namespace gridwork::testing
