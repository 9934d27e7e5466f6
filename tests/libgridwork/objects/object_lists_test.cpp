// Sheet object lists: appending, searching by name and by child task (the
// latter through the export table, as the host calls it), new names, flag
// letters and properties, and the file tokens of types and placement.
#include "objects/object_lists.h"

#include <cstring>
#include <string>

#include "../model/sheet_fixture.h"
#include "model/row_table.h"
#include "objects/sheet_object.h"
#include "shell/export_table.h"

namespace gridwork::testing {
namespace {

// Puts zero-filled records straight on a sheet's list without SSCreateObj, so a record holds only
// what Add and ssAddObjToList set.
class ObjectListsTest : public SheetTest {
 protected:
  // A new object on the sheet's list; the list owns it from then on.
  SSObject* Add(int sheet, const char* name, int type = objtype::kGraphics, int32_t task = -1) {
    // The memory belongs to the context's owner task, as the list takes the record over and no
    // test here frees it. The name is copied without a length check and must fit the record's
    // array.
    auto* o = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx()), 1, sizeof(SSObject)));
    std::strcpy(o->name, name);
    o->type = type;
    o->childTaskId = task;
    EXPECT_EQ(ssAddObjToList(ctx(), o, sheet), 1);
    return o;
  }
};

TEST_F(ObjectListsTest, ObjectsJoinTheirSheetInOrderAndAreFoundSheetBySheet) {
  // Sheet 1 has to exist before an object can join it; adding to a missing sheet is refused, as
  // the last check shows for sheet 5.
  mkplate(ctx(), 1);
  SSObject* b = Add(1, "Same");
  SSObject* a = Add(0, "Same");
  SSObject* c = Add(0, "Other");
  ASSERT_EQ(ssGetNumObjs(ctx(), 0), 2);
  EXPECT_EQ(ssGetObjList(ctx(), 0)[1], c);
  EXPECT_EQ(ssGetObjList(ctx(), 1)[0], b);
  // The record started with zero flags, so both bits come from joining the list.
  EXPECT_EQ(a->flags & (objflag::kReformat | objflag::kRedraw),
            objflag::kReformat | objflag::kRedraw);
  // Sheet 0 comes first, whatever was added first.
  EXPECT_EQ(GetNamedObj(ctx(), "Same"), a);
  // Names are compared with case.
  EXPECT_EQ(GetNamedObj(ctx(), "same"), nullptr);
  EXPECT_EQ(ssGetObjList(ctx(), 5), nullptr);
  EXPECT_EQ(ssGetNumObjs(ctx(), 5), 0);
  EXPECT_EQ(ssDoAddObjToList(ctx(), a, 5), 0);
}

TEST_F(ObjectListsTest, NewNamesTakeTheFirstFreeNumber) {
  Add(0, "Chart1", objtype::kChart);
  Add(0, "Chart2", objtype::kChart);
  // With 1, 2 and 4 taken the gap at 3 is filled; neither the highest number plus one nor a count
  // decides. Numbering starts at 1, so the first button is "Button1" and not plain "Button".
  Add(0, "Chart4", objtype::kChart);
  char name[32];
  ASSERT_EQ(ssGenNewObjName(ctx(), "Chart", name), 1);
  EXPECT_STREQ(name, "Chart3");
  ASSERT_EQ(ssGenNewObjName(ctx(), "Button", name), 1);
  EXPECT_STREQ(name, "Button1");
}

TEST_F(ObjectListsTest, ChildTaskSearchThroughTheExportTableMatchesTheApplicationType) {
  using Finder = SSObject* (*)(SSContext*, int32_t, int32_t);
  Finder find = nullptr;
  // The table ends at an entry with a null name. The cast must match the function's real
  // signature, since the compiler cannot check it through the table.
  for (WqShlibFunc* e = SSGetExportTable(); e->name != nullptr; ++e)
    if (std::strcmp(e->name, "GetObjFromUID") == 0) find = reinterpret_cast<Finder>(e->func);
  ASSERT_NE(find, nullptr);
  Add(0, "Picture", objtype::kGraphics, 77);
  // Both objects share task 77, so only the application type tells them apart. Asking for 1 must
  // pass over the picture, although it comes first in the list.
  SSObject* words = Add(0, "Letter", objtype::kWords, 77);
  EXPECT_EQ(find(ctx(), 77, 1), words);
  EXPECT_EQ(find(ctx(), 78, 1), nullptr);
  EXPECT_EQ(find(ctx(), 77, 2)->type, objtype::kGraphics);
  // Every type without an application type of its own is 2.
  const int table[][2] = {{1, 2},  {2, 2},   {4, 6},   {8, 5},    {16, 2},   {32, 3},
                          {64, 1}, {128, 7}, {256, 9}, {512, 11}, {1024, 2}, {4096, 2}};
  for (const auto& row : table) EXPECT_EQ(ssAppTypeFromObjType(row[0]), row[1]) << row[0];
}

TEST_F(ObjectListsTest, LettersAndPropertiesSetFlagsAndOnlyPlacementIsCleared) {
  SSObject* o = Add(0, "Box");
  // Joining the list set flags, so they are cleared to leave only what the letters set.
  o->flags = 0;
  // M and R together give placement 3, and the unknown x is skipped without ending the scan.
  setObjAttrs(ctx(), o, "MxRAH");
  EXPECT_EQ(ObjPlacement(o), 3);
  EXPECT_EQ(o->flags & (objflag::kAtCell | objflag::kHidden), objflag::kAtCell | objflag::kHidden);
  EXPECT_EQ(o->flags & (objflag::kLocked | objflag::kPrint), 0u);
  setObjAttrs(ctx(), o, "LP");
  EXPECT_NE(o->flags & objflag::kLocked, 0u);
  // Placement goes from 3 to 2, which needs the old bits cleared first: merely adding 2 to 3 would
  // leave 3.
  SSSetProperties(ctx(), o, 0, 1, 0, 0, 0, 0);
  EXPECT_EQ(ObjPlacement(o), 2);
  EXPECT_NE(o->flags & objflag::kHidden, 0u);  // never cleared
}

TEST(ObjectTokensTest, TablesAsStoredFilesHaveThem) {
  const struct {
    int mode;
    const char* token;
  } modes[] = {{0, "Move and don't resize with cells"},
               {1, "Move and don't resize with cells"},
               {2, "Don't move or resize with cells"},
               {3, "Move and don't resize with cells"}};
  // The context is null throughout this test, so the token functions must work without reading it.
  for (const auto& m : modes) EXPECT_STREQ(getObjPropTokenFromType(nullptr, m.mode), m.token);
  EXPECT_EQ(getObjPropertyFromToken(nullptr, "Don't move or resize with cells"), 2);
  // Unknown placement text falls back to 1, and the unknown type "Movie" below falls back to 1
  // too.
  EXPECT_EQ(getObjPropertyFromToken(nullptr, "Stay"), 1);

  EXPECT_EQ(getObjTypeFromToken(nullptr, "Builder"), 512);
  EXPECT_EQ(getObjTypeFromToken(nullptr, "Equation"), 4);
  EXPECT_EQ(getObjTypeFromToken(nullptr, "Movie"), 1);
  // Types 512 and 1024 share the token "Builder", which reads back as 512, so 1024 does not
  // survive being written and read.
  EXPECT_STREQ(getObjTokenStrFromType(nullptr, 1024), "Builder");
  EXPECT_STREQ(getObjTokenStrFromType(nullptr, 2), "Chart");
  EXPECT_STREQ(getObjTokenStrFromType(nullptr, 4096), "Graphics");
}

}  // namespace
}  // namespace gridwork::testing
