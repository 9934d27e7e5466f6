// The clip-art dialog through the scripted answerer: the installation's
// pictures listed, the chosen one read into a new graphic that the callback
// places, a cancel placing nothing, and a graphic the callback fails on
// ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../interpreter/interpreter_fixture.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"

namespace {

// No arguments give an empty text, so a call without any is recorded as "CREATE_GRAPHIC@()".
std::string Args(std::span<const MoxData> args) {
  std::string out;
  for (size_t k = 0; k < args.size(); ++k)
    out += (k ? ", " : "") + hosttest::DescribeValue(args[k]);
  return out;
}

// Replaces the graphic macros and the callback with recorders, so a test reads from seen_ which
// calls the dialog made, with what arguments and in what order.
class ClipArtDialogTest : public InterpreterTest {
 protected:
  void SetUp() override {
    InterpreterTest::SetUp();
    saved_ = DezoMorvexDir;
    // The global points into install_'s own buffer, so TearDown must restore the old pointer
    // before the fixture is destroyed.
    DezoMorvexDir = install_.data();
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    for (const char* name : {"CREATE_GRAPHIC@", "READ_GRAPHIC_FILE@", "DESTROY_GRAPHIC$", "place@"})
      hosttest::RegisterMoxFunction(name, [this, name](std::span<const MoxData> args) -> MoxData {
        // Recorded before the possible abort, so a placing that fails is in the list as well.
        seen_.push_back(std::string(name) + "(" + Args(args) + ")");
        if (std::string(name) == "place@" && failPlacing_)
          MoxStrAbort(4135, "Sheet is locked.", "");
        // 55 is the new graphic's number; finding it in the later calls shows that the dialog
        // passes on what CREATE_GRAPHIC@ returned.
        return WqMakeIntData(std::string(name) == "CREATE_GRAPHIC@" ? 55 : 1);
      });
  }
  void TearDown() override {
    DezoMorvexDir = saved_;
    hosttest::ClearDialogAnswers();
    InterpreterTest::TearDown();
  }

  std::string install_ = GW_SOURCE_DIR "/host/data";
  char* saved_ = nullptr;
  std::vector<std::string> seen_;
  bool failPlacing_ = false;
};

TEST_F(ClipArtDialogTest, TheChosenPictureIsReadIntoANewGraphicTheCallbackPlaces) {
  // The answer sets the control "pictures" to row 1, which is frame.mg, and presses "insert".
  hosttest::QueueDialogAnswer({{{"pictures", "1"}}, "insert"});
  EXPECT_EQ(gwtest::CallByNameText("CLIPART_DLG@", {WqMakeStrData(-1, "place@")}), "0 1");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Clip Art");
  const std::string folder = install_ + "/clipart/";
  // The order matters: the picture is read into graphic 55 before the callback is given it.
  EXPECT_EQ(seen_, (std::vector<std::string>{
                       "CREATE_GRAPHIC@()",
                       "READ_GRAPHIC_FILE@(55, \"" + folder + "frame.mg\", 201)", "place@(55)"}));
  // Cleared so that the check below speaks of the second run alone. There a row is chosen but not
  // inserted, and not even an empty graphic may be created.
  seen_.clear();
  hosttest::QueueDialogAnswer({{{"pictures", "1"}}, ""});
  EXPECT_EQ(gwtest::CallByNameText("CLIPART_DLG@", {WqMakeStrData(-1, "place@")}), "0 null");
  EXPECT_TRUE(seen_.empty());
}

TEST_F(ClipArtDialogTest, AGraphicTheCallbackRefusesIsEnded) {
  failPlacing_ = true;
  hosttest::QueueDialogAnswer({{{"pictures", "0"}}, "insert"});
  // The callback's own status and texts reach the caller unchanged, although the dialog still has
  // a graphic to end on the way out.
  EXPECT_EQ(gwtest::CallByNameText("CLIPART_DLG@", {WqMakeStrData(-1, "place@")}),
            "4135 [\"Sheet is locked.\", \"\"]");
  // Ending graphic 55 is the last call made, after the failed placing.
  EXPECT_EQ(seen_.back(), "DESTROY_GRAPHIC$(55)");
}

TEST_F(ClipArtDialogTest, WithoutClipArtTheBoxSaysSo) {
  install_ = "/nonexistent";
  // Assigning to install_ may move its buffer, so the global has to be pointed at it again.
  DezoMorvexDir = install_.data();
  EXPECT_EQ(gwtest::CallByNameText("CLIPART_DLG@", {WqMakeStrData(-1, "place@")}), "0 null");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  // No answer is queued: the box shown holds this text in place of a list of pictures, and the
  // call returns null without an error.
  EXPECT_EQ(shown[0].texts, std::vector<std::string>{"No clip art is installed"});
}

}  // namespace
