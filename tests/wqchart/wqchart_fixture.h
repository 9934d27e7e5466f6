// The graphics inset as the host meets it: the built library loaded from its
// build folder through the host's loader and installed, the test thread a
// host task, and the calls made by name. Helpers make descriptions and
// paint records as the sheet does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/shlib.h"
#include "host/tasks.h"
#include "host/testing/macro_testing.h"
#include "host/testing/shlib_testing.h"
#include "host/testing/tasks_testing.h"

namespace wqtest {

class InsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(WqHostStart("inset tests"), 0);
    static std::string install = std::string(GW_BINARY_DIR) + "/install";
    // The fill patterns of a rendering; the host's own folder comes back after.
    savedDir_ = DezoMorvexDir;
    DezoMorvexDir = install.data();
    hosttest::SetShlibFolder(WQCHART_DIR);
    ASSERT_NE(WqLoadShlib(WQ_SHLIB_CHART, ""), nullptr);
    ASSERT_EQ(WqMoxInstallForShlib(WQ_SHLIB_CHART), 0);
  }
  void TearDown() override {
    for (int32_t uid : made_) Call("DESTROY_GRAPHIC$", {WqMakeIntData(uid)});
    for (int32_t uid : made_) {
      if (TaskId t = DezoPidFromUID(uid)) {
        EXPECT_TRUE(hosttest::WaitTaskEnded(t, 10000));
      }
    }
    hosttest::SetShlibFolder("");
    DezoMorvexDir = savedDir_;
  }

  // Calls by name: the status, and the result when asked for (the caller's).
  int32_t Call(const char* name, std::vector<MoxData> args, MoxData* result = nullptr) {
    MoxData list = WqMakeArray(0);
    for (size_t i = 0; i < args.size(); ++i)
      list = WqWriteArray(list, static_cast<int32_t>(i), args[i]);
    MoxData out = 0;
    const int32_t status = MoxCallByNameMoxArgArray(name, &out, list);
    WqFreeData(list);
    if (result != nullptr)
      *result = out;
    else
      WqFreeData(out);
    return status;
  }
  int32_t NewGraphic() {
    MoxData r = 0;
    EXPECT_EQ(Call("CREATE_GRAPHIC@", {}, &r), 0);
    const int32_t uid = WqIntFromDataPtr(r);
    WqFreeData(r);
    made_.push_back(uid);
    return uid;
  }
  static std::string Fixture(const char* name) {
    return std::string(GW_SOURCE_DIR) + "/tests/wqchart/fixtures/" + name;
  }
  static MoxData Description(int32_t uid) {
    return WqAddIntToArray(WqAddIntToArray(0, 0, 2), 1, uid);
  }
  // [width, height] in mils, or {-1, -1} on failure.
  std::pair<double, double> Measure(int32_t uid) {
    MoxData r = 0;
    if (Call("measure_inset_object$", {Description(uid)}, &r) != 0) {
      WqFreeData(r);
      return {-1, -1};
    }
    const MoxData size = WqArrayElement(r, 1);
    std::pair<double, double> out{WqFloatFromArray(size, 0), WqFloatFromArray(size, 1)};
    EXPECT_EQ(hosttest::DescribeValue(WqArrayElement(r, 0)), "[1000, 1, 0, \"mils\"]");
    WqFreeData(r);
    return out;
  }
  // A paint record: the rectangle and the visible part in mils (no visible
  // part when its width is 0), scales x 1000.
  static MoxData Record(const int32_t rect[4], const int32_t visible[4], int32_t xScale,
                        int32_t yScale, int32_t flags = 0) {
    std::vector<uint8_t> b(2144, 0);
    auto put = [&](size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); };
    put(0, 0x07CF80F7 | (visible[2] != 0 ? 0xF00 : 0));
    put(4, (1 << 6) | (1 << 12) | (1 << 13) | flags);
    put(8, 1000);
    put(12, 1);
    for (int i = 0; i < 4; ++i) put(1048 + 4 * i, rect[i]), put(1064 + 4 * i, visible[i]);
    put(1080, xScale);
    put(1084, yScale);
    return WqMakeBinaryData(static_cast<int32_t>(b.size()), b.data());
  }
  static MoxData DrawableValue(uint32_t id) { return WqMakeBinaryData(4, &id); }

  std::vector<int32_t> made_;
  char* savedDir_ = nullptr;
};

}  // namespace wqtest
