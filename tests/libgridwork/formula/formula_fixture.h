// A sheet context for the formula-language tests: an object heap (for view
// names), document globals with a chosen number of sheets and sheet names,
// an optional current window, and named ranges served through the formula
// hooks from a table the test fills. Tear-down puts the hooks back and
// forgets the context's language state.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../model/heap_fixture.h"
#include "formula/compiler/ref_types.h"
#include "formula/formula_links.h"
#include "model/doc_globals.h"
#include "model/plate_record.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork::testing {

class FormulaTest : public HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    AddDocGlobals();
    SetSheets(4);
    savedHooks_ = ssFormulaHooks();
    current_ = this;
    ++run_;
    ssFormulaHooks().getNameID = &NameId;
    ssFormulaHooks().nameRange = &NameRange;
  }

  void TearDown() override {
    ssFormulaHooks() = savedHooks_;
    ssForgetFormulaLang(ctx());
    current_ = nullptr;
    HeapTest::TearDown();
  }

  void SetSheets(int count) {
    plates_.assign(static_cast<size_t>(count), SSPlateRec{});
    sheetNames_.assign(static_cast<size_t>(count), std::string());
    globals_->sheets = plates_.data();
    globals_->sheetCount = count;
  }

  void NameSheet(int sheet, const std::string& name) {
    sheetNames_[static_cast<size_t>(sheet)] = name;
    plates_[static_cast<size_t>(sheet)].name = sheetNames_[static_cast<size_t>(sheet)].data();
  }

  // A current window whose current cell is on the sheet.
  void SetCurrentCell(SSCoord cell) {
    window_ = std::make_unique<SSWindowRec>();
    window_->currentCell = cell;
    ctx_->curWin = window_.get();
  }

  void DefineName(const std::string& name, const SSRelRange& range) { names_[name] = range; }

  // An absolute relative range of the given corners.
  static SSRelRange Abs(int16_t c1, int32_t r1, int16_t s1, int16_t c2, int32_t r2, int16_t s2) {
    SSRelRange r{};
    r.firstColumn = c1, r.firstRow = r1, r.firstSheet = s1;
    r.secondColumn = c2, r.secondRow = r2, r.secondSheet = s2;
    r.firstColumnAbs = r.firstRowAbs = r.firstSheetAbs = 1;
    r.secondColumnAbs = r.secondRowAbs = r.secondSheetAbs = 1;
    return r;
  }

  // A name no earlier test of the process used: the function tables are
  // process-wide and keep every name.
  static std::string Fresh(const std::string& base) { return base + "Q" + std::to_string(run_); }

  void SetFileVocabulary(bool on) { ctx_->formula.fileVocabulary = on ? 1 : 0; }

 private:
  static int32_t NameId(SSContext*, const char* name) {
    auto& names = current_->names_;
    auto it = names.find(name);
    if (it == names.end()) return 0;
    return static_cast<int32_t>(std::distance(names.begin(), it)) + 1;
  }

  static bool NameRange(SSContext*, int32_t id, SSRelRange* out) {
    auto& names = current_->names_;
    if (id < 1 || id > static_cast<int32_t>(names.size())) return false;
    *out = std::next(names.begin(), id - 1)->second;
    return true;
  }

  static inline FormulaTest* current_ = nullptr;
  static inline int run_ = 0;
  SSFormulaHooks savedHooks_{};
  std::vector<SSPlateRec> plates_;
  std::vector<std::string> sheetNames_;
  std::unique_ptr<SSWindowRec> window_;
  std::map<std::string, SSRelRange> names_;
};

}  // namespace gridwork::testing
