// Objects through the clipboard: the inset description of an object, read
// back element by element, and an object made again from it at the current
// cell.
#include "restructure/object_transfers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/files_testing.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "restructure_fixture.h"

namespace gridwork::testing {
namespace {

// Gives a picture object settings that can be told apart, turns it into an inset description and
// checks what is read from it, first directly and then through a transfer record over a memory
// file object. In the transfer test the write comes first, because SSxferInGraphicObj reads the
// same record, and the current cell is set between the two calls because it decides where the new
// object is anchored.
class ObjectTransferTest : public RestructureTest {
 protected:
  SSObject* Picture(bool linked) {
    const SSCoord at = Addr("B2");
    mkplate(ctx(), 0);
    SSObject* o =
        SSCreateObj(ctx(), "Graphic1", objtype::kGraphics, "/tmp/picture.gif", linked ? 1 : 0,
                    "mymac", "filtermac", nullptr, nullptr, 0, -1, &at, 0, 201, 0);
    EXPECT_NE(o, nullptr);
    // The two scales differ so that a mix-up of x and y would show.
    o->xScale = 50.0;
    o->yScale = 75.0;
    // The old clip mode is masked out before 2 is put in; or-ing 2 onto a leftover 1 would give 3.
    o->flags = (o->flags & ~objflag::kClipModeMask) | objflag::kProportional |
               (2u << objflag::kClipModeShift);
    // Only element 2 is filled, and the round trip expects sourceInfo to be that text itself, not
    // the array around it.
    MoxData info = WqMakeArray(3);
    info = WqAddStrToArray(info, 2, "source");
    o->description = info;
    return o;
  }
};

TEST_F(ObjectTransferTest, AnInsetDescriptionRoundTripsItsThirteenElements) {
  SSObject* o = Picture(true);
  const MoxData d = SSGetClipBoardDataForInset(ctx(), o);
  EXPECT_EQ(WqArraySize(d), 13);
  EXPECT_STREQ(WqStrPtrFromArray(d, 0), "linked");
  EXPECT_STREQ(WqStrPtrFromArray(d, 8), "scale if clips");
  EXPECT_STREQ(WqStrPtrFromArray(d, 11), "/tmp/picture.gif");
  EXPECT_EQ(WqArrayElement(d, 12), 0u);
  const SSInsetDescription back = ssReadInsetDescription(d);
  EXPECT_TRUE(back.linked);
  EXPECT_EQ(back.docType, 201);
  EXPECT_EQ(back.appType, o->appType);
  EXPECT_STREQ(back.filterMacro, "filtermac");
  EXPECT_STREQ(back.macro, "mymac");
  EXPECT_STREQ(WqStrPtrFromDataPtr(back.sourceInfo), "source");
  EXPECT_EQ(back.xScale, 50.0);
  EXPECT_EQ(back.yScale, 75.0);
  EXPECT_EQ(back.clipMode, 2);
  EXPECT_EQ(back.proportional, 1);
  EXPECT_EQ(back.centered, 0);
  EXPECT_STREQ(back.path, "/tmp/picture.gif");
  // Freed only after the last check on back, so its texts are read while the description still
  // exists.
  WqFreeData(d);
}

TEST_F(ObjectTransferTest, TheClipModeReadsAsTextOrNumber) {
  // Known texts and the number 1 give their mode; a number out of range (5) or an unknown text
  // ("stretch") falls back to 0.
  const struct {
    MoxData value;
    int32_t mode;
  } cases[] = {{WqMakeStrData(-1, "scale if clips"), 2},
               {WqMakeStrData(-1, "scale to fit"), 1},
               {WqMakeIntData(1), 1},
               {WqMakeIntData(5), 0},
               {WqMakeStrData(-1, "stretch"), 0}};
  for (const auto& c : cases) {
    MoxData d = WqMakeArray(13);
    d = WqAddStrToArray(d, 0, "embedded");
    // The array takes the value over, so freeing d frees it too and a case's value can be used
    // only once.
    d = WqWriteArray(d, 8, c.value);
    EXPECT_EQ(ssReadInsetDescription(d).clipMode, c.mode);
    EXPECT_FALSE(ssReadInsetDescription(d).linked);
    WqFreeData(d);
  }
}

TEST_F(ObjectTransferTest, IncomingInsetDataMakesALinkedObjectAtTheCurrentCell) {
  SSObject* o = Picture(true);
  WqTransferRecord r{};
  r.type = WqXA_INSET;
  r.fileObjWord = WQ_FILEOBJ_MEMORY;
  hosttest::NewMemoryFileObject(DezoMyPid(), r.fileObjArea);
  ASSERT_EQ(SSWriteGraphicObjToClipBoard(ctx(), &r, o->name), 1);
  ctx()->curWin->currentCell = Addr("D4");
  ASSERT_EQ(SSxferInGraphicObj(ctx(), &r), 1);
  SSObject* made = GetNamedObj(ctx(), "Graphics");  // the type's word, free yet
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->flags & objflag::kLinked, 0u);
  EXPECT_STREQ(made->path, "/tmp/picture.gif");
  EXPECT_STREQ(made->macro, "mymac");
  EXPECT_EQ(made->xScale, 50.0);
  EXPECT_EQ((made->flags & objflag::kClipModeMask) >> objflag::kClipModeShift, 2u);
  // D4 is row 3, column 3 counted from 0. The source sits at B2, so an anchor copied from it would
  // fail here.
  EXPECT_EQ(made->anchor.firstRow, 3);
  EXPECT_EQ(made->anchor.firstColumn, 3);
}

TEST_F(ObjectTransferTest, AButtonIsNeverGivenOut) {
  const SSCoord at = Addr("A1");
  mkplate(ctx(), 0);
  ASSERT_NE(SSCreateObj(ctx(), "Button1", objtype::kButton, "", 0, "go", nullptr, nullptr, "Go", 0,
                        -1, &at, 0, 0, 0),
            nullptr);
  WqTransferRecord r{};
  // Set beforehand so that the 0 expected at the end shows that the refusal itself clears the
  // type.
  r.type = WqXA_INSET;
  r.fileObjWord = WQ_FILEOBJ_MEMORY;
  hosttest::NewMemoryFileObject(DezoMyPid(), r.fileObjArea);
  EXPECT_EQ(SSWriteGraphicObjToClipBoard(ctx(), &r, "Button1"), 0);
  EXPECT_EQ(r.type, 0);
}

}  // namespace
}  // namespace gridwork::testing
