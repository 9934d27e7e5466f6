// A document open in a second sheet task while the first holds it for
// writing: the second window opens read-only, says so in its title, and its
// save command leaves the file's bytes as they were and gives the read-only
// message; the first window still saves.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <string>

#include "host/testing/x11_testing.h"

namespace gridwork {
namespace {

class ReadOnlySecondWindowTest : public testing::MacroWindowTest {};

TEST_F(ReadOnlySecondWindowTest, ItsSaveLeavesTheFileAndGivesTheReadOnlyMessage) {
  const std::string path = Example();
  ASSERT_NO_FATAL_FAILURE(Open(path));
  const Run writer = run_;
  const std::string before = Read(path);

  run_ = Start({"-f", path});
  ASSERT_TRUE(run_.ready);
  window_ = WindowOf(run_);
  ASSERT_GT(window_, 0);
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(hosttest::HostWindowOf(window_)->title.rfind("(Read Only) ", 0), 0u)
      << hosttest::HostWindowOf(window_)->title;

  // A change in the read-only window, then its save.
  ASSERT_EQ(Call(1126, {Texts({"B2"})}), 0);
  MoxData error = 0;
  const int32_t status = Call(1010, {}, &error);
  EXPECT_NE(status, 0);
  const std::string text = status != 0 && error != 0 ? WqStrFromArray(error, 0) : "";
  WqFreeData(error);
  EXPECT_EQ(text, "File not writable");
  EXPECT_EQ(Read(path), before);

  // The writer's save still writes.
  run_ = writer;
  ASSERT_EQ(Call(1010, {}), 0);
}

}  // namespace
}  // namespace gridwork
