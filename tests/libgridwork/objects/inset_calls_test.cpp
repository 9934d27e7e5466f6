// The conversations of objects with their insets, against a recording
// double of the inset service (macro functions registered by name): what
// each kind of object calls, what it keeps of the answers, the sizes that
// follow, and the paint record painting hands over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../display/layout_fixture.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/texts_testing.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "objects/inset_calls.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"

namespace gridwork::testing {
namespace {

// Takes objects through starting, measuring, loading, painting, opening and ending an inset, and
// checks their fields against the recorded calls. Answers are registered by name in SetUp, and a
// test registers a name again to make that step fail or give another result. The task id links the
// steps: a start sets it to 41, and ending a graphic sets it back to -1. The log runs through the
// whole test, so it is cleared before a step whose calls are to be seen alone. Paint records are
// read as raw bytes at fixed offsets.
class InsetCallsTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    hosttest::ClearRecordedMoxCalls();
    hosttest::SetMoxCallRecording(true);
    // The service: a new inset is task 41 with its own description.
    Answer("ss_insert_inset$", [](auto) {
      // Builds ["filter$", "macro$", 2, [2, 41]]. The object keeps the inner array as its
      // description and takes its task id, 41, from there. Adding to 0 starts a new array.
      MoxData host = WqAddIntToArray(WqAddIntToArray(0, 0, 2), 1, 41);
      MoxData r = WqAddStrToArray(WqAddStrToArray(0, 0, "filter$"), 1, "macro$");
      return WqWriteArray(WqAddIntToArray(r, 2, 2), 3, host);
    });
    Answer("measure_inset_object$", [](auto) {
      // Answers [[100, 1], [15.0, 8.0]]: first the units, a hundred to the inch, then width and
      // height in those units.
      MoxData units = WqAddIntToArray(WqAddIntToArray(0, 0, 100), 1, 1);
      MoxData size = WqAddFloatToArray(WqAddFloatToArray(0, 0, 15.0), 1, 8.0);
      return WqWriteArray(WqWriteArray(0, 0, units), 1, size);
    });
    // These procedures answer with no value, which counts as success; a failure is an abort
    // instead.
    for (const char* quiet : {"destroy_graphic$", "paint_inset_object$", "ss_ins_read_buffer$"})
      Answer(quiet, [](auto) { return MoxData{0}; });
  }
  void TearDown() override {
    hosttest::SetMoxCallRecording(false);
    for (const std::string& name : answered_) hosttest::UnregisterMoxFunction(name);
    LayoutTest::TearDown();
  }
  // A later answer for the same name takes over from the earlier one. The name is remembered so
  // that TearDown removes it and no answer reaches the next test.
  void Answer(const std::string& name, hosttest::MoxCallable fn) {
    hosttest::RegisterMoxFunction(name, std::move(fn));
    answered_.push_back(name);
  }
  // A record of the type on sheet 0, not yet started.
  SSObject* Make(int32_t type, int buttonKind = 0) {
    // A task id of -1 means no inset yet. The scales are percentages, and the button kind is
    // packed into the flags, so it is shifted into place. The running number keeps names apart, as
    // objects are looked up by name.
    SSObject* o = SSAllocObj(ctx(), 0);
    o->type = type;
    o->childTaskId = -1;
    o->xScale = o->yScale = 100.0;
    o->flags |= static_cast<uint32_t>(buttonKind) << objflag::kButtonKindShift;
    std::snprintf(o->name, sizeof o->name, "Obj%d", ++made_);
    return o;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& c : hosttest::RecordedMoxCalls()) names.push_back(c.name);
    return names;
  }
  // Gives the latest call of that name, or an empty record if there was none. Tests therefore
  // check the argument count or use at() before they rely on an argument.
  static hosttest::RecordedMoxCall Last(const std::string& name) {
    hosttest::RecordedMoxCall found;
    for (const auto& c : hosttest::RecordedMoxCalls())
      if (c.name == name) found = c;
    return found;
  }
  // Copies four bytes because an offset in the string need not be aligned for an int32_t. The
  // caller makes sure that the record is long enough.
  static int32_t At(const std::string& bytes, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
  }

  std::vector<std::string> answered_;
  int made_ = 0;
};

TEST_F(InsetCallsTest, ATextButtonCallsNothingAndASoundIsStartedMeasuredButNotEnded) {
  SSObject* button = Make(objtype::kButton, 0);
  EXPECT_EQ(ssCreateInsetObj(ctx(), button, nullptr), 0);
  EXPECT_EQ(ssMeasureInsetSize(ctx(), button), 0);
  // -1 says that no ending procedure was called, while creating and measuring a text button return
  // 0 without doing anything.
  EXPECT_EQ(ssDestroyInsetObj(ctx(), button), -1);
  EXPECT_TRUE(Names().empty());

  SSObject* sound = Make(objtype::kAudio);
  sound->appType = 5;
  ASSERT_EQ(ssCreateInsetObj(ctx(), sound, "/tmp/a.snd"), 0);
  EXPECT_EQ(sound->childTaskId, 41);
  EXPECT_STREQ(sound->filterMacro, "filter$");
  EXPECT_STREQ(sound->macro, "macro$");
  EXPECT_EQ(hosttest::Describe(hosttest::InspectValue(sound->description)), "[2, 41]");
  const auto insert = Last("ss_insert_inset$");
  ASSERT_EQ(insert.args.size(), 5u);
  EXPECT_EQ(hosttest::Describe(insert.args[1]), "\"/tmp/a.snd\"");
  EXPECT_EQ(hosttest::Describe(insert.args[2]), "5");
  EXPECT_EQ(hosttest::Describe(insert.args[3]), "null") << "a docType of 0 passes no value";
  EXPECT_EQ(hosttest::Describe(insert.args[4]), "0");

  // With 100 units to the inch, 15 becomes 15 * 1000 / 100 = 150 mils and 8 becomes 80.
  ASSERT_EQ(ssMeasureInsetSize(ctx(), sound), 0);
  // 15 x 8 in units of a hundredth of an inch.
  EXPECT_EQ(sound->sourceSize[0], 150);
  EXPECT_EQ(sound->sourceSize[1], 80);
  EXPECT_EQ(sound->displaySize[0], 150) << "at 100 % the display size follows";
  hosttest::ClearRecordedMoxCalls();
  EXPECT_EQ(ssDestroyInsetObj(ctx(), sound), -1);
  EXPECT_TRUE(Names().empty()) << "a sound has no ending procedure";
  // With nothing to end, the task id stays, but the description is freed and set to 0.
  EXPECT_EQ(sound->childTaskId, 41);
  EXPECT_EQ(sound->description, 0u);
}

TEST_F(InsetCallsTest, AChartIsMeasuredByItsExtentAndAGraphicEndsThroughItsTask) {
  Answer("ss_gfx_object_get_extent$", [](auto) {
    MoxData r = 0;
    int32_t i = 0;
    // Left, top, right and bottom, with the last position included: 1099 - 100 + 1 = 1000 and 1699
    // - 200 + 1 = 1500. The left and top values are kept as the extent's origin.
    for (int32_t v : {100, 200, 1099, 1699}) r = WqAddIntToArray(r, i++, v);
    return r;
  });
  SSObject* chart = Make(objtype::kChart);
  chart->childTaskId = 12;
  ASSERT_EQ(ssMeasureInsetSize(ctx(), chart), 0);
  EXPECT_EQ(chart->sourceSize[0], 1000);
  EXPECT_EQ(chart->sourceSize[1], 1500);
  EXPECT_EQ(chart->extentX, 100);
  EXPECT_EQ(chart->extentY, 200);

  SSObject* picture = Make(objtype::kGraphics);
  ASSERT_EQ(ssCreateInsetObj(ctx(), picture, nullptr), 0);
  ASSERT_EQ(ssDestroyInsetObj(ctx(), picture), 0);
  // A graphic is ended by an array that holds just its task id, and only then does the id go back
  // to -1.
  EXPECT_EQ(hosttest::Describe(Last("destroy_graphic$").args.at(0)), "[41]");
  EXPECT_EQ(picture->childTaskId, -1);
}

TEST_F(InsetCallsTest, FailuresLeaveNoInsetAndKeepTheSizes) {
  // The abort leaves the function without returning, so the lambda has to state its return type.
  // The caller gets the abort's code as its result.
  Answer("ss_insert_inset$", [](auto) -> MoxData { MoxStrAbort(4135, "No application", "Words"); });
  SSObject* words = Make(objtype::kWords);
  EXPECT_EQ(ssCreateInsetObj(ctx(), words, nullptr), 4135);
  EXPECT_EQ(words->childTaskId, -1);
  EXPECT_EQ(words->description, 0u);

  // A load that fails ends the inset it had.
  Answer("ss_ins_read_buffer$", [](auto) -> MoxData { MoxStrAbort(23576, "damaged", ""); });
  SSObject* picture = Make(objtype::kGraphics);
  picture->childTaskId = 41;
  picture->dataLength = 0;
  EXPECT_EQ(ssReadInsetObj(ctx(), &picture, nullptr), 0) << "no data, nothing to load";
  // An object's data lies directly behind its record, so three bytes of data need a larger block.
  SSObject* grown =
      static_cast<SSObject*>(TaskRealloc(OwnerTask(ctx()), picture, sizeof(SSObject) + 3));
  ASSERT_NE(grown, nullptr);
  // The block may have moved, so the object list gets the new address before the old pointer is
  // dropped.
  SSUpdateGraphicObjList(ctx(), picture, grown);
  picture = grown;
  picture->dataLength = 3;
  std::memcpy(ObjData(picture), "abc", 3);
  hosttest::ClearRecordedMoxCalls();
  EXPECT_EQ(ssReadInsetObj(ctx(), &picture, nullptr), 23576);
  // The order matters: the load is tried first, and its failure ends the inset, which leaves the
  // task id at -1.
  EXPECT_EQ(Names(), (std::vector<std::string>{"ss_ins_read_buffer$", "destroy_graphic$"}));
  // 61 62 63 are the bytes of "abc", passed on as binary data.
  EXPECT_EQ(hosttest::Describe(Last("ss_ins_read_buffer$").args.at(2)), "bin:616263");
  EXPECT_EQ(picture->childTaskId, -1);

  Answer("measure_inset_object$", [](auto) -> MoxData { MoxStrAbort(4135, "gone", ""); });
  picture->childTaskId = 41;
  picture->sourceSize[0] = 777;
  EXPECT_EQ(ssMeasureInsetSize(ctx(), picture), 4135);
  // A failed measurement leaves the last known size in place; 777 is a value that no answer here
  // could produce.
  EXPECT_EQ(picture->sourceSize[0], 777);
}

TEST_F(InsetCallsTest, DocumentTypesMapThroughTheHostsApplications) {
  struct Case {
    int32_t docType, objType;
  } cases[] = {{201, objtype::kGraphics}, {206, objtype::kGraphics}, {203, objtype::kSheet},
               {200, objtype::kWords},    {150, objtype::kAudio},    {207, objtype::kEquation},
               {999, objtype::kOther}};
  for (const Case& c : cases) EXPECT_EQ(ssObjTypeFromDocType(c.docType), c.objType) << c.docType;
  EXPECT_EQ(ssAppIdFromAppType(2), 2);
  // The fallback gives the same id, 2, as the graphics type itself.
  EXPECT_EQ(ssAppIdFromAppType(4), 2) << "no application of type 4: the graphics id";
  SSObject* o = Make(objtype::kSheet);
  o->appType = 3;
  o->childTaskId = 8;
  // The array holds application id, task id, data and units. It takes the data in, so freeing the
  // result is enough.
  MoxData d = ssMakeWqInsetObjP(o, WqMakeStrData(-1, "data"));
  EXPECT_EQ(hosttest::DescribeValue(d), "[3, 8, \"data\", [1000, 1, 0, \"mils\"]]");
  WqFreeData(d);
  o->flags |= objflag::kNewDocument;
  d = ssMakeWqInsetObjP(o, 0);
  // For a new document the application id is 2 instead of the object's own type 3, and data of 0
  // shows as null.
  EXPECT_EQ(hosttest::DescribeValue(d), "[2, 8, null, [1000, 1, 0, \"mils\"]]");
  WqFreeData(d);
}

TEST_F(InsetCallsTest, APaintRecordHoldsTheRectanglesScalesAndFlags) {
  SSObject* o = Make(objtype::kGraphics);
  o->flags |= (1u << objflag::kClipModeShift) | objflag::kCentered | objflag::kLinked;
  const SSRect rect{10, 20, 300, 400}, visible{15, 25, 100, 50};
  // The scales 1.5 and 0.25 are stored in thousandths, as 1500 and 250.
  MoxData r = ssMakeInsetInfo(ctx(), o, &rect, 1.5, 0.25, &visible, 1, 0);
  const std::string b = hosttest::InspectValue(r).bytes;
  WqFreeData(r);
  ASSERT_EQ(b.size(), 2144u);
  // Without a visible rectangle the same word is 0x07CF80F7, as checked below; the difference,
  // 0x0F00, is bits 8 to 11.
  EXPECT_EQ(At(b, 0), 0x07CF8FF7) << "with the visible bits 8-11";
  // clip mode 1, centered, always, on screen, linked border shown, open.
  EXPECT_EQ(At(b, 4),
            (1 << 6) | (1 << 9) | (1 << 12) | (1 << 13) | (2 << 14) | (1 << 16) | (1 << 17));
  EXPECT_EQ(At(b, 8), 1000);
  EXPECT_EQ(At(b, 12), 1);
  const std::array<int32_t, 4> rectMils{10, 20, 300, 400}, visibleMils{15, 25, 100, 50};
  // The two rectangles lie one after the other, four integers of four bytes each: 1048 to 1063,
  // then 1064 to 1079.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(At(b, 1048 + 4 * i), rectMils[i]);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(At(b, 1064 + 4 * i), visibleMils[i]);
  EXPECT_EQ(At(b, 1080), 1500);
  EXPECT_EQ(At(b, 1084), 250);

  // Border: printing frames all but borderless objects, the screen no
  // button; a new document is never open elsewhere.
  struct Case {
    int32_t type;
    uint32_t flags;
    int printing;
    int border;
  } cases[] = {{objtype::kGraphics, 0, 1, 1}, {objtype::kGraphics, objflag::kNoBorder, 1, 0},
               {objtype::kButton, 0, 1, 1},   {objtype::kButton, 0, 0, 0},
               {objtype::kGraphics, 0, 0, 1}, {objtype::kGraphics, objflag::kLinked, 1, 1}};
  for (const Case& c : cases) {
    SSObject* x = Make(c.type, 1);
    // Border and link bits are cleared before the case's own are set, so a case starts from known
    // flags. All of them are new documents, which keeps bit 16 at 0.
    x->flags =
        (x->flags & ~(objflag::kNoBorder | objflag::kLinked)) | c.flags | objflag::kNewDocument;
    MoxData v = ssMakeInsetInfo(ctx(), x, &rect, 1, 1, nullptr, 1, c.printing);
    const std::string bytes = hosttest::InspectValue(v).bytes;
    WqFreeData(v);
    const int32_t flags = At(bytes, 4);
    // Bits 14 and 15 hold the border. A linked object gives 1 when printing, but 2 on the screen,
    // as in the record above.
    EXPECT_EQ((flags >> 14) & 3, c.border) << c.type << " " << c.flags << " " << c.printing;
    EXPECT_EQ((flags >> 17) & 1, c.border != 0 ? 1 : 0);
    EXPECT_EQ(flags & (1 << 16), 0) << "a new document";
    // Bit 13 is set for the screen and clear for printing.
    EXPECT_EQ((flags >> 13) & 1, c.printing ? 0 : 1);
    EXPECT_EQ(At(bytes, 0), 0x07CF80F7) << "no visible rectangle";
  }
}

TEST_F(InsetCallsTest, ClipModeOneAtTwiceItsSourcePaintsAtScaleTwo) {
  SSObject* o = Make(objtype::kGraphics);
  o->flags |= 1u << objflag::kClipModeShift;
  o->childTaskId = 41;
  o->sourceSize[0] = 1000;
  o->sourceSize[1] = 500;
  // Twice the source both ways: 2000 / 1000 and 1000 / 500 both give 2, stored as 2000
  // thousandths.
  o->displaySize[0] = 2000;
  o->displaySize[1] = 1000;
  ASSERT_EQ(ctx()->docGlobals->zoom, 100);
  const SSRect at{60, 40, 180, 90};
  ssDrawGrInsetObj(ctx(), o, &at, nullptr, 0);
  const auto paint = Last("paint_inset_object$");
  ASSERT_EQ(paint.args.size(), 3u);
  const std::string& b = paint.args[2].bytes;
  ASSERT_EQ(b.size(), 2144u);
  EXPECT_EQ(At(b, 1080), 2000);
  EXPECT_EQ(At(b, 1084), 2000);
  // The object's window rectangle in mils at 90 pixels an inch.
  EXPECT_EQ(At(b, 1048), 667);
  // The left edge is 60 * 1000 / 90 = 667 mils. The last pixel is 60 + 180 - 1 = 239, or 2656
  // mils, so the width is 1990. Converting the 180 pixels directly would give 2000.
  EXPECT_EQ(At(b, 1048 + 8), 2656 - 667 + 1);
  EXPECT_EQ(paint.args[0].bytes.size(), 4u) << "the drawable in four bytes";
}

TEST_F(InsetCallsTest, AnOpenedDocumentIsACopyOfItsOwnerUntilItsTaskEnds) {
  const std::string folder = ::testing::TempDir() + "insetdoc_" + std::to_string(getpid());
  // The process id keeps runs at the same time apart, and a folder left by an earlier run is
  // accepted.
  ASSERT_EQ(::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST, true);
  // The document's path supplies both the folder and the "book.ms" in the title that the starting
  // call is checked for.
  ASSERT_TRUE(ssSetDocText(ctx(), textbuf::kFullPath, (folder + "/book.ms").c_str()));
  Answer("ss_start_inset_obj$", [](auto) { return WqMakeIntData(77); });
  Answer("ss_ins_read_file$", [](auto) { return MoxData{0}; });
  SSObject* o = Make(objtype::kGraphics);
  o->docType = 206;
  SSObject* grown = static_cast<SSObject*>(TaskRealloc(OwnerTask(ctx()), o, sizeof(SSObject) + 3));
  SSUpdateGraphicObjList(ctx(), o, grown);
  o = grown;
  o->dataLength = 3;
  std::memcpy(ObjData(o), "abc", 3);

  // Writes the object's data to a temporary file, has that file opened and returns the new task's
  // id.
  ASSERT_EQ(SSOpenInsetObject(ctx(), &o), 77);
  // Copied out, because the object's own path is emptied when the task ends and the file has to be
  // looked for afterwards.
  const std::string temp = o->path;
  ASSERT_FALSE(temp.empty());
  struct stat st {};
  ASSERT_EQ(::stat(temp.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the copy is its owner's alone";
  std::stringstream copy;
  copy << std::ifstream(temp).rdbuf();
  EXPECT_EQ(copy.str(), "abc");
  const auto start = Last("ss_start_inset_obj$");
  ASSERT_EQ(start.args.size(), 7u);
  EXPECT_EQ(hosttest::Describe(start.args[0]), "null");
  EXPECT_EQ(start.args[2].bytes, temp);
  EXPECT_EQ(start.args[3].bytes, folder);
  EXPECT_EQ(start.args[4].bytes, "book.ms->Obj1");

  // Open: a second open is refused, from a macro with the macro's text.
  o->openState = 77;
  hosttest::ClearShownMessages();
  EXPECT_EQ(SSOpenInsetObject(ctx(), &o), -1);
  ASSERT_EQ(hosttest::ShownMessages().size(), 1u);
  EXPECT_EQ(hosttest::ShownMessages()[0].text, "object already open");
  EXPECT_EQ(hosttest::ShownMessages()[0].argument, "Obj1");
  try {
    // With 1 as the last argument the refusal is thrown as a macro error instead of shown as a
    // message. The two ways have separate texts, so a change to one does not reach the other.
    ssDoOpenInsetObject(ctx(), &o, 1);
    ADD_FAILURE() << "no macro error";
  } catch (const host::MoxAbortError& e) {
    EXPECT_EQ(e.text(), "object alreay open");
    EXPECT_EQ(e.argument(), "Obj1");
  }
  EXPECT_EQ(o->path, temp) << "the refused open keeps the copy of the open one";

  // The editing task ends: the copy goes, the object unlocks.
  SSHandleACTerm(ctx(), temp.c_str());
  EXPECT_NE(::access(temp.c_str(), F_OK), 0);
  EXPECT_EQ(o->path[0], '\0');
  EXPECT_EQ(o->openState, 0);
  EXPECT_EQ(o->flags & objflag::kLocked, 0u);

  // The opened event matches the raw path, the end and save events the
  // path merged with the document's folder.
  SSObject* linked = Make(objtype::kGraphics);
  linked->flags |= objflag::kLinked;
  std::snprintf(linked->path, sizeof linked->path, "pic.png");
  // Locked before the opening, so that the object's own lock has to be told apart from the one the
  // opening sets.
  linked->flags |= objflag::kLocked;
  SSHandleACOpen(ctx(), (folder + "/pic.png").c_str());
  EXPECT_EQ(linked->openState, 0);
  SSHandleACOpen(ctx(), "pic.png");
  EXPECT_EQ(linked->openState, 1);
  EXPECT_NE(linked->flags & objflag::kLocked, 0u);
  EXPECT_NE(linked->flags & objflag::kSavedLocked, 0u) << "its own lock waits";
  // Dropping the saved lock lets the end of the task leave the object unlocked, which is checked
  // last.
  linked->flags &= ~objflag::kSavedLocked;
  SSHandleACTerm(ctx(), "pic.png");
  EXPECT_EQ(linked->openState, 1) << "the raw path is no end of it";
  linked->childTaskId = 41;
  hosttest::ClearRecordedMoxCalls();
  // The save event needs the full path to match, yet the file is read again under the raw path
  // stored in the object.
  SSHandleACDocMod(ctx(), (folder + "/pic.png").c_str());
  EXPECT_EQ(Last("ss_ins_read_file$").args.at(1).bytes, "pic.png") << "read again from its path";
  SSHandleACTerm(ctx(), (folder + "/pic.png").c_str());
  EXPECT_EQ(linked->openState, 0);
  EXPECT_EQ(linked->flags & objflag::kLocked, 0u);
  EXPECT_STREQ(linked->path, "pic.png") << "a linked object keeps its file";
  ::rmdir(folder.c_str());
}

TEST_F(InsetCallsTest, AnOpenThatFailsLeavesNoCopy) {
  Answer("ss_start_inset_obj$", [](auto) -> MoxData {
    MoxStrAbort(4135, "No application here edits this kind of document", "x");
  });
  SSObject* o = Make(objtype::kGraphics);
  // The abort ends inside the call: the user sees its code in a message, the caller gets -1, and
  // the path is empty again.
  ASSERT_EQ(SSOpenInsetObject(ctx(), &o), -1);
  EXPECT_EQ(o->path[0], '\0');
  ASSERT_FALSE(hosttest::ShownMessages().empty());
  EXPECT_EQ(hosttest::ShownMessages().back().code, 4135);
}

}  // namespace
}  // namespace gridwork::testing
