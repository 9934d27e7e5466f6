// Preferences: texts by code, the preferences file, stored window geometry,
// and change notices reaching the tasks that asked for them.
#include "host/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "../taskcore/task_fixture.h"
#include "host/testing/prefs_testing.h"
#include "host/texts.h"

namespace {

// These tests set preferences through the testing hooks and read them back by code, by name or as
// window geometry, and they check the messages a change sends to tasks. A task first registers the
// codes it wants; a later change then queues a notice, which is received, read and absorbed in
// that order. The fixture runs each test inside a task and empties the preferences, the records
// kept for testing and the message queue, since a leftover in them would be taken for the test's
// own.
class PrefsTest : public TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    hosttest::ClearPreferences();
    hosttest::ClearPrefsNoticesSent();
    // The first test compares the complete list of reads, so reads made earlier must not be in it.
    hosttest::ClearPreferencesRead();
    DrainMessages();
  }
  void TearDown() override {
    hosttest::ClearPreferences();
    DrainMessages();
    TaskTest::TearDown();
  }
  static void DrainMessages() {
    // With a timeout of 0 the call does not wait: 0 means a message was received, and the loop
    // ends when none is left. Each one is absorbed before the next is asked for.
    while (WqTimedGetMessage(0, nullptr, nullptr, nullptr, nullptr, nullptr) == 0) {
      WqMessageAbsorbed();
    }
  }
};

TEST_F(PrefsTest, TextIsEmptyUntilSetAndStaysValid) {
  EXPECT_STREQ(GetProfileByCode(5322), "");
  hosttest::SetPreference(5322, "15");
  const char* first = GetProfileByCode(5322);
  EXPECT_STREQ(first, "15");
  hosttest::SetPreference(5322, "20");
  EXPECT_STREQ(GetProfileByCode(5322), "20");
  EXPECT_STREQ(first, "15") << "an earlier text stays readable";
  hosttest::SetPreference(5322, "");
  EXPECT_STREQ(GetProfileByCode(5322), "");
  // One entry for each of the four reads, including the two that found an empty text; setting a
  // preference adds none.
  EXPECT_EQ(hosttest::PreferencesRead(), (std::vector<int32_t>{5322, 5322, 5322, 5322}));
}

TEST_F(PrefsTest, ChangeReachesTheInterestedTaskAsANotice) {
  // The list of codes ends with 0.
  const int16_t codes[] = {5260, 7378, 5184, 0};
  ASSERT_EQ(WqProfileInterest(codes), 0);
  hosttest::SetPreference(7378, "30");

  void* data = nullptr;
  int32_t length = 0, type = 0;
  ASSERT_EQ(WqTimedGetMessage(0, &data, &length, &type, nullptr, nullptr), 0);
  EXPECT_EQ(type, WQ_MSG_PREFS_CHANGED);
  ASSERT_EQ(length, 128);
  WqPrefsNotice notice;
  // The copy is made while the message is still current, before WqMessageAbsorbed, and the answer
  // is its length.
  ASSERT_EQ(THIMevMes(&notice, sizeof notice, nullptr, nullptr, nullptr), 128);
  EXPECT_EQ(notice.code, 7378);
  EXPECT_EQ(notice.editLinesOnly, 0);
  EXPECT_STREQ(notice.name, WqGetStr(7378));
  WqMessageAbsorbed();

  // Setting the same text again, or a code nobody asked for, sends nothing.
  hosttest::SetPreference(7378, "30");
  hosttest::SetPreference(9999, "x");
  EXPECT_NE(WqTimedGetMessage(0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);

  // The grid-cursor notice carries the host string 5184 at byte 24; an
  // edit-line refresh sets the word at byte 20.
  hosttest::NotifyPreferenceChanged(5184, true);
  ASSERT_EQ(WqTimedGetMessage(0, &data, &length, &type, nullptr, nullptr), 0);
  const auto* body = static_cast<const char*>(data);
  int32_t word20;
  std::memcpy(&word20, body + 20, 4);
  EXPECT_NE(word20, 0);
  EXPECT_STREQ(body + 24, WqGetStr(5184));
  WqMessageAbsorbed();
}

TEST_F(PrefsTest, NoticesGoToEachInterestedTaskUntilItEnds) {
  int received = 0;
  int32_t code = 0;
  const TaskId other = Start("listener", [&] {
    const int16_t codes[] = {2064, 0};
    WqProfileInterest(codes);
    int32_t type = 0;
    // The timeout keeps a lost notice from hanging the test: the listener then ends with nothing
    // received.
    if (WqTimedGetMessage(5000, nullptr, nullptr, &type, nullptr, nullptr) == 0 &&
        type == WQ_MSG_PREFS_CHANGED) {
      WqPrefsNotice notice;
      THIMevMes(&notice, sizeof notice, nullptr, nullptr, nullptr);
      code = notice.code;
      ++received;
    }
  });
  ASSERT_NE(other, 0);
  // Without this turn for the other task the change below would come before its interest and send
  // no notice.
  WqDelay(0);  // the listener registers and waits
  EXPECT_EQ(hosttest::PreferenceInterest(other), (std::vector<int32_t>{2064}));
  hosttest::SetPreference(2064, "#N/A");
  EndOf(other);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(code, 2064);
  EXPECT_TRUE(hosttest::PreferenceInterest(other).empty()) << "interest ends with the task";

  // The record still holds the notice of the first change, so it is cleared before checking that
  // the second sends none.
  hosttest::ClearPrefsNoticesSent();
  hosttest::SetPreference(2064, "NA");
  EXPECT_TRUE(hosttest::PrefsNoticesSent().empty());
}

TEST_F(PrefsTest, InterestOutsideATaskIsRefused) {
  int result = 0;
  // A plain thread is no task, so there is nothing to deliver a notice to; the join comes before
  // the result is read.
  std::thread plain([&] {
    const int16_t codes[] = {5260, 0};
    result = WqProfileInterest(codes);
  });
  plain.join();
  EXPECT_EQ(result, -1);
}

TEST_F(PrefsTest, NamedPreferences) {
  EXPECT_STREQ(GetProfileByStr("ssNoNegativeParens"), "");
  EXPECT_STREQ(GetProfileByStr(nullptr), "");
  hosttest::SetPreferenceByName("ssNoNegativeParens", "1");
  EXPECT_STREQ(GetProfileByStr("ssNoNegativeParens"), "1");
  EXPECT_STREQ(GetProfileByCode(1), "") << "names and codes are apart";
  hosttest::SetPreferenceByName("ssNoNegativeParens", "");
  EXPECT_STREQ(GetProfileByStr("ssNoNegativeParens"), "");
}

TEST_F(PrefsTest, WindowGeometry) {
  // Starting at -1 shows that the outputs are written even when nothing is stored: the answer is 1
  // and they become 0.
  int32_t x = -1, y = -1, w = -1, h = -1;
  EXPECT_EQ(getProfileSizePos(5368, &x, &y, &w, &h), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(h, 0);
  // A comma and blanks both separate the four numbers.
  hosttest::SetPreference(5368, "100, 200 8000 6000");
  EXPECT_EQ(getProfileSizePos(5368, &x, &y, &w, &h), 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(w, 8000);
  EXPECT_EQ(h, 6000);
  // Reading stops at the first word that is no number: x and y keep their values, w and h become
  // 0, and the answer is 1.
  hosttest::SetPreference(5368, "100 200 wide");
  EXPECT_EQ(getProfileSizePos(5368, &x, &y, &w, &h), 1);
  EXPECT_EQ(y, 200);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(getProfileSizePos(5368, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(PrefsTest, LoadsAPreferencesFile) {
  const std::string path =
      std::string(GW_BINARY_DIR) + "/prefs_test_" + std::to_string(getpid()) + ".txt";
  {
    // The inner block closes the file before it is loaded.
    std::ofstream out(path);
    out << "# user preferences\n"
        << "5322 10\n"
        << "7417=  Helvetica Narrow  \r\n"
        << "\n"
        << "2064\n"
        << "ssNoNegativeParens = 1\n"
        << "kd5_data_dir@ /srv/kd5;/srv/kd5b\n"
        << "_bad 1\n"
        << "0 zero\n"
        << "5374x 12\n"
        << "key-x 3\n";
  }
  int rejected = -1;
  ASSERT_TRUE(hosttest::LoadPreferencesFile(path, &rejected));
  std::remove(path.c_str());
  // The rejected lines are _bad, 0, 5374x and key-x. Comments and blank lines are not counted, and
  // 2064 alone is accepted with an empty text.
  EXPECT_EQ(rejected, 4);
  EXPECT_STREQ(GetProfileByCode(5322), "10");
  // The equals sign, the blanks around the text and the carriage return are dropped, while the
  // blank inside the name stays.
  EXPECT_STREQ(GetProfileByCode(7417), "Helvetica Narrow");
  EXPECT_STREQ(GetProfileByCode(2064), "");
  EXPECT_STREQ(GetProfileByStr("ssNoNegativeParens"), "1");
  EXPECT_STREQ(GetProfileByStr("kd5_data_dir@"), "/srv/kd5;/srv/kd5b");
  // The line for key-x is rejected as a whole and not cut down to key.
  EXPECT_STREQ(GetProfileByStr("key"), "");
  EXPECT_FALSE(hosttest::LoadPreferencesFile(path + ".missing"));
}

}  // namespace
