// The server's answers: one reply for each request, computed on the model.
// Operations are the client's (DBR to TABDIM) and the subset reads SUBSIZ and
// SUBNM. Reading a consolidated cell sums the weighted values of its
// components; writing goes to numeric or string cells at leaf elements only.
// Every refusal is an error reply with code 4193, a text saying what is
// wrong and the name or position concerned.
#pragma once

#include "cube_model.h"
#include "olap_wire.h"

namespace kd5server {

inline constexpr int32_t kRefused = 4193;
// Cells a consolidated read may visit before it is refused.
inline constexpr size_t kMaxConsolidatedCells = 1000000;

kd5wire::Reply Answer(CubeModel& model, const kd5wire::Request& request);

}  // namespace kd5server
