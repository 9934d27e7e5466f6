// The routines that end a filter run: each reports its text and ends the
// conversion in progress with an error, and the process goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"
#include "import_fixture.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"

namespace slideconv {
namespace {

using testing::ImportFixture;
using testing::kFixtures;

// Code of an abort, and what it printed on the error output.
template <class F>
std::pair<int, std::string> Aborted(F&& f) {
  ::testing::internal::CaptureStderr();
  int code = 0;
  try {
    f();
  } catch (const FilterAbort& a) {
    code = a.code();
  }
  return {code, ::testing::internal::GetCapturedStderr()};
}

TEST(FilterAborts, AnAbortDuringAConversionFailsItAndTheProcessGoesOn) {
  ImportFixture fx;
  // The first record dispatched calls the abort, as a routine the filter
  // must never reach would.
  ppt_dispatch_trace = [](int, const char*) { filtabort("x"); };
  const std::string out =
      (std::filesystem::temp_directory_path() / "slideconv-aborted.gr").string();
  std::filesystem::remove(out);
  ::testing::internal::CaptureStderr();
  const int result = fx.Import(kFixtures + "/deck3.ppt", out);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, kFilterAborted);
  EXPECT_NE(errors.find("x called\n"), std::string::npos) << errors;
  EXPECT_TRUE(fx.Has("log: x called"));
  EXPECT_FALSE(std::filesystem::exists(out));  // nothing written
  EXPECT_EQ(ppt, nullptr);                     // the import state went with the import
  // The next conversion runs as ever.
  ImportFixture again;
  EXPECT_EQ(again.Import(kFixtures + "/deck3.ppt", out), 0);
  std::filesystem::remove(out);
}

TEST(FilterAborts, EachRoutineWithItsTextAndCode) {
  struct Case {
    void (*run)();
    const char* text;
    int code;
  };
  const Case cases[] = {
      {[] { badAssert(); }, "badAssert called\n", kFilterAborted},
      {[] { getFlags(); }, "getFlags called\n", kFilterAborted},
      {[] { mlInMatrix(); }, "mlInMatrix called\n", kFilterAborted},
      {[] { mlOutMatrix(); }, "mlOutMatrix called\n", kFilterAborted},
      {[] { taskAbort("no room left"); }, "no room left\n", kFilterAborted},
      {[] { Segvhandler(); }, "Segmentation Violation\n", 11},
      {[] { Bushandler(); }, "Bus Error\n", 10},
      {[] { Traphandler(); }, "Trace/BPT trap\n", 5},
      {[] { HardErrhandler(0, "stopped"); }, "stopped\n", kFilterAborted},
  };
  for (const Case& c : cases) {
    const auto [code, text] = Aborted(c.run);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(text, c.text);
  }
}

TEST(FilterAborts, AFailedAssertionClosesTheOutputFirst) {
  CvtFileRec rec{};
  GECVT_assert(1, &rec);  // holds: nothing happens
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  rec.stream = f;
  const auto [code, text] = Aborted([&] { GECVT_assert(0, &rec); });
  EXPECT_EQ(code, kFilterAborted);
  EXPECT_EQ(text, "");  // it prints nothing
  EXPECT_EQ(rec.stream, nullptr);
}

}  // namespace
}  // namespace slideconv
