// kd5num's number-format maps and real-time attribute text as the interpreter runs them: each
// suite style 16 to 28 has a server code, the server's codes have suite styles, and a format
// taken to the server's code and back keeps its code; the attribute text lists what is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "macros/mox_install.h"

namespace {

constexpr char kToServer[] = "KD5_MAP_MORVEX_NUMBERS_FORMAT_TO_ORIGINAL_KD5_VERSION";
constexpr char kToSuite[] = "KD5_MAP_ORIGINAL_KD5_VERSION_TO_MORVEX_NUMBERS_FORMAT";

class Kd5NumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
  }
  void TearDown() override {
    hosttest::ClearDialogAnswers();
    hosttest::ResetInterpreter();
  }

  static int Map(const char* name, int code) {
    const std::string answer = gwtest::CallByNameText(name, {WqMakeIntData(code)});
    EXPECT_EQ(answer.substr(0, 2), "0 ") << answer;
    return std::stoi(answer.substr(2));
  }
  // The texts of the error boxes shown since the last clear.
  static std::vector<std::string> ErrorsShown() {
    std::vector<std::string> texts;
    for (const hosttest::ShownDialog& d : hosttest::ShownDialogs())
      if (d.kind == "error") texts.insert(texts.end(), d.texts.begin(), d.texts.end());
    return texts;
  }
  // An RT_ATTRS_ record: TEXT_BOLD, TEXT_ITALIC, TEXT_UNDERLINE, TEXT_COLOR, SHADE_STYLE,
  // SHADE_COLOR, CELL_BG_COLOR, CELL_FG_COLOR, TIMER_SECONDS.
  static MoxData Attrs(const std::vector<MoxData>& fields) {
    MoxData a = WqMakeArray(9);
    for (size_t i = 0; i < fields.size(); ++i)
      a = WqWriteArray(a, static_cast<int32_t>(i), fields[i]);
    return a;
  }
};

TEST_F(Kd5NumTest, AFormatKeepsItsServerCodeThroughTheServerAndBack) {
  for (int style = 16; style <= 28; ++style) {
    SCOPED_TRACE(style);
    const int code = Map(kToServer, style);
    EXPECT_TRUE(code == 0 || code == 2 || code == 3 || code == 4) << code;
    // What a view's file keeps is the code; read back it gives a style of the same code.
    EXPECT_EQ(Map(kToServer, Map(kToSuite, code)), code);
  }
  for (int code : {24, 25, 26, 28}) {
    const int style = Map(kToSuite, code);
    EXPECT_TRUE(style == 0 || style == 2 || style == 3 || style == 4) << code;
  }
  EXPECT_EQ(Map(kToSuite, 24), 0);
  EXPECT_EQ(Map(kToSuite, 28), 4);
  for (int style : {16, 17, 18, 19}) EXPECT_EQ(Map(kToSuite, Map(kToServer, style)), style);
}

TEST_F(Kd5NumTest, TheAttributeTextListsWhatIsSet) {
  EXPECT_EQ(gwtest::CallByNameText("KD5RT_MK_ATTRS_STRING@", {Attrs({})}), "0 \"()\"");
  EXPECT_EQ(
      gwtest::CallByNameText("KD5RT_MK_ATTRS_STRING@",
                             {Attrs({WqMakeIntData(1), 0, 0, 0, 0, 0, 0, 0, WqMakeIntData(5)})}),
      "0 \"(\\\"timer\\\",5;\\\"bold\\\",1)\"");
  EXPECT_EQ(gwtest::CallByNameText(
                "KD5RT_MK_ATTRS_STRING@",
                {Attrs({0, WqMakeIntData(1), WqMakeIntData(2), WqMakeStrData(-1, "Red"),
                        WqMakeIntData(3), WqMakeStrData(-1, "Blue"), WqMakeStrData(-1, "White"),
                        WqMakeStrData(-1, "Black"), 0})}),
            "0 \"(\\\"color\\\",\\\"Red\\\";\\\"shade_style\\\",3;\\\"shade_fgcolor\\\","
            "\\\"Black\\\";\\\"shade_bgcolor\\\",\\\"White\\\";\\\"shade\\\",\\\"Blue\\\";"
            "\\\"italic\\\",1;\\\"uline\\\",2)\"");
}

// The number format dialog starts from the view's style and places, reports places that are no
// number and stays open, and answers [style, places] or null when cancelled.
TEST_F(Kd5NumTest, TheNumberFormatDialogAnswersTheChosenStyle) {
  auto dialog = [](int style, int prec) {
    return gwtest::CallByNameText("KD5_NUMBERS_DLG", {WqMakeStrData(-1, "Sales by region"), 0,
                                                      WqMakeIntData(style), WqMakeIntData(prec)});
  };
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{}, "OK"});
  EXPECT_EQ(dialog(5, 2), "0 [5, 2]");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].resource, "ssnumber");
  for (const char* control :
       {"range", "num_style", "prec", "date_strs", "date_sample", "time_style", "Label", "Label1"})
    EXPECT_NE(std::find(shown[0].controls.begin(), shown[0].controls.end(), control),
              shown[0].controls.end())
        << control;
  hosttest::QueueDialogAnswer({{{"num_style", "2"}, {"prec", "two"}}, "OK"});
  hosttest::QueueDialogAnswer({{}, "OK"});  // the error box
  hosttest::QueueDialogAnswer({{{"prec", "3"}}, "OK"});
  EXPECT_EQ(dialog(0, 0), "0 [4, 3]");
  EXPECT_EQ(ErrorsShown(),
            std::vector<std::string>{"Decimal places must be a whole number from 0 to 15"});
  hosttest::QueueDialogAnswer({{{"num_style", "5"}, {"date_strs", "1"}}, "OK"});
  EXPECT_EQ(dialog(0, 0), "0 [8, 1]") << "a date's places are its format";
  hosttest::QueueDialogAnswer({{{"num_style", "1"}}, ""});
  EXPECT_EQ(dialog(5, 2), "0 null");
}

// The real-time attributes dialog: colour rows from the colour table, a pattern chosen with the
// shading, the timer checked; with no shading the patterns and the shade colour are greyed.
TEST_F(Kd5NumTest, TheAttributesDialogGreysTheShadingAndAnswersTheAttributes) {
  auto colours = [] {
    MoxData t = WqMakeArray(0);
    const std::vector<std::pair<const char*, std::vector<int>>> inks{{"Red", {0, 100, 100, 0}},
                                                                     {"Blue", {100, 100, 0, 0}}};
    for (size_t i = 0; i < inks.size(); ++i) {
      MoxData c = WqAddStrToArray(WqMakeArray(0), 0, inks[i].first);
      for (int k = 0; k < 4; ++k) c = WqAddIntToArray(c, k + 1, inks[i].second[k]);
      t = WqWriteArray(t, static_cast<int32_t>(i), c);
    }
    return t;
  };
  hosttest::SetMoxCallRecording(true);
  // Shading on and pattern 3, then the text in red, then shading off again, then a bad timer.
  hosttest::QueueDialogAnswer({{{"radShading", "1"}}, "style_3"});
  hosttest::QueueDialogAnswer({{}, "rcTextColor_4"});
  hosttest::QueueDialogAnswer({{{"radShading", "0"}, {"ebTimer", "soon"}}, "OK"});
  hosttest::QueueDialogAnswer({{}, "OK"});  // the error box
  hosttest::QueueDialogAnswer({{{"togBold", "1"}, {"ebTimer", "5"}}, "OK"});
  hosttest::ClearShownDialogs();
  MoxData attrs = 0, table = colours();
  ASSERT_EQ(MoxCallByName("KD5RT_ATTRS_DLG@", &attrs, 1, table), 0);
  WqFreeData(table);
  EXPECT_EQ(hosttest::DescribeValue(attrs), "[1, 0, 0, \"Red\", 0, null, null, null, 5]");
  EXPECT_EQ(gwtest::CallByNameText("KD5RT_MK_ATTRS_STRING@", {attrs}),
            "0 \"(\\\"timer\\\",5;\\\"color\\\",\\\"Red\\\";\\\"bold\\\",1)\"");
  // The last greying of each shading control: on with the shading, off without it.
  std::map<std::string, int> grayed;
  std::vector<std::string> order;
  for (const hosttest::RecordedMoxCall& c : hosttest::RecordedMoxCalls())
    if (c.name == "DB_CTRL_GRAYED@" && c.args.size() == 3) {
      grayed[c.args[1].bytes] = c.args[2].i;
      if (c.args[1].bytes == "rcShadeColor") order.push_back(std::to_string(c.args[2].i));
    }
  EXPECT_EQ(order, (std::vector<std::string>{"1", "0", "0", "1"}))
      << "greyed at the start, enabled with the pattern, greyed when shading goes off";
  for (const char* control : {"rcShadeColor", "rcShadeColor_5", "style_1", "style_19",
                              "labForegroundColor", "rcBackgroundColor_0"})
    EXPECT_EQ(grayed[control], 1) << control;
  EXPECT_EQ(ErrorsShown(), std::vector<std::string>{"The timer takes a whole number of seconds"});

  hosttest::QueueDialogAnswer({{{"radShading", "1"}}, "style_7"});
  hosttest::QueueDialogAnswer({{}, "rcShadeColor_5"});
  hosttest::QueueDialogAnswer({{}, "OK"});
  EXPECT_EQ(gwtest::CallByNameText("KD5RT_ATTRS_DLG@", {colours()}),
            "0 [0, 0, 0, null, 7, \"Blue\", null, null, 0]");
  hosttest::QueueDialogAnswer({{{"togBold", "1"}}, ""});
  EXPECT_EQ(gwtest::CallByNameText("KD5RT_ATTRS_DLG@", {colours()}), "0 null");
  hosttest::SetMoxCallRecording(false);
}

}  // namespace
