// The OLAP client builtins against the server stand-in: values and texts as
// the server answers them, arguments as texts, numbers and missing ones, the
// server's refusals passed on with their code and texts, and the client's
// own error when there is no server to reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/kd5_server_fixture.h"
#include "../../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"

namespace {

using hosttest::DescribeValue;

constexpr char kNoConnection[] = "Cannot execute KD5 operations without a server connection.";

class OlapClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(server_.port()));
    base_ = hosttest::LiveValues();
  }
  void TearDown() override {
    hosttest::SetPreferenceByName("kd5ServerPort", "");
    EXPECT_EQ(hosttest::LiveValues(), base_) << "values leaked";
  }

  static std::string Call(const char* name, const std::vector<MoxData>& args) {
    return gwtest::CallByNameText(name, args);
  }
  static MoxData S(const char* text) { return WqMakeStrData(-1, text); }
  static MoxData N(double value) { return WqMakeFloatData(value); }

  gwtest::Kd5Server server_{gwtest::Kd5CubeFile()};
  size_t base_ = 0;
};

TEST_F(OlapClientTest, AnswersComeBackAsNumbersAndTexts) {
  EXPECT_EQ(Call("KD_DBR@", {S("Sales"), S("2024"), S("East")}), "0 125.0");
  EXPECT_EQ(Call("kd_dbr@", {S("Sales"), N(2024), S("East"), 0, 0, 0}), "0 125.0");
  EXPECT_EQ(Call("KD_DIMSIZ@", {S("Region")}), "0 4.0");
  EXPECT_EQ(Call("KD_DIMNM@", {S("Region"), WqMakeIntData(3)}), "0 \"North\"");
  EXPECT_EQ(Call("KD_DBRS@", {S("Notes"), S("2024"), S("Comment")}), "0 \"a good year\"");
  EXPECT_EQ(Call("KD_DBSS@", {S("tab\there"), S("Notes"), S("2023"), S("Comment")}), "0 \"tab\there\"");
  EXPECT_EQ(Call("KD_DBRS@", {S("Notes"), S("2023"), S("Comment")}), "0 \"tab\there\"");
  EXPECT_EQ(Call("KD_ELWEIGHT@", {S("Product"), S("All products"), S("Plums")}), "0 0.5");
  EXPECT_EQ(Call("KD_TABDIM@", {S("Stock"), N(1)}), "0 \"Product\"");
}

TEST_F(OlapClientTest, RefusalsKeepTheServersCodeAndTexts) {
  EXPECT_EQ(Call("KD_DIMNM@", {S("Region"), N(9)}), "4193 [\"Index out of range\", \"9\"]");
  EXPECT_EQ(Call("KD_DBR@", {S("Sales"), 0, S("East")}),
            "4193 [\"Too few elements for the cube\", \"Sales\"]");
  EXPECT_EQ(Call("KD_DNEXT@", {S("Region"), S("Centre")}), "4193 [\"Unknown element\", \"Region:Centre\"]");
  EXPECT_EQ(Call("KD_DIMSIZ@", {S("Region"), S("extra")}), "4193 [\"Too many arguments\", \"KD_DIMSIZ@\"]");
  EXPECT_EQ(Call("KD_DIMSIZ@", {WqMakeArray(1)}),
            "4193 [\"An OLAP argument must be a text or a number\", \"KD_DIMSIZ@ argument 1\"]");
}

TEST_F(OlapClientTest, WithoutAServerTheClientSaysSo) {
  hosttest::SetPreferenceByName("kd5ServerPort", "");
  EXPECT_EQ(Call("KD_DIMSIZ@", {S("Region")}),
            std::string("4193 [\"") + kNoConnection + "\", \"no server port is set (kd5ServerPort)\"]");
  hosttest::SetPreferenceByName("kd5ServerPort", std::to_string(server_.port()));
  server_.Stop();
  const std::string answer = Call("KD_DIMSIZ@", {S("Region")});
  EXPECT_EQ(answer.rfind(std::string("4193 [\"") + kNoConnection + "\", \"127.0.0.1:", 0), 0u) << answer;
  EXPECT_NE(answer.find("Connection refused"), std::string::npos) << answer;
}

}  // namespace
