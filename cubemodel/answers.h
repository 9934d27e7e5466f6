// The server's answers: one reply for each request, computed on the model.
// Operations are the client's (DBR to TABDIM), the subset reads SUBSIZ, SUBNM
// and SUBELEMS, the lists TABLIST, DIMLIST and ELEMLIST, the many-cell read
// CELLS, queries in chunks (QUERY) and cube creation (TCREATE). The host's
// OLAP client answers its local cubes with the same function. Reading a consolidated cell sums the
// weighted values of its components; writing goes to numeric or string cells at leaf elements only.
// Every refusal is an error reply with code 4193, a text saying what is
// wrong and the name or position concerned.
#pragma once

#include "cube_model.h"
#include "olap_wire.h"

namespace kd5server {

inline constexpr int32_t kRefused = 4193;
// Cells a consolidated read may visit before it is refused.
inline constexpr size_t kMaxConsolidatedCells = 1000000;

// A query request scans at most this many cells and answers at most this many
// records; the client goes on from the position it answers.
inline constexpr size_t kQueryScan = 20000;
inline constexpr size_t kQueryRecords = 2000;
// Query operators: 0 every value, 1 = low, 2 > low, 3 < low, 4 >= low, 5 <=
// low, 6 from low to high.
inline constexpr int kQueryBetween = 6;

kd5wire::Reply Answer(CubeModel& model, const kd5wire::Request& request);

}  // namespace kd5server
