// The Java client's window record and reset protocol, its command codes and
// its notices, through the command road where a code exists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/testing/macro_testing.h"
#include "java_client_fixture.h"
#include "model/doc_globals.h"
#include "model/formats/colour_table.h"
#include "model/ss_context.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork::testing {
namespace {

using Texts = std::vector<std::string>;

// Each case starts from a pending cell and a client past its initial load, resets it and reads
// which reload was sent. Between 1311 and 1312 resets are only remembered, and they end as one
// reload: a full one (202) wins wherever it stands in the sequence, otherwise a partial one (220)
// goes out. Outside that bracket a reset sends its reload at once.
TEST_F(JavaClientTest, ResetsCollapseWhileDeferredAndKeepWhatTheyShould) {
  struct Case {
    const char* name;
    bool deferred;
    std::vector<int> resets;  // 1 full, 0 partial
    bool selectionOff;
    Texts reloads;  // the init records' codes and flags
  };
  const Case cases[] = {
      {"two partial and one full while deferred", true, {0, 1, 0}, false, {"202"}},
      {"partial while deferred", true, {0, 0}, false, {"220"}},
      {"partial, not deferred", false, {0}, false, {"220"}},
      {"full with selection notices off", false, {1}, true, {"202"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JavaNoteCell(ctx_, 2, 3, 0);
    // Nine is a value the reset must replace; 1 is expected afterwards for both kinds of reset.
    Rec()->poolsSent = 9;
    // The initial load flag is left out here, so finding it below shows that the reset put it
    // back.
    Rec()->loadState = kJavaMorePending;
    if (c.selectionOff) ctx_->macro.javaSelectionNotify = 0;
    hosttest::ClearJavaNotices();
    if (c.deferred) {
      ASSERT_EQ(Call(1311, {}), 0);
    }
    for (int full : c.resets) ssJavaResetClient(ctx_, full);
    if (c.deferred) {
      // These filtered reads leave the log as it is, so the records collected after 1312 are
      // complete.
      EXPECT_TRUE(Sent("init", 202).empty() && Sent("init", 220).empty()) << "nothing until 1312";
      ASSERT_EQ(Call(1312, {}), 0);
    }
    Texts codes;
    for (const auto& n : hosttest::JavaNotices())
      if (n.kind == "init") codes.push_back(std::to_string(n.code));
    EXPECT_EQ(codes, c.reloads);
    // Whether the case counts as full is taken from the expected reload, not from the list of
    // resets, since a mixed list such as 0, 1, 0 ends as a full one.
    const bool full = c.reloads == Texts{"202"};
    EXPECT_EQ(Rec()->poolsSent, 1);
    EXPECT_EQ(Rec()->loadState, kJavaInitialLoad | kJavaMorePending);
    // A partial reset keeps the pending cells; a full one notes every cell
    // again (none here but the empty sheet's).
    if (!full) {
      EXPECT_NE(Rec()->pendingSheets[0], nullptr);
    }
    if (c.selectionOff) {
      EXPECT_EQ(ctx_->macro.javaSelectionNotify, 0);
    }
    EXPECT_EQ(ctx_->macro.javaResetState, 0);
    // The cases share one context, so the switch is turned on again for the next one.
    ctx_->macro.javaSelectionNotify = 1;
  }
}

TEST_F(JavaClientTest, CodesWithoutAResultAnswerNoneAndTheWindowIdIsTheHosts) {
  // Starting from 99 shows that a command without a result writes 0 over the caller's variable.
  MoxData r = 99;
  ASSERT_EQ(Call(3002, {}, &r), 0);
  EXPECT_EQ(r, 0u);
  ASSERT_EQ(Call(3021, {}, &r), 0);
  EXPECT_EQ(WqIntFromDataPtr(r), 7);
  WqFreeData(r);
  // 3020 by host window id: the other window stays current after the call.
  ssInitWindow(ctx_, 1);
  Serve(&ctx_->windows[1], 9);
  // The argument is the host's window id, 9, while curWinNum is the index in the window table, 1.
  // The task's bound window follows the switch and becomes 9 << 16 | 1, which is 589825.
  ASSERT_EQ(Call(3020, {WqMakeIntData(9)}), 0);
  EXPECT_EQ(ctx_->curWinNum, 1);
  ASSERT_EQ(Call(3021, {}, &r), 0);
  EXPECT_EQ(WqIntFromDataPtr(r), 9);
  WqFreeData(r);
  EXPECT_EQ(TaskInfo[task_].bound_win, 9 << 16 | 1);
  EXPECT_EQ(SSJVGetCurwinId(task_), static_cast<int32_t>(9u << 16 | 1));
  ASSERT_EQ(Call(3020, {WqMakeIntData(55)}), 0) << "an unknown id changes nothing";
  EXPECT_EQ(ctx_->curWinNum, 1);
}

// Both calls answer with the state in force, not with the value asked for.
TEST_F(JavaClientTest, SelectionNoticesSwitchOnlyForAWindowWithAClient) {
  EXPECT_EQ(SSJVSetSelectionNotify(ctx_, 0), 0);
  EXPECT_EQ(SSJVSelectionNotifyOn(ctx_), 0);
  EXPECT_EQ(SSJVSetSelectionNotify(ctx_, 1), 1);
  EXPECT_EQ(SSJVSelectionNotifyOn(ctx_), 1);
  // Only the id is zeroed here; the test leaves the client record attached. A request to switch on
  // is then answered with 0.
  ctx_->curWin->javaClientId = 0;
  EXPECT_EQ(SSJVSetSelectionNotify(ctx_, 1), 0);
  EXPECT_EQ(SSJVSelectionNotifyOn(ctx_), 0);
}

class JavaNoticesTest : public JavaClientTest {
 protected:
  // The record is zeroed and allocated for the document's owner task, so fields not set here are
  // zero. The list's answer is checked with EXPECT because gtest's ASSERT macros need a function
  // returning void.
  SSObject* AddObject(const char* name, int32_t type = objtype::kGraphics) {
    auto* o = static_cast<SSObject*>(TaskCalloc(OwnerTask(ctx_), 1, sizeof(SSObject)));
    std::strcpy(o->name, name);
    o->type = type;
    o->childTaskId = -1;
    o->rect = SSRect{10, 20, 30, 40};
    EXPECT_EQ(ssAddObjToList(ctx_, o, 0), 1);
    return o;
  }
};

// There are ten slots, and repeated changes to one object are not merged, so ten calls for the
// same box fill them all. The eleventh can be stored only after those ten have been sent as one
// notice.
TEST_F(JavaNoticesTest, ElevenObjectChangesFlushTheFirstTenThenTakeSlotZero) {
  SSObject* box = AddObject("Box");
  Rec()->objectFlush = 0;
  // Only the eleventh change carries the flag 1, which identifies it in slot 0 below.
  for (int i = 0; i < 11; ++i) SSJavaUpdateObjectInfo(ctx_, "Box", box, i == 10 ? 1 : 0);
  const Texts sent = Sent("notice", jnotice::kPendingObjects);
  ASSERT_EQ(sent.size(), 1u);
  // Ten pairs: {report, changed flag}.
  size_t pairs = 0;
  // The box's quoted name is counted, one for each report in the notice.
  for (size_t at = sent[0].find("\"Box\""); at != std::string::npos;
       at = sent[0].find("\"Box\"", at + 1))
    ++pairs;
  EXPECT_EQ(pairs, 10u);
  EXPECT_EQ(Rec()->pendingObjects[0], box);
  EXPECT_EQ(Rec()->pendingObjectChanged[0], 1);
  EXPECT_EQ(Rec()->pendingObjects[1], nullptr);
}

TEST_F(JavaNoticesTest, ARenameIsNoticedAndFillsNoSlot) {
  SSObject* box = AddObject("Box");
  Rec()->objectFlush = 0;
  // A name that differs from the object's own marks a rename. The notice goes out at once as old
  // name, new name, and no pending slot is used.
  SSJavaUpdateObjectInfo(ctx_, "Old", box, 0);
  EXPECT_EQ(Sent("notice", jnotice::kRename), (Texts{"[\"Old\", \"Box\"]"}));
  EXPECT_EQ(Rec()->pendingObjects[0], nullptr);
}

TEST_F(JavaNoticesTest, ObjectsReportOnlyWhenTheDocumentHasSome) {
  SSJVReportObjects(ctx_);
  EXPECT_EQ(SSJVFlushObjects(ctx_), 0) << "the full report of no objects sends nothing";
  // This Sent also empties the log, so what is read below belongs to the second report.
  EXPECT_EQ(Sent(), Texts{});
  AddObject("Button 1", objtype::kButton);
  AddObject("Odd", objtype::kRangeObject);  // no client code: left out
  SSJVReportObjects(ctx_);
  const Texts sent = Sent("notice", jnotice::kObjects);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("\"Button 1\""), std::string::npos);
  EXPECT_EQ(sent[0].find("\"Odd\""), std::string::npos);
  EXPECT_EQ(sent[0].rfind("[[[1, ", 0), 0u) << sent[0];
}

// The count starts at the second showing of the same text, so three calls give the plain text, (2)
// and (3). An empty text is never counted, however often it is repeated.
TEST_F(JavaNoticesTest, ARepeatedStatusTextShowsItsCount) {
  for (int i = 0; i < 3; ++i) ssJavaStatusMessage(ctx_, "X");
  ssJavaStatusMessage(ctx_, "");
  ssJavaStatusMessage(ctx_, "");
  EXPECT_EQ(Sent("info", 1), (Texts{"\"?sX\"", "\"?sX (2)\"", "\"?sX (3)\"", "\"?s\"", "\"?s\""}));
}

TEST_F(JavaNoticesTest, ColoursComeFromTheMapsInks) {
  SSAddColorDefToTable(ctx_, &ctx_->docGlobals->colorTable, "Dark", 10, 0, 0, 250, 0, 0);
  // A new definition goes to the end of the table, so its index is the count less one.
  const int dark = ctx_->docGlobals->colorTable.count - 1;
  EXPECT_EQ(SSJVGetColor(ctx_, 253), 0);
  EXPECT_EQ(SSJVGetColor(ctx_, 254), 16777215);
  // 1285 is 5 * 256 + 5, or 0x000505, so the 10 passed in the definition does not appear in the
  // answer. 16777215 above is 0xFFFFFF.
  EXPECT_EQ(SSJVGetColor(ctx_, dark), 1285);
}

// With nothing to send the flush answers -1, whereas SSJVFlushObjects answers 0 in the same
// situation. The pool count has to match the attributes present, otherwise the pools would still
// be waiting.
TEST_F(JavaNoticesTest, AFlushWithNothingPendingSendsNothing) {
  Rec()->objectFlush = 0;
  Rec()->poolsSent = ctx_->attrPools.attrs.count;
  Rec()->busyPointer = 0;
  EXPECT_EQ(SSJVFlush(ctx_, 0), -1);
  EXPECT_EQ(Sent(), Texts{});
}

}  // namespace
}  // namespace gridwork::testing
