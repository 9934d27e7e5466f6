// The recalculation queues of a sheet context: singly linked lists of cell ids
// whose nodes come from the context's queue-node pool.
//
// A cell is on a queue at most once per queue; the cell's list-membership
// count (flag bits 24-25) says on how many. Nodes of cells that are no longer
// obsolete stay until the queue is drained and are skipped then. The pool
// owns every node: destroying it releases the queues' nodes at once.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSObsNode {
  SSObsNode* next;
  int32_t cellId;
};

struct SSObsList {
  SSObsNode* first;
  SSObsNode* last;
};

}  // namespace gridwork
