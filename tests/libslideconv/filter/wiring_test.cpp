// The one wiring place: every hook slot of the lower floors is set at load, and an import whose
// wiring left a slot empty does not start, naming the slot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "filter/wiring.h"
#include "graphics/filter_runtime.h"
#include "graphics/text/raster_hooks.h"
#include "import_fixture.h"
#include "records/chart_storage.h"

namespace slideconv {
namespace {

using testing::ImportFixture;
using testing::kFixtures;

TEST(Wiring, EverySlotIsSetAtLoad) { EXPECT_EQ(UnwiredHook(), nullptr) << UnwiredHook(); }

TEST(Wiring, AnEmptySlotFailsTheImportWithItsName) {
  char name[] = "/tmp/slideconv-wiring-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::string out = std::string(name) + "/deck3.gr";
  struct Case {
    void (*unset)();
    const char* name;
  };
  const Case cases[] = {
      {[] { pptChartRoadHooks().readBookStream97 = nullptr; }, "pptChartRoads.readBookStream97"},
      {[] { geRasterHooks().dispTx = nullptr; }, "GERasterHooks.dispTx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.unset();
    EXPECT_STREQ(UnwiredHook(), c.name);
    ImportFixture fx;
    ::testing::internal::CaptureStderr();
    const int result = fx.Import(kFixtures + "/deck3.ppt", out);
    const std::string err = ::testing::internal::GetCapturedStderr();
    WireHooks();
    EXPECT_EQ(result, kFilterAborted);
    EXPECT_NE(err.find(std::string("slideconv: the hook ") + c.name + " is not installed"),
              std::string::npos)
        << err;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(UnwiredHook(), nullptr);
  }
  std::filesystem::remove_all(name);
}

}  // namespace
}  // namespace slideconv
