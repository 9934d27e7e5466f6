// What a document holds: the functions its formulas call, each listed once
// and sorted, macro functions with the module that defines them; and its
// cells counted by kind with the extent of each sheet, formatted positions
// counting as empty cells and default-formatted empty cells widening
// nothing.
#include "formula/doc_scan.h"

#include <string>
#include <vector>

#include "host/modules.h"
#include "model/formats/cell_formats.h"
#include "model/row_table.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

std::vector<std::string> Strings(MoxData array) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < WqArraySize(array); ++i) out.push_back(WqStrFromArray(array, i));
  return out;
}

// A compiled module whose directory holds the macro function MYMAC.
alignas(uint32_t) const uint16_t kCode[4] = {MOX_CODE_FIRST_WORD, 0x0068, 0x0069, 0x0069};
const MoxFunctionRec kMyMac{kCode, 1, 1, "MYMAC"};
const MoxFunctionRec* const kFunctions[] = {&kMyMac, nullptr};
const MoxVariableRec* const kNoVariables[] = {nullptr};
const MoxImportRec* const kNoImports[] = {nullptr};
const uintptr_t kConstants[] = {0, 0};
const uintptr_t kEmpty[] = {0};
const uint32_t kRecordTypes[] = {MOX_RECORD_TYPES_TAG, 0};
const MoxModuleHeader kModule{kCode,        reinterpret_cast<const uint32_t*>(kCode + 2),
                              kNoVariables, kFunctions,
                              kNoImports,   kConstants,
                              kEmpty,       kNoVariables,
                              "",           kRecordTypes,
                              "ssfuncs",    "pgms/ss/ssfuncs",
                              {0, 0, 0},    1};

using DocScanTest = RecalcTest;

TEST_F(DocScanTest, EachFunctionIsListedOnceWithTheSourceOfMacroFunctions) {
  const void* headers[] = {&kModule};
  ASSERT_EQ(MoxInstallModule(1, headers), 0);
  Set("A1", "1");
  Set("B1", "=SUM(A1)+SUM(A1..A3)+MYMAC(1)");
  Set("B2", "=MAX(A1,2)+SUM(A2)");
  Set("B3", "=OTHERMAC(A1)");
  MoxData scan = ssScanFormulas(ctx());
  ASSERT_EQ(WqArraySize(scan), 3);
  EXPECT_EQ(Strings(WqArrayElement(scan, 0)), (std::vector<std::string>{"MAX", "SUM"}));
  EXPECT_EQ(Strings(WqArrayElement(scan, 1)), (std::vector<std::string>{"MYMAC", "OTHERMAC"}));
  EXPECT_EQ(Strings(WqArrayElement(scan, 2)), (std::vector<std::string>{"ssfuncs", ""}));
  WqFreeData(scan);
  // The lists are empty again for the next scan.
  scan = ssScanFormulas(ctx());
  EXPECT_EQ(Strings(WqArrayElement(scan, 0)).size(), 2u);
  WqFreeData(scan);
}

TEST_F(DocScanTest, WithoutFormulasNoElementIsSet) {
  Set("A1", "1");
  MoxData scan = ssScanFormulas(ctx());
  ASSERT_EQ(WqArraySize(scan), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(WqArrayElement(scan, i), 0u) << i;
  WqFreeData(scan);
}

TEST_F(DocScanTest, CellsAreCountedByKindWithEachSheetsExtent) {
  mkplate(ctx(), 2);
  Set("A1", "1");
  Set("C4", "text");
  Set("B6", "=A1*2");
  const SSCoord d9{8, 3, 0};
  const uint32_t formatted = PutCell(ctx(), kPutCheckLimit, &d9, 204, 0.0, 0, 0, 0);
  CellPtr(ctx(), formatted)->attr = static_cast<uint16_t>(ctx()->defAttrDex + 1);
  // Sheet 1: only empty cells with the default attributes; sheet 2: one
  // formatted position of a row format.
  const SSCoord b2{1, 1, 1};
  CellPtr(ctx(), PutCell(ctx(), kPutCheckLimit, &b2, 204, 0.0, 0, 0, 0))->attr = ctx()->defAttrDex;
  ASSERT_NE(addCellToRowList(ctx(), nullptr, 2, 5, 7, 3), nullptr);

  MoxData info = ssScanCellsInfo(ctx());
  ASSERT_EQ(WqArraySize(info), 9);
  const int expected[8] = {6, 1, 1, 3, 1, 0, 0, 1};  // total, values, texts, empty, formulas, ...
  for (int i = 0; i < 8; ++i) EXPECT_EQ(WqIntFromArray(info, i), expected[i]) << i;
  const MoxData sheets = WqArrayElement(info, 8);
  ASSERT_EQ(WqArraySize(sheets), 3);
  const MoxData first = WqArrayElement(sheets, 0);
  EXPECT_EQ(WqIntFromArray(first, 0), 3);  // last column D
  EXPECT_EQ(WqIntFromArray(first, 1), 8);  // last row 9
  EXPECT_EQ(WqIntFromArray(first, 2), 0);
  EXPECT_EQ(WqArrayElement(sheets, 1), 0u);
  EXPECT_EQ(WqArrayElement(sheets, 2), 0u);  // formatted positions are no cells
  WqFreeData(info);
}

}  // namespace
}  // namespace gridwork::testing
