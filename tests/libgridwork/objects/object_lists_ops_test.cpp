// Object lists and the life cycle of records on a constructed sheet whose
// rows are 18 pixels and columns 83 (layout_fixture.h): names, tokens and
// property letters, removing, the window's visible list, making charts and
// buttons, stacking, reading files into records and the set-up after a load.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "../display/layout_fixture.h"
#include "model/doc_globals.h"
#include "model/units.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_load.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "views/doc_position_cache.h"

namespace gridwork::testing {
namespace {

// Objects come from SSCreateObj, which also puts them on sheet 0's list. A test that frees one
// therefore takes it off the list first, so that the list keeps no pointer to a dead record.
class ObjectLifeTest : public LayoutTest {
 protected:
  // The task number is stored in childTaskId as given. With -1 the object is still made and
  // listed, only without a task.
  SSObject* Make(const char* name, int32_t type, SSRect at, int32_t task = 7,
                 const char* path = nullptr, int linked = 0, const char* title = nullptr) {
    SSCoord cell{1, 1, 0};
    return SSCreateObj(ctx(), name, type, path, linked, nullptr, nullptr, &at, title, 0, task,
                       &cell, 0, 0, 0);
  }
  // Builds a name only; the test creates the file and unlinks it. The process id keeps test
  // processes running at the same time from sharing a file.
  std::string Scratch(const char* name) {
    return std::string(::testing::TempDir()) + "/objlife_" + std::to_string(getpid()) + name;
  }
};

TEST_F(ObjectLifeTest, NamesTokensAndLetters) {
  char name[kObjTextMax + 1];
  // Each generated name has to be taken by a real object before the next round, because the
  // generator looks for the first free name. Without the Make call the second round would give
  // "Chart" again.
  for (const char* want : {"Chart", "Chart1", "Chart2"}) {
    ASSERT_EQ(SSGenObjName(ctx(), objtype::kChart, name), 1);
    EXPECT_STREQ(name, want);
    ASSERT_NE(Make(name, objtype::kChart, SSRect{0, 0, 40, 40}), nullptr);
  }
  EXPECT_EQ(SSUniqueObjName(ctx(), "Chart1"), 0);
  EXPECT_EQ(SSUniqueObjName(ctx(), "Chart3"), 1);
  EXPECT_EQ(getObjTypeFromToken(ctx(), "Builder"), 512);
  EXPECT_STREQ(getObjTokenStrFromType(ctx(), 1024), "Builder");
  // Placements 0 and 3 are written with the text of placement 1, so reading that text back gives 1
  // and the original number is lost.
  for (int placement : {0, 3}) {
    const char* text = getObjPropTokenFromType(ctx(), placement);
    EXPECT_STREQ(text, "Move and don't resize with cells");
    EXPECT_EQ(getObjPropertyFromToken(ctx(), text), 1);
  }
  struct Case {
    const char* text;
    int type;
  } types[] = {{"Graphics", 1}, {"Chart", 2}, {"Audio", 8}, {"Button", 16}, {"Words", 0}};
  // "Words" gives 0 here, no type at all, so a caller has to be ready for 0.
  for (const Case& c : types) EXPECT_EQ(SSCvtStrToObjType(ctx(), c.text), c.type) << c.text;

  SSObject* o = GetNamedObj(ctx(), "Chart");
  // Clearing kLocked while setting kSavedLocked makes the two bits disagree, so the letter L shows
  // which one was read. With openState 0 the cleared kLocked counts and the L disappears.
  o->flags = (o->flags & ~objflag::kLocked) | objflag::kSavedLocked | objflag::kHidden;
  o->openState = 3;
  char letters[8];
  SSCvtPropertiesToStr(ctx(), o, letters);
  EXPECT_STREQ(letters, "MPLH");  // the saved lock while open, not the forced one
  o->openState = 0;
  SSCvtPropertiesToStr(ctx(), o, letters);
  EXPECT_STREQ(letters, "MPH");
  int move = 9, stay = 9, hidden = 9, locked = 9, at = 0, print = 0;
  SSExtractProperties(ctx(), o, &move, &stay, &hidden, &locked, &at, &print);
  // Each output has its own weight, so one sum checks all six: 1 for move, 4 for hidden and 32 for
  // print make 37. An output left at its starting 9 would show, as stay alone would then add 18.
  EXPECT_EQ(move + stay * 2 + hidden * 4 + locked * 8 + at * 16 + print * 32, 1 + 4 + 32);
  EXPECT_EQ(SSSetObjUpdate(ctx(), "Chart2"), 1);
  EXPECT_NE(GetNamedObj(ctx(), "Chart2")->flags & objflag::kUpdateRequested, 0u);
  EXPECT_EQ(SSSetObjUpdate(ctx(), "none"), 0);
}

TEST_F(ObjectLifeTest, RemovingTheOnlyObjectLeavesNoArray) {
  SSObject* o = Make("One", objtype::kChart, SSRect{0, 0, 40, 40});
  // Removing only takes the pointer off the list. The record stays valid for the second removal
  // below and has to be freed separately.
  ssRemoveObjFromList(ctx(), o, 0);
  EXPECT_EQ(ssGetObjList(ctx(), 0), nullptr);
  EXPECT_EQ(ssGetNumObjs(ctx(), 0), 0);
  ssRemoveObjFromList(ctx(), o, 0);  // not listed: nothing changes
  EXPECT_EQ(ssGetNumObjs(ctx(), 0), 0);
  // The sheet count is one past the last sheet index, so this asks about a sheet that does not
  // exist and must get 0.
  EXPECT_EQ(ssGetNumObjs(ctx(), g()->sheetCount), 0);
  ssFreeObj(ctx(), o);
}

TEST_F(ObjectLifeTest, TheVisibleListGrowsZeroFilledAndFindsByName) {
  const SSRect r{5, 6, 7, 8};
  // Writing position 3 of an empty list makes four entries, and 0 to 2 have to read as empty until
  // something fills them.
  ssAddObjToWin(ctx(), "Late", &r, 3);
  ASSERT_EQ(Win()->objectCount, 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Win()->objects[i].name, nullptr);
    EXPECT_EQ(Win()->objects[i].width, 0);
  }
  ssAddObjToWin(ctx(), "First", &r, 0);
  EXPECT_EQ(Win()->objectCount, 4);  // never shrinks here
  // The lookup goes by name, so a local record that is on no list will do. Entries 1 and 2 still
  // have null names, and the search must get past them to reach "Late" in entry 3.
  SSObject probe{};
  std::strcpy(probe.name, "Late");
  SSRect got{};
  ASSERT_EQ(ssGetObjRectFromWinList(ctx(), &probe, &got), 1);
  EXPECT_EQ(got.height, 8);
  // Cutting to length 0 releases the array and leaves a null pointer, not an empty block.
  ssCutWinObjList(ctx(), 0);
  EXPECT_EQ(Win()->objects, nullptr);
}

TEST_F(ObjectLifeTest, ANewChartIsUnlinkedWithoutPathOrRedisplayFlags) {
  // Cleared first, so that finding it clear afterwards shows that making a chart does not set it.
  SetFlag(ctx(), ctxflag::kRedisplayAllObjects, false);
  // A path and linked = 1 are passed, yet for a chart both are dropped: the path stays empty and
  // the linked count stays 0.
  SSObject* o = Make("Chart", objtype::kChart, SSRect{0, 0, 83, 36}, 7, "/tmp/x.mg", 1);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->path[0], '\0');
  EXPECT_EQ(g()->linkedObjCount, 0);
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kRedisplayAllObjects));
  EXPECT_EQ(o->childTaskId, 7);
  EXPECT_EQ(o->appType, 2);
  EXPECT_EQ(o->flags & objflag::kClipModeMask, 0u);
  EXPECT_EQ(ObjPlacement(o), 1);
  // The source size comes from the displayed one at 100 %.
  EXPECT_EQ(o->sourceSize[0], SSxpixtomil(ctx(), 83));
}

TEST_F(ObjectLifeTest, AWidthZeroButtonIsSizedFromItsTitle) {
  int w = 0, h = 0;
  ssMeasureButtonTitle(ctx(), "OK", &w, &h);
  SSObject* o = Make("Button", objtype::kButton, SSRect{0, 0, 0, 0}, -1, nullptr, 0, "OK");
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->buttonText, "OK");
  // The margins are 30 pixels across and 20 down in total. A title measuring 16 by 13 would give a
  // button of 46 by 33.
  EXPECT_EQ(o->rect.width, w + 30);
  EXPECT_EQ(o->rect.height, h + 20);
  EXPECT_EQ(o->flags & objflag::kPrint, 0u);  // buttons never print
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kRedisplayAllObjects));
  // Another object whose task cannot start stays, without one.
  SSObject* picture = Make("Picture", objtype::kGraphics, SSRect{0, 0, 50, 50}, -1);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->childTaskId, -1);
  EXPECT_EQ(ssGetNumObjs(ctx(), 0), 2);
}

TEST_F(ObjectLifeTest, StackingMoves) {
  SSObject* a = Make("A", objtype::kChart, SSRect{0, 0, 9, 9});
  SSObject* b = Make("B", objtype::kChart, SSRect{0, 0, 9, 9});
  // The list order is the stacking order with the last entry in front, so A, B becomes B, A. The
  // result is 1 when something moved and 0 when the object was already at that end.
  EXPECT_EQ(SSMoveObjForward(ctx(), a), 1);  // two objects: to the front
  EXPECT_EQ(ssGetObjList(ctx(), 0)[1], a);
  EXPECT_EQ(SSMoveObjForward(ctx(), a), 0);
  // A new object joins in front, which makes the order B, A, C.
  SSObject* c = Make("C", objtype::kChart, SSRect{0, 0, 9, 9});
  EXPECT_EQ(SSMoveObjBackWard(ctx(), b), 0);  // already first
  EXPECT_EQ(SSMoveObjForward(ctx(), b), 1);   // swaps with the next
  // The array is fetched once and read again after the later moves, so these must reorder it in
  // place. The order goes from A, B, C to C, A, B and back.
  SSObject** l = ssGetObjList(ctx(), 0);
  EXPECT_TRUE(l[0] == a && l[1] == b && l[2] == c);
  EXPECT_EQ(SSMoveObjToBack(ctx(), c), 1);
  EXPECT_EQ(l[0], c);
  EXPECT_EQ(SSMoveObjToFront(ctx(), c), 1);
  EXPECT_TRUE(l[0] == a && l[1] == b && l[2] == c);
}

TEST_F(ObjectLifeTest, FilesReadIntoARecord) {
  SSObject* o = Make("Pic", objtype::kChart, SSRect{0, 0, 9, 9});
  const std::string empty = Scratch("empty");
  std::fclose(std::fopen(empty.c_str(), "w"));
  EXPECT_EQ(SSReadGraphicObjFile(ctx(), &o, empty.c_str()), 0);
  EXPECT_EQ(o->dataLength, 0);
  const std::string png =
      std::string(GW_SOURCE_DIR) + "/tests/libgridwork/objects/fixtures/dot.png";
  struct stat st {};
  ASSERT_EQ(stat(png.c_str(), &st), 0);
  // Reading may give the record a new address while the sheet's list still holds the old one. The
  // old pointer is kept so that its list entry can be found and replaced.
  SSObject* was = o;
  EXPECT_EQ(SSReadGraphicObjFile(ctx(), &o, png.c_str()), 1);
  EXPECT_EQ(o->dataLength, st.st_size);
  EXPECT_EQ(std::memcmp(ObjData(o), "\x89PNG", 4), 0);
  SSUpdateGraphicObjList(ctx(), was, o);  // the caller's part when the record moved
  EXPECT_EQ(ssGetObjList(ctx(), 0)[0], o);
  const std::string fifo = Scratch("fifo");
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here. The
  // reader has to turn it down without waiting, or the test would hang.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SSReadGraphicObjFile(ctx(), &o, fifo.c_str()), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(SSReadGraphicObjFile(ctx(), &o, "/nonexistent/file"), 0);
  unlink(fifo.c_str());
  unlink(empty.c_str());
}

TEST_F(ObjectLifeTest, FreeingDeletesOnlyATemporaryFileThisSheetMade) {
  const std::string kept = Scratch("kept");
  std::fclose(std::fopen(kept.c_str(), "w"));
  SSObject* read = Make("FromFile", objtype::kChart, SSRect{0, 0, 9, 9});
  // The path is set without kOwnsTempFile, and that flag, not the path, decides whether freeing
  // deletes the file.
  std::snprintf(read->path, sizeof read->path, "%s", kept.c_str());  // as a file may bring it
  ssRemoveObjFromList(ctx(), read, 0);
  ssFreeObj(ctx(), read);
  EXPECT_EQ(access(kept.c_str(), F_OK), 0);
  SSObject* made = Make("Made", objtype::kChart, SSRect{0, 0, 9, 9});
  // This creates the file as well as writing its name into path, which is why it can be found on
  // disk before the object is freed.
  SSGenObjTempFile(ctx(), objtype::kChart, made->path);
  made->flags |= objflag::kOwnsTempFile;
  // Copied because path lies inside the record and is gone after ssFreeObj.
  const std::string temp = made->path;
  EXPECT_NE(temp.find("/ch"), std::string::npos);
  EXPECT_EQ(access(temp.c_str(), F_OK), 0);
  ssRemoveObjFromList(ctx(), made, 0);
  ssFreeObj(ctx(), made);
  EXPECT_NE(access(temp.c_str(), F_OK), 0);
  unlink(kept.c_str());
}

TEST_F(ObjectLifeTest, ARevision420ButtonAtFullSizeTakesItsMilsAsDisplaySize) {
  SSObject* o = SSAllocObj(ctx(), 0);
  ASSERT_NE(o, nullptr);
  std::strcpy(o->name, "Old");
  o->type = objtype::kButton;
  o->revision = 420;
  o->anchor = SSRange{2, 3, 1, 0, 2, 0};
  o->botXOff = o->botYOff = 0.5;
  o->rect.width = 1500;  // mils while the file is read
  o->rect.height = 600;
  // Clip mode 15 does not survive the load: the button ends with 1 and the chart with 0.
  o->flags |= 15u << objflag::kClipModeShift | objflag::kPrint;
  // A chart whose document cannot start keeps its place all the same.
  SSObject* chart = SSAllocObj(ctx(), 0);
  ASSERT_NE(chart, nullptr);
  std::strcpy(chart->name, "Drawn");
  chart->type = objtype::kChart;
  chart->revision = 420;
  chart->anchor = SSRange{4, 6, 2, 0, 3, 0};
  chart->flags |= 15u << objflag::kClipModeShift;
  ASSERT_EQ(g()->zoom, 100);
  SSInitObjects(ctx());
  // Both records are looked up again by name, so nothing below relies on pointers from before the
  // load.
  o = GetNamedObj(ctx(), "Old");
  chart = GetNamedObj(ctx(), "Drawn");
  EXPECT_EQ((chart->flags & objflag::kClipModeMask) >> objflag::kClipModeShift, 0u);
  EXPECT_EQ(chart->appType, 2);
  EXPECT_EQ(chart->docType, 201);
  EXPECT_EQ(chart->rect.x, ssConvertColToLoc(ctx(), View(), 2));
  EXPECT_NE(ssObjGetViewDocPosEntry(ctx(), View(), "Drawn", 0), nullptr);
  EXPECT_EQ(o->flags & objflag::kPrint, 0u) << "a button is never printed";
  // The 1500 by 600 mils move unchanged into displaySize, while rect.width becomes the same width
  // in pixels. The end anchor with its 0.5 fractions does not set the size.
  EXPECT_EQ(o->displaySize[0], 1500);
  EXPECT_EQ(o->displaySize[1], 600);
  EXPECT_EQ(o->rect.width, SSxmiltopix(ctx(), 1500));
  // The load measures the screen again; the corner is cell B3's in the view.
  EXPECT_EQ(o->rect.x, ssConvertColToLoc(ctx(), View(), 1));
  EXPECT_EQ(o->rect.y, ssConvertRowToLoc(ctx(), View(), 2));
  EXPECT_EQ((o->flags & objflag::kClipModeMask) >> objflag::kClipModeShift, 1u);
  // The load has already placed the button, so no reformat may be left pending.
  EXPECT_EQ(o->flags & objflag::kReformat, 0u);
}

}  // namespace
}  // namespace gridwork::testing
