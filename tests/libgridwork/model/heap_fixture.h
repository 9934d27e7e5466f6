// A sheet context with an initialized object heap, owned by the test's task,
// and the document globals the growable arrays need (the list of arrays with
// free slots). Tear-down releases the heap and checks that nothing leaked.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/memory.h"
#include "host/tasks.h"
#include "host/testing/memory_testing.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork::testing {

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    task_ = WqHostStart("heap-test");
    ASSERT_NE(task_, 0);
    baseline_ = hosttest::LiveTaskBlocks(task_);
    ctx_ = std::make_unique<SSContext>();
    ctx_->heap.ownerTask = task_;
    objDefaults(ctx());
    ASSERT_EQ(objInit(ctx()), 1);
    pool_ = WqPoolCreate(task_, 2048, 32);
    ASSERT_NE(pool_, nullptr);
    memErr = 0;
  }

  void TearDown() override {
    memClose(ctx(), 0, pool_);
    EXPECT_EQ(hosttest::LivePoolBlocks(pool_), 0u);
    WqPoolDestroy(pool_);
    EXPECT_EQ(hosttest::LiveTaskBlocks(task_), baseline_);
  }

  // Document globals with an empty list of arrays with free slots.
  void AddDocGlobals() {
    globals_ = std::make_unique<SSDocGlobals>();
    ctx_->docGlobals = globals_.get();
    globals_->handles[handle::kFreeSlotArrays] =
        static_cast<int32_t>(xMakeArray(ctx(), 4, 0, 512, 512, 1));
  }

  uint32_t FreeSlotList() const {
    return static_cast<uint32_t>(globals_->handles[handle::kFreeSlotArrays]);
  }

  zArray* Header(uint32_t id) { return static_cast<zArray*>(ObjPtr(ctx(), id)); }

  SSContext* ctx() { return ctx_.get(); }

  TaskId task_ = 0;
  size_t baseline_ = 0;
  WqPool pool_ = nullptr;
  std::unique_ptr<SSContext> ctx_;
  std::unique_ptr<SSDocGlobals> globals_;
};

}  // namespace gridwork::testing
