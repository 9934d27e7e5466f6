// Test API of the rich-text object: fault injection into its allocation hooks. Not exported from
// the deliverables.
#pragma once

namespace wqrt {

// The allocation after `skip` more successful ones fails (new blocks and resizes alike); -1 turns
// the injection off.
void FailTextAllocationAfter(int skip);
// Allocations made through the hooks since the last call of FailTextAllocationAfter.
int TextAllocationCount();

}  // namespace wqrt
