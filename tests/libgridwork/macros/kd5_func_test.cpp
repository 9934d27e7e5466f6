// The OLAP worksheet functions' bodies as the interpreter runs them: each
// passes its n arguments in order to the OLAP function of its stem and
// gives back what that gives; KD_DIMNM and KD_SUBNM give the calling cell
// its double-click action, KD_DBR and KD_DBRS its load-cell action, and the
// others neither; an error of the callee
// reaches the caller with its number and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "../../support/sslib_standins.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/prefs_testing.h"
#include "macros/mox_install.h"

namespace {

struct Body {
  const char* stem;
  int arguments;
};

const Body kBodies[] = {
    {"DBR", 17},    {"DBRS", 17},    {"DBS", 17},    {"DBSS", 17},  {"DFRST", 1}, {"DIMIX", 2},
    {"DIMNM", 2},   {"DIMSIZ", 1},   {"DNEXT", 2},   {"DNLEV", 1},  {"DTYPE", 2}, {"ELCOMP", 3},
    {"ELCOMPN", 2}, {"ELISCOMP", 3}, {"ELISPAR", 3}, {"ELLEV", 2},  {"ELPAR", 3}, {"ELPARN", 2},
    {"ELSLEN", 2},  {"ELWEIGHT", 3}, {"SUBNM", 3},   {"SUBSIZ", 2}, {"TABDIM", 2}};

class Kd5FuncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hosttest::ResetInterpreter();
    hosttest::SetMoxCallRecording(true);
    ASSERT_EQ(SSMoxInstall(), 0);
    gwtest::RegisterSslibStandIns();
  }
  void TearDown() override {
    hosttest::SetPreferenceByName("kd5ServerPort", "");
    hosttest::ResetInterpreter();
  }

  // ["k0", "k1", ...]: the worksheet call's arguments.
  static MoxData Arguments(int n) {
    MoxData a = WqMakeArray(0);
    for (int i = 0; i < n; ++i) a = WqAddStrToArray(a, i, ("k" + std::to_string(i)).c_str());
    return a;
  }

  static std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
};

TEST_F(Kd5FuncTest, EachBodyPassesItsArgumentsInOrderAndGivesTheResult) {
  for (const Body& b : kBodies) {
    SCOPED_TRACE(b.stem);
    std::vector<std::string> seen;
    hosttest::RegisterMoxFunction(std::string("KD_") + b.stem + "@",
                                  [&seen](std::span<const MoxData> args) {
                                    for (MoxData a : args)
                                      seen.push_back(hosttest::DescribeValue(a));
                                    return WqMakeFloatData(125.0);
                                  });
    hosttest::ClearRecordedMoxCalls();
    const std::string body = "kd5_func_" + Lower(b.stem) + "$";
    EXPECT_EQ(gwtest::CallByNameText(body.c_str(), {Arguments(20)}), "0 125.0");
    ASSERT_EQ(static_cast<int>(seen.size()), b.arguments);
    for (int i = 0; i < b.arguments; ++i)
      EXPECT_EQ(seen[static_cast<size_t>(i)], "\"k" + std::to_string(i) + "\"");
    int clicks = 0, loads = 0;
    for (const hosttest::RecordedMoxCall& c : hosttest::RecordedMoxCalls())
      if (c.name == "ss_set_local_dbl_click_callback@") {
        ++clicks;
        ASSERT_EQ(c.args.size(), 1u);
        EXPECT_EQ(hosttest::Describe(c.args[0]), "\"kd5_formula_dbl_click$\"");
      } else if (c.name == "ss_set_local_load_cell_callback@") {
        ++loads;
        ASSERT_EQ(c.args.size(), 2u);  // kept for the session only: each load sets it again
        EXPECT_EQ(hosttest::Describe(c.args[0]), "\"kd5_formula_load_cell$\"");
      }
    const std::string stem = b.stem;
    EXPECT_EQ(clicks, stem == "DIMNM" || stem == "SUBNM" ? 1 : 0);
    // A value typed over a reader's cell goes to the cube, whoever wrote it.
    EXPECT_EQ(loads, stem == "DBR" || stem == "DBRS" ? 1 : 0);
  }
}

TEST_F(Kd5FuncTest, ShortArgumentArraysPassNullsForTheRest) {
  std::vector<std::string> seen;
  hosttest::RegisterMoxFunction("KD_DBR@", [&seen](std::span<const MoxData> args) {
    for (MoxData a : args) seen.push_back(hosttest::DescribeValue(a));
    return WqMakeFloatData(1.0);
  });
  MoxData args =
      WqAddStrToArray(WqAddStrToArray(WqAddStrToArray(0, 0, "Sales"), 1, "2024"), 2, "East");
  EXPECT_EQ(gwtest::CallByNameText("KD5_FUNC_DBR$", {args}), "0 1.0");
  ASSERT_EQ(seen.size(), 17u);
  EXPECT_EQ(seen[2], "\"East\"");
  EXPECT_EQ(seen[3], "null");
  EXPECT_EQ(seen[16], "null");
}

TEST_F(Kd5FuncTest, TheCalleesErrorReachesTheCallerWithItsTexts) {
  hosttest::RegisterMoxFunction("KD_SUBSIZ@", [](std::span<const MoxData>) -> MoxData {
    MoxStrAbort(4193, "Cannot execute KD5 operations without a server connection.", "kd5sqv");
  });
  EXPECT_EQ(gwtest::CallByNameText("kd5_func_subsiz$", {Arguments(2)}),
            "4193 [\"Cannot execute KD5 operations without a server connection.\", \"kd5sqv\"]");
  // The OLAP client itself, with no server to reach, and no callback made.
  hosttest::ClearRecordedMoxCalls();
  EXPECT_EQ(gwtest::CallByNameText("kd5_func_dimnm$", {Arguments(2)}),
            "4193 [\"Cannot execute KD5 operations without a server connection.\", "
            "\"no server port is set (kd5ServerPort)\"]");
  for (const hosttest::RecordedMoxCall& c : hosttest::RecordedMoxCalls())
    EXPECT_NE(c.name, "ss_set_local_dbl_click_callback@");
}

}  // namespace
