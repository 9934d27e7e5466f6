// A sheet context with an object heap, document globals holding the creation
// defaults that the attribute readers use, and freshly made attribute pools.
// Tear-down tosses the pools, and the heap fixture then checks that no task
// block is left behind.
#pragma once

#include <gtest/gtest.h>

#include "heap_fixture.h"
#include "model/attr_pool.h"
#include "state/cell.h"

namespace gridwork::testing {

class AttrTest : public HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    AddDocGlobals();
    globals_->defNumAlign = 2;
    globals_->defTextAlign = 1;
    globals_->defPointSize = 14;
    globals_->defFgColor = 253;
    globals_->defBgColor = 254;
    InitAttrPool(ctx());
  }

  void TearDown() override {
    TossAttrPool(ctx());
    HeapTest::TearDown();
  }

  SSAttrPools& pools() { return ctx_->attrPools; }
  const SSCellAttr& Rec(uint16_t dex) { return *pools().attrs.index[dex]; }

  // A cell record outside the heap, for the setters and the _CP readers.
  static SSCell Cell(uint16_t attr, int16_t kind = 200) {
    SSCell c{};
    c.attr = attr;
    c.kind = kind;
    return c;
  }

  // A cell record in the heap, for the by-id readers.
  uint32_t HeapCell(uint16_t attr, int16_t kind = 200) {
    const uint32_t id = objPoolAlloc(ctx(), 32, 1, pool_);
    *static_cast<SSCell*>(ObjPtr(ctx(), id)) = Cell(attr, kind);
    return id;
  }

  // The sheet default as the document constructor leaves it: face 0, the
  // default size, number style 16, precision 15, colour 253.
  void SetDocumentDefaults() {
    SSCell def = Cell(1);
    SSAttrSet set{};
    set.font = MakeFontWord(0, 14, 0, 0, 0);
    set.style = 16 | 15 << 8;
    set.bits = 253 | setbit::kFont | setbit::kStyle | setbit::kColor;
    ASSERT_EQ(ssSetCellAllAttrs(ctx(), &def, &set), 1);
    ASSERT_EQ(def.attr, 1);
  }
};

}  // namespace gridwork::testing
