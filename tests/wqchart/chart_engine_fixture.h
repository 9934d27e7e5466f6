// The engine's functions as the sheet binds them: looked up by name in the
// loaded library, and a data group's record built as the sheet writes it.
#pragma once

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/chart_group_records.h"
#include "wqchart_fixture.h"

namespace wqtest {

class ChartEngineTest : public InsetTest {
 protected:
  template <typename F>
  F Bound(const char* name) {
    void* lib = WqLoadShlib(WQ_SHLIB_CHART, "");
    return reinterpret_cast<F>(dlsym(lib, name));
  }
  // A new chart of the type with one group named "Data"; its name.
  std::string NewChart(int32_t uid, const char* name, const char* type) {
    MoxData r = 0;
    EXPECT_EQ(Call("GFX_CHART_CREATE@",
                   {WqMakeIntData(uid), WqMakeStrData(-1, name), WqMakeStrData(-1, type)}, &r),
              0);
    const std::string made = WqStrPtrFromDataPtr(r);
    WqFreeData(r);
    EXPECT_EQ(Call("GFX_CHART_CREATE_GROUP@", {WqMakeIntData(uid), WqMakeStrData(-1, made.c_str()),
                                               WqMakeStrData(-1, "Data")}),
              0);
    return made;
  }
  // Hands the values to the chart's group "Data" as the sheet's data group
  // writer would (one value a point, Y kind 1); the engine's answer.
  int Send(int32_t uid, const std::string& chart, const std::vector<double>& values) {
    auto doc = Bound<void* (*)(int32_t)>("WqGetGFXfromUID")(uid);
    auto heap = Bound<void* (*)(void*, size_t)>("gloc");
    auto* r = static_cast<chartrec::GroupRecord*>(heap(doc, sizeof(chartrec::GroupRecord)));
    std::memset(r, 0, sizeof *r);
    r->pointCount = static_cast<int32_t>(values.size());
    r->points =
        static_cast<chartrec::ChartPoint*>(heap(doc, sizeof(chartrec::ChartPoint) * values.size()));
    std::memset(r->points, 0, sizeof(chartrec::ChartPoint) * values.size());
    for (size_t j = 0; j < values.size(); ++j) {
      r->points[j].flags = chartrec::kPointYGiven;
      r->points[j].yKind = 1;
      r->points[j].y[0] = values[j];
    }
    return Bound<int (*)(int32_t, const char*, const char*, int32_t, void*)>(
        "ssbgChartUpdateGroup")(uid, chart.c_str(), "Data", chartrec::kDataGroup, r);
  }
};

}  // namespace wqtest
