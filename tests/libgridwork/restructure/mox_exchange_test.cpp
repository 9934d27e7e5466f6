// Macro tables and query data into cells and ranges out as macro data:
// entries load as typed (labels where the column or the text says so), the
// grid's edge cuts a table, links take the written extent, and a table that
// came through a transfer is one undoable step.
#include "restructure/mox_exchange.h"

#include <unistd.h>

#include <string>

#include "files/macro_data_file.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/testing/texts_testing.h"
#include "model/range_arith.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "restructure_fixture.h"

namespace gridwork::testing {
namespace {

// [[name, 0, type], ...] as a table description.
MoxData Description(std::initializer_list<std::pair<const char*, int>> columns) {
  MoxData list = 0;
  int i = 0;
  for (const auto& [name, type] : columns) {
    MoxData c = WqAddStrToArray(0, 0, name);
    c = WqAddIntToArray(c, 2, type);
    list = WqWriteArray(list, i++, c);
  }
  return WqWriteArray(WqMakeArray(1), 1, list);
}

MoxData Rows(std::initializer_list<std::initializer_list<const char*>> rows) {
  MoxData out = 0;
  int i = 0;
  for (const auto& row : rows) {
    MoxData r = 0;
    int j = 0;
    for (const char* text : row) r = WqAddStrToArray(r, j++, text);
    out = WqWriteArray(out, i++, r);
  }
  return out;
}

// The two-element source value: rows and description (both taken over).
MoxData Table(MoxData rows, MoxData description) {
  MoxData t = WqWriteArray(0, 0, rows);
  return WqWriteArray(t, 1, description);
}

class MoxExchangeTest : public RestructureTest {
 protected:
  void TearDown() override {
    MoxRegisterFunction("dbase_get_data_from_file@", nullptr);
    RestructureTest::TearDown();
  }
  bool IsText(const std::string& cell) {
    return CellOf(cell) != 0 && Kind(cell) == gridwork::Kind(SSCellKind::kText);
  }
  bool IsNumber(const std::string& cell) {
    return CellOf(cell) != 0 && Kind(cell) == gridwork::Kind(SSCellKind::kConstant);
  }
  void At(const std::string& cell) { ctx()->curWin->currentCell = Addr(cell); }
};

TEST_F(MoxExchangeTest, TextsLoadAsTypedUnlessTheyWouldBeFormulasOrTheColumnIsText) {
  struct Case {
    const char* text;
    int type;
    const char* shown;
    bool number;
  } cases[] = {
      {"=1+1", 0, "=1+1", false}, {"+A1", -1, "+A1", false}, {"123", 6, "123", false},
      {"123", 0, "123", true},    {"123", -1, "123", true},  {"a\tb\nc", 0, "a b c", false},
  };
  for (const Case& c : cases) {
    At("D4");
    EXPECT_EQ(ssDoLoadMoxDataInCell(ctx(), c.text, c.type), 1) << c.text;
    EXPECT_EQ(Shown("D4"), c.shown) << c.text;
    EXPECT_EQ(IsNumber("D4"), c.number) << c.text;
    EXPECT_EQ(IsText("D4"), !c.number) << c.text;
  }
  // A long text is cut at 1,096 characters.
  const std::string longText(1200, 'x');
  At("D5");
  ssDoLoadMoxDataInCell(ctx(), longText.c_str(), 6);
  EXPECT_EQ(Shown("D5").size(), 1096u);
}

TEST_F(MoxExchangeTest, QueryDataWithItsHeadingLoadedAtB2EndsAtC5) {
  const MoxData data =
      Table(Rows({{"1", "x"}, {"2", "y"}, {"3", "z"}}), Description({{"num", 0}, {"code", 6}}));
  At("H9");
  SSRange range = Rng("B2");
  EXPECT_EQ(SSLoadQueryData(ctx(), "orders", &range, data), 0);
  EXPECT_EQ(range.firstRow, 1);
  EXPECT_EQ(range.firstColumn, 1);
  EXPECT_EQ(range.lastRow, 4);
  EXPECT_EQ(range.lastColumn, 2);
  EXPECT_EQ(ctx()->curWin->currentCell.row, Addr("H9").row);  // the current cell stays
  EXPECT_EQ(Shown("B2"), "num");
  EXPECT_EQ(Shown("C2"), "code");
  EXPECT_TRUE(IsNumber("B3"));
  EXPECT_EQ(Shown("C5"), "z");

  // "headerless" sources write no heading; a macro-data file never does.
  range = Rng("E2");
  EXPECT_EQ(SSLoadQueryData(ctx(), "headerless orders", &range, data), 0);
  EXPECT_EQ(Shown("E2"), "1");
  EXPECT_EQ(range.lastRow, 3);
  range = Rng("H2");
  EXPECT_EQ(SSLoadMoxData(ctx(), &range, data), 0);
  EXPECT_EQ(Shown("H2"), "1");
  EXPECT_EQ(range.lastRow, 3);
  EXPECT_EQ(range.lastColumn, 8);
  WqFreeData(data);
}

TEST_F(MoxExchangeTest, SingleValuesFillOneColumnAndTheGridsEdgeCutsATable) {
  MoxData rows = WqAddStrToArray(0, 0, "first");
  MoxData wide = 0;
  for (const char* text : {"a", "b", "c", "d"})
    wide = WqAddStrToArray(wide, WqArraySize(wide), text);
  rows = WqWriteArray(rows, 1, wide);
  rows = WqAddIntToArray(rows, 2, 7);
  At("ZX10");  // column 699: three columns are left
  EXPECT_EQ(SSDoReadMoxData(ctx(), rows, 0, 0, 0), 1);
  EXPECT_EQ(Shown("ZX10"), "first");
  EXPECT_EQ(Shown("ZZ11"), "c");
  EXPECT_EQ(Shown("ZX12"), "7");
  EXPECT_EQ(ctx()->curWin->currentCell.row, Addr("ZX12").row);
  WqFreeData(rows);

  // Rows past the last row of the grid are not read.
  rows = Rows({{"1"}, {"2"}, {"3"}});
  At("A32766");
  EXPECT_EQ(SSDoReadMoxData(ctx(), rows, 0, 0, 0), 1);
  EXPECT_EQ(Shown("A32767"), "2");
  EXPECT_EQ(ctx()->curWin->currentCell.row, kMaxRow);
  WqFreeData(rows);
}

TEST_F(MoxExchangeTest, AnIncomingMacroTableIsOneUndoableStep) {
  Enter("C3", "old");
  WqTransferRecord record{};
  const MoxData data = Table(Rows({{"=1+1", "5"}, {"x", "6"}}), Description({{"f", 0}, {"g", 6}}));
  ASSERT_EQ(WqWriteMoxDataToClipboard(&record, data), 0);
  WqFreeData(data);
  At("B3");
  EXPECT_EQ(SSReadMoxData(ctx(), &record, 0), 1);
  EXPECT_EQ(Shown("B3"), "=1+1");
  EXPECT_TRUE(IsText("C3"));  // a text column
  EXPECT_EQ(Shown("C4"), "6");
  ASSERT_EQ(Undo(ctx()), 1);
  EXPECT_EQ(CellOf("B3"), 0u);
  EXPECT_EQ(CellOf("C4"), 0u);
  EXPECT_EQ(Shown("C3"), "old");
}

MoxData g_queryPath = 0;
MoxData QueryTool(int32_t count, const MoxData* args) {
  g_queryPath = count == 2 ? WqCopyData(args[0]) : 0;
  // The query tool reads the file it is given; here the file only has to exist.
  if (count != 2 || ::access(WqStrPtrFromDataPtr(args[0]), R_OK) != 0) return 0;
  return Table(Rows({{"10", "20"}}), Description({{"a", 0}, {"b", 0}}));
}

TEST_F(MoxExchangeTest, IncomingQueryDataGoesThroughTheQueryToolAndUndoesAsOneStep) {
  MoxRegisterFunction("dbase_get_data_from_file@", &QueryTool);
  WqTransferRecord record{};
  const MoxData anything = WqMakeStrData(-1, "query data");
  ASSERT_EQ(WqWriteMoxDataToClipboard(&record, anything), 0);
  WqFreeData(anything);
  At("D1");
  EXPECT_EQ(SSReadQueryData(ctx(), &record, 0), 1);
  EXPECT_EQ(Shown("D1"), "10");
  EXPECT_EQ(Shown("E1"), "20");
  // The temporary file the tool read is gone.
  EXPECT_NE(::access(WqStrPtrFromDataPtr(g_queryPath), F_OK), 0);
  WqFreeData(g_queryPath);
  ASSERT_EQ(Undo(ctx()), 1);
  EXPECT_EQ(CellOf("D1"), 0u);

  // A failing tool changes nothing.
  MoxRegisterFunction("dbase_get_data_from_file@", nullptr);
  At("D1");
  EXPECT_EQ(SSReadQueryData(ctx(), &record, 0), 0);
  EXPECT_EQ(CellOf("D1"), 0u);
}

TEST_F(MoxExchangeTest, ARangeGoesOutAsRowsOfDisplayTexts) {
  Enter({{"A1", "a"}, {"B1", "12"}, {"B2", "=B1*2"}});
  WqTransferRecord record{};
  const SSRange range = Rng("A1..B2");
  ASSERT_EQ(SSWriteAsMoxData(ctx(), &record, &range), 0);
  char path[WQ_PATH_MAX + 1];
  ASSERT_NE(WqTempFile(nullptr, path), nullptr);
  ASSERT_EQ(FSWriteFileObjAsFile(path, 0600, record.fileObjWord, record.fileObjArea), 0);
  const MoxData rows = ssGetMoxData(ctx(), path);
  WqDeleteTempfile(path);
  ASSERT_EQ(WqArraySize(rows), 2);
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(rows, 0), 0), "a");
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(rows, 0), 1), "12");
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(rows, 1), 0), "");  // a missing cell
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(rows, 1), 1), "24");
  WqFreeData(rows);

  // A file object the host cannot write: the error is shown and returned,
  // and such a record brings no table in.
  hosttest::ClearShownMessages();
  WqTransferRecord bad{};
  bad.fileObjWord = 99;
  EXPECT_NE(SSWriteAsMoxData(ctx(), &bad, &range), 0);
  ASSERT_EQ(hosttest::ShownMessages().size(), 1u);
  EXPECT_NE(hosttest::ShownMessages()[0].shown.find("Error copying as MOX data from Spreadsheet"),
            std::string::npos);
  At("D1");
  EXPECT_EQ(SSReadMoxData(ctx(), &bad, 0), 0);
  EXPECT_EQ(CellOf("D1"), 0u);
}

}  // namespace
}  // namespace gridwork::testing
