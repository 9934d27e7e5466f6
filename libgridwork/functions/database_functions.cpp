// The database functions DSUM, DCOUNT, DAVG, DMIN, DMAX, DSTD, DSTDS,
// DVAR, DVARS and DGET, and their X forms: one statistic of the field over
// the records the criteria select. Each plain handler and its X form run one
// shared body with the form's flag.
//
// A failing selection ends the call with the database error code as its
// status (1 for any argument failure, 19 to 34 for a criteria error), or in
// the X form with status 14 when the field names no heading.
#include <cmath>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "functions/database_args.h"
#include "functions/text_results.h"
#include "model/cell_store.h"
#include "model/ss_context.h"

namespace gridwork {
namespace {

// Clears the text flag and the error code and selects the records; false
// with the status the call ends with.
bool Select(SSContext* ctx, int16_t* status, int* textFlag, int x, SSDbSelection* s) {
  *textFlag = 0;
  ctx->db.errorCode = 0;
  if (DbGetRowList(ctx, status, s, x)) return true;
  if (ctx->db.errorCode != 0) *status = static_cast<int16_t>(ctx->db.errorCode);
  return false;
}

// The numbers of the field over the selection, each handed to add.
template <typename Add>
void EachNumber(SSContext* ctx, const SSDbSelection& s, Add add) {
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.rows[i] < 0) continue;
    const SSCellValue v = ssDbFieldValue(ctx, s, i);
    if (v.flags & kValueNumber) add(v.value);
  }
}

// The smallest (sign 1) or largest (sign -1) number, starting from the
// first one found so that numbers of any size count; false when none.
bool Extreme(SSContext* ctx, const SSDbSelection& s, int sign, double* out) {
  bool found = false;
  EachNumber(ctx, s, [&](double v) {
    if (!found || (sign > 0 ? v < *out : v > *out)) *out = v;
    found = true;
  });
  return found;
}

// The variance: population (sample false) or sample; false with the status.
bool Variance(SSContext* ctx, int16_t* status, const SSDbSelection& s, bool sample, double* out) {
  double squares = 0.0;
  int32_t count = 0;
  if (!DbbltVar(ctx, s, &squares, &count, status)) return false;
  if (sample && count < 2) {
    *status = kBltDiv0;
    return false;
  }
  *out = squares / (sample ? count - 1 : count);
  return true;
}

double bltDSum_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  if (!Select(ctx, status, textFlag, x, &s)) return 0.0;
  double sum = 0.0;
  EachNumber(ctx, s, [&](double v) { sum += v; });
  return sum;
}

double bltDCount_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  if (!Select(ctx, status, textFlag, x, &s)) return 0.0;
  double count = 0;
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.rows[i] < 0) continue;
    const uint32_t id = GetCell(ctx, s.fieldColumn, s.rows[i], s.sheet);  // not computed
    if (id != 0 && CellPtr(ctx, id)->kind != 204) ++count;
  }
  return count;
}

double bltDAvg_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  double mean = 0.0;
  if (!Select(ctx, status, textFlag, x, &s) || !DbbltAvg(ctx, s, &mean, status)) return 0.0;
  return mean;
}

double bltDMin_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  double min = 0.0;
  if (!Select(ctx, status, textFlag, x, &s)) return 0.0;
  if (!Extreme(ctx, s, 1, &min)) return ssBltFail(status, kBltError);
  return min;
}

double bltDMax_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  double max = 0.0;
  if (!Select(ctx, status, textFlag, x, &s)) return 0.0;
  if (!Extreme(ctx, s, -1, &max)) return x ? 0.0 : ssBltFail(status, kBltNum);
  return max;
}

double bltDVar_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  double var = 0.0;
  if (!Select(ctx, status, textFlag, x, &s) || !Variance(ctx, status, s, false, &var)) return 0.0;
  return var;
}

double bltDVars_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  double var = 0.0;
  if (!Select(ctx, status, textFlag, x, &s) || !Variance(ctx, status, s, true, &var)) return 0.0;
  return var;
}

double bltDStd_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  double var = 0.0;
  if (!Select(ctx, status, textFlag, x, &s) || !Variance(ctx, status, s, false, &var)) return 0.0;
  return std::sqrt(var);
}

double bltDStds_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  double var = 0.0;
  if (!Select(ctx, status, textFlag, x, &s) || !Variance(ctx, status, s, true, &var)) return 0.0;
  return std::sqrt(var);
}

double bltDGet_2(SSContext* ctx, int16_t* status, int* textFlag, int x) {
  SSDbSelection s;
  if (!Select(ctx, status, textFlag, x, &s)) return 0.0;
  int32_t only = -1;
  for (int32_t i = 0; i < s.count; ++i) {
    if (s.rows[i] < 0) continue;
    if (only >= 0) return ssBltFail(status, kBltNum);  // more than one record
    only = i;
  }
  if (only < 0) return ssBltFail(status, kBltFail);
  *status = kBltOk;
  const SSCellValue v = ssDbFieldValue(ctx, s, only);
  if (v.flags & kValueEmpty) return 0.0;
  if (v.flags & kValueNumber) return v.value;
  if (v.flags & kValueText) return ssStringResult(ctx, textFlag, static_cast<uint32_t>(v.string));
  return ssBltFail(status, kBltError);
}

}  // namespace

// The plain handlers and their X forms.
#define GW_DB_FORMS(plain, xform, body)                                \
  GW_BUILTIN_HANDLER(plain) { return body(ctx, status, textFlag, 0); } \
  GW_BUILTIN_HANDLER(xform) { return body(ctx, status, textFlag, 1); }
GW_DB_FORMS(bltDSum, bltXDSum, bltDSum_2)
GW_DB_FORMS(bltDCount, bltXDCount, bltDCount_2)
GW_DB_FORMS(bltDAvg, bltXDAvg, bltDAvg_2)
GW_DB_FORMS(bltDMin, bltXDMin, bltDMin_2)
GW_DB_FORMS(bltDMax, bltXDMax, bltDMax_2)
GW_DB_FORMS(bltDStd, bltXDStd, bltDStd_2)
GW_DB_FORMS(bltDStds, bltXDStds, bltDStds_2)
GW_DB_FORMS(bltDVar, bltXDVar, bltDVar_2)
GW_DB_FORMS(bltDVars, bltXDVars, bltDVars_2)
GW_DB_FORMS(bltDGet, bltXDGet, bltDGet_2)
#undef GW_DB_FORMS

}  // namespace gridwork
