// A document for the recalculation tests, in the user's words: cells are
// set from typed text ("=A1*2+1", numbers, texts) through the compiler and
// PutCell, read back as values, and the document is recalculated with
// ReCalc. Tear-down frees the named ranges and the grid maps (the
// document's teardown does not yet) and puts the hooks back.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "formula/compiler/compiler.h"
#include "formula/compiler/tokenizer.h"
#include "formula/compiler/vocabulary.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "model/plate_record.h"

namespace gridwork::testing {

class RecalcTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    savedGrid_ = ssGridHooks();
    savedNames_ = ssCompilerNameHooks();
    savedLinks_ = ssFormulaHooks();
    ssInstallNameHooks();
    ssInstallRecalcHooks();
    getBlocks(ctx(), 1, 1);
    ctx_->argSeparator = ',';
    ctx_->commentChar = ';';
    ctx_->numFormat.decimal = '.';
    ctx_->numFormat.thousands = ',';
  }

  void TearDown() override {
    ssFreeNameEntries(ctx());
    SSFreePlateGridMap(ctx());
    ssGridHooks() = savedGrid_;
    ssCompilerNameHooks() = savedNames_;
    ssFormulaHooks() = savedLinks_;
    ssForgetFormulaLang(ctx());
    SheetTest::TearDown();
  }

  static SSCoord At(const std::string& a1) {
    size_t i = 0;
    int column = 0;
    while (i < a1.size() && std::isalpha(static_cast<unsigned char>(a1[i])))
      column = column * 26 + (std::toupper(static_cast<unsigned char>(a1[i++])) - 'A' + 1);
    return SSCoord{std::atoi(a1.c_str() + i) - 1, static_cast<int16_t>(column - 1), 0};
  }

  // Sets the cell as typed: "=..." a formula, a number, or a text.
  uint32_t Set(const std::string& a1, const std::string& text) { return Set(At(a1), text); }
  uint32_t Set(SSCoord a, const std::string& text) {
    if (!text.empty() && text[0] == '=') {
      std::vector<char> buffer(text.begin() + 1, text.end());
      buffer.insert(buffer.begin(), '+');
      buffer.push_back('\0');
      int32_t msg = 0;
      int16_t pos = -1;
      const uint32_t f = GetExp(ctx(), buffer.data(), a.column, a.row, a.sheet, &msg, &pos);
      EXPECT_NE(f, 0u) << text << ": message " << msg << " at " << pos;
      if (f == 0) return 0;
      return PutCell(ctx(), kPutCheckLimit, &a, 100, 0.0, static_cast<int32_t>(f), 0, 1);
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!text.empty() && end && *end == '\0')
      return PutCell(ctx(), kPutCheckLimit, &a, 200, v, 0, 0, 1);
    return PutCell(ctx(), kPutCheckLimit, &a, 201, 0.0,
                   static_cast<int32_t>(mkshared(ctx(), text.c_str())), 0, 1);
  }

  uint32_t Id(const std::string& a1) {
    const SSCoord a = At(a1);
    return GetCell(ctx(), a.column, a.row, a.sheet);
  }
  double Value(const std::string& a1) { return Cell(Id(a1))->value; }
  int KindOf(const std::string& a1) { return Cell(Id(a1))->kind; }
  bool Obsolete(const std::string& a1) { return (Cell(Id(a1))->flags & cellflag::kObsolete) != 0; }

  void Order(int order) { g()->calcOrder = static_cast<int16_t>(order); }
  void Mode(int mode) { g()->calcMode = static_cast<int16_t>(mode); }
  void Iterations(int n) { g()->iterationCount = static_cast<int16_t>(n); }

  int QueueLength(const SSObsList& l) {
    int n = 0;
    for (const SSObsNode* p = l.first; p; p = p->next) ++n;
    return n;
  }

 private:
  SSGridHooks savedGrid_{};
  SSCompilerNameHooks savedNames_{};
  SSFormulaHooks savedLinks_{};
};

}  // namespace gridwork::testing
