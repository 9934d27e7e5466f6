// A harness for worksheet-function tests that runs built-in rows without the
// formula compiler: arguments are pushed on the calculation stack the way the
// evaluator pushes them (frame marker, then each item), the row is run
// through CallBuiltin with the handler of Zbuiltins, and the result, the out
// parameters and the first-error record are read back. Every function family
// may derive its tests from FrameTest (the math, matrix and financial tests
// do); Call checks on every call that the stack top is back below the frame.
//
// Ownership: macro arrays made with MakeArray belong to the test's task and
// are freed at tear-down; texts are pooled strings the stack items do not
// hold (as a formula's literals would be held by the formula).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "../model/sheet_fixture.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "formula/formula_links.h"
#include "host/macro_values.h"
#include "model/shared_strings.h"
#include "model/special_values.h"

namespace gridwork::testing {

// One argument as the evaluator would push it.
struct FrameArg {
  enum Kind { kValue, kText, kRange, kAddr, kArray } kind;
  double value = 0.0;  // kValue: a number or any special value as stored
  std::string text;
  SSRange range{};
  SSCoord addr{};
  MoxData array = 0;
};

inline FrameArg Num(double v) { return FrameArg{FrameArg::kValue, v}; }
inline FrameArg Text(const char* t) { return FrameArg{FrameArg::kText, 0.0, t}; }
inline FrameArg Omitted() { return Num(sSPLNOTHING); }
// Columns and rows are 0-based, the range on one sheet.
inline FrameArg Range(int c1, int r1, int c2, int r2, int sheet = 0) {
  FrameArg a{FrameArg::kRange};
  a.range = SSRange{r1,
                    r2,
                    static_cast<int16_t>(c1),
                    static_cast<int16_t>(sheet),
                    static_cast<int16_t>(c2),
                    static_cast<int16_t>(sheet)};
  return a;
}
inline FrameArg Range3d(const SSRange& r) {
  FrameArg a{FrameArg::kRange};
  a.range = r;
  return a;
}
inline FrameArg Addr(int column, int row, int sheet = 0) {
  FrameArg a{FrameArg::kAddr};
  a.addr = SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  return a;
}
inline FrameArg Array(MoxData handle) {
  FrameArg a{FrameArg::kArray};
  a.array = handle;
  return a;
}

struct FrameResult {
  double value = 0.0;
  int textFlag = 0;
  MoxData style = 0;
  MoxData array = 0;
  SSRange* range = nullptr;
  int numberStyle[2] = {0, 0};
  int32_t topBefore = 0;  // stack top before the frame was pushed
  int32_t topAfter = 0;
};

class FrameTest : public SheetTest {
 protected:
  void TearDown() override {
    for (MoxData a : arrays_) WqFreeData(a);
    // The math-error flag lives in a table keyed by the context's address;
    // a later test's context may reuse the address.
    ssForgetFormulaLang(ctx());
    SheetTest::TearDown();
  }

  void Push(const FrameArg& a) {
    switch (a.kind) {
      case FrameArg::kValue:
        CalcDoPush(ctx(), &a.value, 0, 0);
        break;
      case FrameArg::kText:
        ssCalcPushText(ctx(), mkshared(ctx(), a.text.c_str()), 0);
        break;
      case FrameArg::kRange:
        ssCalcPushRange(ctx(), a.range);
        break;
      case FrameArg::kAddr:
        ssCalcPushAddr(ctx(), a.addr);
        break;
      case FrameArg::kArray:
        ssCalcPushArray(ctx(), a.array);
        break;
    }
  }

  // Runs the row with the arguments; the name pair goes to rows 162 and 163.
  FrameResult Call(int row, const std::vector<FrameArg>& args, int32_t* namePair = nullptr) {
    FrameResult r;
    r.topBefore = ssCalcTop(ctx());
    ssCalcPushFrame(ctx());
    for (const FrameArg& a : args) Push(a);
    int32_t pair[2] = {0, 0};
    r.value = CallBuiltin(ctx(), &r.textFlag, static_cast<int16_t>(row), ssBuiltinHandler(row),
                          namePair ? namePair : pair, &r.style, &r.array, &r.range, r.numberStyle);
    r.topAfter = ssCalcTop(ctx());
    EXPECT_EQ(r.topAfter, r.topBefore) << "row " << row << " left its frame on the stack";
    return r;
  }

  double Value(int row, const std::vector<FrameArg>& args) { return Call(row, args).value; }

  // A macro array of numbers (flat), owned by the fixture.
  MoxData MakeArray(std::initializer_list<double> values) {
    MoxData a = WqMakeArray(0);
    int32_t i = 0;
    for (double v : values) a = WqAddDblToArray(a, i++, v);
    arrays_.push_back(a);
    return a;
  }
  // Rows of numbers (two levels), owned by the fixture.
  MoxData MakeRows(std::initializer_list<std::initializer_list<double>> rows) {
    MoxData a = WqMakeArray(0);
    int32_t r = 0;
    for (const auto& row : rows) {
      MoxData line = WqMakeArray(0);
      int32_t c = 0;
      for (double v : row) line = WqAddDblToArray(line, c++, v);
      a = WqWriteArray(a, r++, line);
    }
    arrays_.push_back(a);
    return a;
  }
  // Keeps a macro array made by the test until tear-down.
  MoxData Own(MoxData a) {
    arrays_.push_back(a);
    return a;
  }

  // A result as the sheet would word it: a text in quotes, a special value
  // by its word ("ERR#NUM"), a number in %.15g.
  std::string Word(const FrameResult& r) {
    if (r.textFlag)
      return "\"" + std::string(SharedText(ctx(), static_cast<uint32_t>(r.value))) + "\"";
    static const struct {
      double value;
      const char* word;
    } kWords[] = {{sSPLERROR, "ERROR"},      {sSPLNA, "NA"},          {sSPLPEND, "PENDING"},
                  {sSPLCIRCREF, "CIRCULAR"}, {sSPLDIV0, "ERR#DIV/0"}, {sSPLNAME, "ERR#NAME"},
                  {sSPLNUM, "ERR#NUM"},      {sSPLTYPE, "ERR#TYPE"},  {sSPLREF, "ERR#REF"},
                  {sSPLARGS, "ERR#ARGS"},    {sSPLFAIL, "ERR#FAIL"},  {sSPLDB1, "ERR#DB1"},
                  {sSPLNOTHING, "NOTHING"},  {sSPLMATHERR, "MATHERR"}};
    for (const auto& w : kWords)
      if (r.value == w.value) return w.word;
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", r.value);
    return text;
  }
  std::string Words(int row, const std::vector<FrameArg>& args) { return Word(Call(row, args)); }

  // The first-error record, cleared before a call whose record is read.
  SSHelpRecord& FirstError() { return ctx()->calcStack.help; }
  void ClearFirstError() { ctx()->calcStack.help = SSHelpRecord{}; }

  std::vector<MoxData> arrays_;
};

}  // namespace gridwork::testing
