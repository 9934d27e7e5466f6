// The server's answers on the committed test file, in the words of the
// protocol: each request line and the reply line it gets.
#include "answers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../support/kd5_server_fixture.h"
#include "cube_file.h"

namespace kd5server {
namespace {

class AnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(gwtest::Kd5CubeFile(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    ASSERT_TRUE(ReadCubeFile(text.str(), &model_, &error)) << error;
  }

  // The reply line (without its LF) to a request line.
  std::string Ask(const std::string& line) {
    kd5wire::Request request;
    std::string reason;
    if (!kd5wire::DecodeRequest(line, &request, &reason)) return "bad request: " + reason;
    std::string reply = kd5wire::EncodeReply(Answer(model_, request));
    reply.pop_back();
    return reply;
  }

  CubeModel model_;
};

struct Case {
  const char* request;
  const char* reply;
};

TEST_F(AnswersTest, ReadsOfDimensionsHierarchiesAndCells) {
  const Case cases[] = {
      {"DBR\ts:Sales\ts:2024\ts:East", "n:125"},
      {"DBR\ts:sales\tn:2024\ts:north", "n:0"},
      {"DBR\ts:Sales\ts:All years\ts:East", "n:225"},
      {"DBR\ts:Stock\ts:All products\ts:2024", "n:34"},
      {"DBR\ts:Stock\ts:Fruit\ts:All years", "n:30"},
      {"DBRS\ts:Notes\ts:2024\ts:Comment", "s:a good year"},
      {"DBRS\ts:Notes\ts:2023\ts:Comment", "s:"},
      {"DFRST\ts:Region", "s:East"},
      {"DIMIX\ts:Region\ts:north", "n:3"},
      {"DIMIX\ts:Region\ts:Nowhere", "n:0"},
      {"DIMNM\ts:Region\tn:3", "s:North"},
      {"DIMNM\ts:Region\ts:4", "s:South"},
      {"DIMSIZ\ts:Region", "n:4"},
      {"DNEXT\ts:Region\ts:East", "s:West"},
      {"DNEXT\ts:Region\ts:South", "s:"},
      {"DNLEV\ts:Product", "n:3"},
      {"DNLEV\ts:Region", "n:1"},
      {"DTYPE\ts:Product\ts:Fruit", "s:C"},
      {"DTYPE\ts:Remark\ts:Comment", "s:S"},
      {"DTYPE\ts:Year\tn:2023", "s:N"},
      {"ELCOMP\ts:Product\ts:All products\tn:2", "s:Plums"},
      {"ELCOMPN\ts:Product\ts:Fruit", "n:2"},
      {"ELCOMPN\ts:Product\ts:Apples", "n:0"},
      {"ELISCOMP\ts:Product\ts:Apples\ts:Fruit", "n:1"},
      {"ELISCOMP\ts:Product\ts:Apples\ts:All products", "n:0"},
      {"ELISCOMP\ts:Product\ts:Nothing\ts:Fruit", "n:0"},
      {"ELISPAR\ts:Product\ts:Fruit\ts:Pears", "n:1"},
      {"ELISPAR\ts:Product\ts:Pears\ts:Fruit", "n:0"},
      {"ELLEV\ts:Product\ts:All products", "n:2"},
      {"ELLEV\ts:Product\ts:Plums", "n:0"},
      {"ELPAR\ts:Product\ts:Plums\tn:1", "s:All products"},
      {"ELPARN\ts:Product\ts:Fruit", "n:1"},
      {"ELPARN\ts:Product\ts:All products", "n:0"},
      {"ELSLEN\ts:Remark\ts:Comment", "n:80"},
      {"ELSLEN\ts:Region\ts:East", "n:0"},
      {"ELWEIGHT\ts:Product\ts:All products\ts:Plums", "n:0.5"},
      {"ELWEIGHT\ts:Product\ts:Fruit\ts:Plums", "n:0"},
      {"TABDIM\ts:Stock\tn:2", "s:Year"},
      {"SUBSIZ\ts:Region\ts:coasts", "n:2"},
      {"SUBNM\ts:Region\ts:Coasts\tn:2", "s:West"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(c.request), c.reply) << c.request;
}

TEST_F(AnswersTest, WritesGoToLeafCellsAndShowInConsolidations) {
  EXPECT_EQ(Ask("DBS\tn:5.5\ts:Stock\ts:Plums\ts:2023"), "n:5.5");
  EXPECT_EQ(Ask("DBR\ts:Stock\ts:All products\ts:All years"), "n:36.75");
  EXPECT_EQ(Ask("DBSS\ts:quiet\ts:Notes\tn:2023\ts:Comment"), "s:quiet");
  EXPECT_EQ(Ask("DBRS\ts:Notes\ts:2023\ts:Comment"), "s:quiet");
}

// A consolidation whose sum passes the double range is refused: only finite numbers travel.
TEST_F(AnswersTest, AnOverflowingConsolidationIsRefused) {
  EXPECT_EQ(Ask("DBS\tn:1e308\ts:Sales\ts:2023\ts:East"), "n:1e+308");
  EXPECT_EQ(Ask("DBS\tn:1e308\ts:Sales\ts:2024\ts:East"), "n:1e+308");
  EXPECT_EQ(Ask("DBR\ts:Sales\ts:All years\ts:East"), "e:4193\tThe consolidation overflows\tSales");
}

TEST_F(AnswersTest, RefusalsSayWhatAndWhere) {
  const Case cases[] = {
      {"DIMSIZ\ts:Nowhere", "e:4193\tUnknown dimension\tNowhere"},
      {"DIMSIZ", "e:4193\tMissing argument\t1"},
      {"DIMNM\ts:Region\tn:5", "e:4193\tIndex out of range\t5"},
      {"DIMNM\ts:Region\tn:1.5", "e:4193\tIndex out of range\t1.5"},
      {"DIMNM\ts:Region\ts:first", "e:4193\tIndex out of range\tfirst"},
      {"DNEXT\ts:Region\ts:Centre", "e:4193\tUnknown element\tRegion:Centre"},
      {"ELCOMP\ts:Product\ts:Apples\tn:1", "e:4193\tIndex out of range\t1"},
      {"DBR\ts:Flows\ts:2024", "e:4193\tUnknown cube\tFlows"},
      {"DBR\ts:Sales\ts:2024", "e:4193\tToo few elements for the cube\tSales"},
      {"DBR\ts:Sales\t-\ts:East", "e:4193\tToo few elements for the cube\tSales"},
      {"DBR\ts:Sales\ts:2024\ts:East\ts:East", "e:4193\tToo many elements for the cube\tSales"},
      {"DBR\ts:Notes\ts:2024\ts:Comment", "e:4193\tThe cell is a string cell\tNotes"},
      {"DBRS\ts:Sales\ts:2024\ts:East", "e:4193\tThe cell is a numeric cell\tSales"},
      {"DBRS\ts:Notes\ts:All years\ts:Comment",
       "e:4193\tA string cell sits at leaf elements\tNotes"},
      {"DBS\ts:10\ts:Sales\ts:2024\ts:East", "e:4193\tA number is needed\t1"},
      {"DBS\tn:1\ts:Sales\ts:All years\ts:East",
       "e:4193\tCannot write to a consolidated element\tSales"},
      {"DBSS\ts:x\ts:Sales\ts:2024\ts:East", "e:4193\tThe cell is a numeric cell\tSales"},
      {"TABDIM\ts:Sales\tn:3", "e:4193\tIndex out of range\t3"},
      {"SUBSIZ\ts:Region\ts:Inland", "e:4193\tUnknown subset\tRegion:Inland"},
      {"DROP\ts:Sales", "e:4193\tUnknown operation\tDROP"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(c.request), c.reply) << c.request;
  EXPECT_EQ(Ask("DBR\ts:Sales\ts:2024\ts:East"), "n:125") << "refused writes change nothing";
}

}  // namespace
}  // namespace kd5server
