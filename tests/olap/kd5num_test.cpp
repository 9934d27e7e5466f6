// kd5num's number-format maps and real-time attribute text as the interpreter runs them: each
// suite style 16 to 28 has a server code, the server's codes have suite styles, and a format
// taken to the server's code and back keeps its code; the attribute text lists what is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/mox_call_text.h"
#include "host/interpreter.h"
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
  void TearDown() override { hosttest::ResetInterpreter(); }

  static int Map(const char* name, int code) {
    const std::string answer = gwtest::CallByNameText(name, {WqMakeIntData(code)});
    EXPECT_EQ(answer.substr(0, 2), "0 ") << answer;
    return std::stoi(answer.substr(2));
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

}  // namespace
