// User messages: catalogue texts with their arguments, the beep marker, the
// pending macro error and missing messages.
#include "model/messages/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_fixture.h"
#include "model/window_record.h"

namespace gridwork::testing {
namespace {

using Texts = std::vector<std::string>;

// Shown() hands over what was shown since its last call, so each expectation covers only the calls
// made after the one before it.
class MessageTest : public DisplayTest {
 protected:
  SSPendingMacroError& pending() { return ctx()->display.pendingError; }
  static std::string Catalogue(int32_t id) {
    char buf[WQ_MSG_TEXT_MAX + 1];
    EXPECT_EQ(getStr(id, buf), 0) << id;
    return buf;
  }
};

TEST_F(MessageTest, KnownMessageIsShownWithABeep) {
  bellmsg(ctx(), 20582);
  // Marker and text arrive as one string here, whereas a missing number gives a separate "!" ahead
  // of its text.
  EXPECT_EQ(Shown(), Texts{"!" + Catalogue(20582)});
  EXPECT_EQ(pending().text, nullptr);
}

TEST_F(MessageTest, MissingMessageBeepsAndNamesTheNumber) {
  bellmsg(ctx(), 9999999);
  EXPECT_EQ(Shown(), (Texts{"!", "** MSG 9999999 ERROR **"}));
  // infomsg puts no marker on a text it finds, but a missing number beeps here too.
  infomsg(ctx(), 9999998);
  EXPECT_EQ(Shown(), (Texts{"!", "** MSG 9999998 ERROR **"}));
  // The extra text is dropped when the number has no catalogue text.
  moreinfomsg(ctx(), 9999997, "extra");
  EXPECT_EQ(Shown(), (Texts{"!", "** MSG 9999997 ERROR **"}));
}

TEST_F(MessageTest, DuringACommandTheLatestErrorIsKept) {
  pending().commandRunning = 1;
  bellmsg(ctx(), 20582);
  bellmsg(ctx(), 20538);
  EXPECT_TRUE(Shown().empty());
  // 20538 has replaced 20582: one error is held, and neither was shown.
  EXPECT_EQ(pending().number, 20538);
  ASSERT_NE(pending().text, nullptr);
  EXPECT_EQ(std::string(pending().text), Catalogue(20538));
  // A missing number is still shown and leaves the pending error alone.
  bellmsg(ctx(), 9999999);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(pending().number, 20538);
  pending().commandRunning = 0;
}

TEST_F(MessageTest, CatalogueFormatsTakeTheArguments) {
  // This catalogue text doubles as a format with one known argument; %u takes an unsigned value,
  // hence 42u and 7u.
  const std::string format = Catalogue(kMissingMsgNumber);
  ASSERT_NE(format.find("%u"), std::string::npos);
  pending().commandRunning = 1;
  bellmsg(ctx(), kMissingMsgNumber, 42u);
  EXPECT_STREQ(pending().text, "** MSG 42 ERROR **");
  pending().commandRunning = 0;
  infomsg(ctx(), kMissingMsgNumber, 7u);
  // The text with 42 was only stored as the pending error, so it does not turn up here.
  EXPECT_EQ(Shown(), Texts{"** MSG 7 ERROR **"});
}

TEST_F(MessageTest, TbellmsgMarksItsTextOnce) {
  tbellmsg(ctx(), "x");
  tbellmsg(ctx(), "!already");
  tbellmsg(ctx(), "%d cells", 3);
  tbellmsg(ctx(), "!");
  EXPECT_EQ(Shown(), (Texts{"!x", "!already", "!3 cells", "!"}));
  // User text travels as an argument, never as the format.
  tbellmsg(ctx(), "%s", "100%s done %n");
  EXPECT_EQ(Shown(), Texts{"!100%s done %n"});
}

TEST_F(MessageTest, LongTextsAreCut) {
  const std::string longText(3000, 'a');
  tbellmsg(ctx(), "%s", longText.c_str());
  const Texts shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  // The marker comes on top of the limit: kTbellTextSize characters of the text survive, plus the
  // "!".
  EXPECT_EQ(shown[0].size(), 1u + kTbellTextSize);
  moreinfomsg(ctx(), 20582, longText.c_str());
  const Texts more = Shown();
  ASSERT_EQ(more.size(), 1u);
  // Here the limit covers the catalogue text, the two blanks and the extra together.
  EXPECT_EQ(more[0].size(), static_cast<size_t>(kInfoTextSize - 1));
}

TEST_F(MessageTest, MoreinfoAppendsTwoBlanksAndTheExtra) {
  moreinfomsg(ctx(), 20582, "");
  // Conversions in the extra are shown as they stand, not carried out.
  moreinfomsg(ctx(), 20582, "%s%n");
  EXPECT_EQ(Shown(), (Texts{Catalogue(20582) + "  ", Catalogue(20582) + "  %s%n"}));
}

TEST_F(MessageTest, BellOnlyBeepsForTheCurrentWindow) {
  ctx()->curWin->hostWindow = 12;
  bell(ctx());
  const auto shown = hosttest::ShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "!");
  EXPECT_EQ(shown[0].window, 12);
}

}  // namespace
}  // namespace gridwork::testing
