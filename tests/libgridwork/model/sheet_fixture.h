// A sheet context built by the constructor for the test's task: one window
// and an empty document of one sheet. Tear-down frees the context and checks
// that every task block and pool it made is gone.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "host/memory.h"
#include "host/tasks.h"
#include "host/testing/memory_testing.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork::testing {

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    task_ = WqHostStart("sheet-test");
    ASSERT_NE(task_, 0);
    blocks_ = hosttest::LiveTaskBlocks(task_);
    pools_ = hosttest::LivePools(task_);
    ctx_ = initSS(task_);
    ASSERT_NE(ctx_, nullptr);
    ASSERT_NE(ctx_->docGlobals, nullptr);
  }

  void TearDown() override {
    ssFreeSSXObj(ctx_);
    EXPECT_EQ(hosttest::LiveTaskBlocks(task_), blocks_);
    EXPECT_EQ(hosttest::LivePools(task_), pools_);
  }

  SSContext* ctx() { return ctx_; }
  SSDocGlobals* g() { return ctx_->docGlobals; }
  SSCell* Cell(uint32_t id) { return CellPtr(ctx_, id); }

  uint32_t PutNumber(int column, int row, int sheet, double value) {
    SSCoord a{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    return PutCell(ctx_, kPutCheckLimit, &a, 200, value, 0, 0, 0);
  }
  uint32_t PutText(int column, int row, int sheet, const char* text) {
    SSCoord a{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    return PutCell(ctx_, kPutCheckLimit, &a, 201, 0.0, static_cast<int32_t>(mkshared(ctx_, text)),
                   0, 0);
  }
  int32_t Refs(uint32_t stringId) {
    return static_cast<SSSharedStr*>(ObjPtr(ctx_, stringId))->refCount;
  }

  // A compiled formula of one string-literal token holding the string:
  // literal, marker, end.
  uint32_t LiteralFormula(uint32_t stringId) {
    const int32_t size = 16 + 8 + 4 + 4;
    uint32_t id = objAlloc(ctx_, size, uint16_t(OMType::kFormula));
    auto* bytes = static_cast<uint8_t*>(ObjPtr(ctx_, id));
    std::memset(bytes, 0, size);
    auto* f = reinterpret_cast<SSFormulaObj*>(bytes);
    f->size = size;
    const int16_t literal[2] = {33, 1}, marker[2] = {1, 1};
    std::memcpy(bytes + 16, literal, 4);
    const int32_t sid = static_cast<int32_t>(strcopy(ctx_, stringId));
    std::memcpy(bytes + 20, &sid, 4);
    std::memcpy(bytes + 24, marker, 4);
    return id;
  }

  TaskId task_ = 0;
  size_t blocks_ = 0;
  size_t pools_ = 0;
  SSContext* ctx_ = nullptr;
};

}  // namespace gridwork::testing
