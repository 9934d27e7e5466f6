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

// Lists, many cells and cube creation answer rows inside one text: LF after each row, TAB
// between items, each escaped again on the line.
TEST_F(AnswersTest, ListsCellsAndCreationAnswerRows) {
  const Case cases[] = {
      {"TABLIST", "s:Sales\\nStock\\nNotes\\n"},
      {"DIMLIST", "s:Year\\nRegion\\nProduct\\nRemark\\n"},
      {"DIMLIST\ts:stock", "s:Product\\nYear\\n"},
      {"ELEMLIST\ts:Year", "s:2023\\n2024\\nAll years\\n"},
      {"SUBELEMS\ts:Region\ts:Coasts", "s:East\\nWest\\n"},
      {"CELLS\ts:Sales\ts:2024\\tEast\\n2024\\tWest\\nAll years\\tEast\\n",
       "s:n:125\\tn:75\\tn:225\\n"},
      {"CELLS\ts:Notes\ts:2024\\tComment\\n", "s:s:a good year\\n"},
      {"CELLS\ts:Sales\ts:2024\\n", "e:4193\tToo few elements for the cube\tSales"},
      {"CELLS\ts:Sales\ts:2024\\tNowhere\\n", "e:4193\tUnknown element\tRegion:Nowhere"},
      {"CELLS\ts:Sales\ts:2024", "e:4193\tMalformed list\ta row does not end"},
      {"TCREATE\ts:Notes2\ts:Remark\ts:Year",
       "e:4193\tDimension Remark contains strings and is not the last dimension in the cube\t"
       "Remark"},
      {"TCREATE\ts:../x\ts:Year", "e:4193\tInvalid cube name\t../x"},
      {"TCREATE\ts:a/b\ts:Year", "e:4193\tInvalid cube name\ta/b"},
      {"TCREATE\ts:Twice\ts:Year\ts:year", "e:4193\tA dimension stands twice in the cube\tyear"},
      {"TCREATE\ts:Lone", "e:4193\tA cube needs a dimension\tLone"},
      {"TABLIST", "s:Sales\\nStock\\nNotes\\n"},
      {"TCREATE\ts:Plan\ts:Year\ts:Remark", "n:1"},
      {"DIMLIST\ts:Plan", "s:Year\\nRemark\\n"},
      {"TCREATE\ts:sales\ts:Region", "n:1"},
      {"DIMLIST\ts:Sales", "s:Region\\n"},
      {"DBR\ts:Sales\ts:East", "n:0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(c.request), c.reply) << c.request;
}

// Queries run over the chosen elements' combinations (the last dimension fastest) with the
// value tests, and go on from the position they answer.
TEST_F(AnswersTest, QueriesFilterRecordsAndGoOnFromTheirPosition) {
  const Case cases[] = {
      // Every cell of Sales but zeros: 2023 East 100, 2024 East 125, 2024 West 75, and the
      // consolidations over both years.
      {"QUERY\ts:Sales\tn:0\tn:0\tn:0\tn:0\tn:1\tn:1",
       "s:\\n2023\\tEast\\tn:100\\n2024\\tEast\\tn:125\\n2024\\tWest\\tn:75\\n"},
      {"QUERY\ts:Sales\tn:0\tn:2\tn:80\tn:0\tn:0\tn:1",
       "s:\\n2023\\tEast\\tn:100\\n2024\\tEast\\tn:125\\nAll years\\tEast\\tn:225\\n"},
      {"QUERY\ts:Sales\tn:0\tn:6\tn:70\tn:110\tn:0\tn:0\ts:2024\\n", "s:\\n2024\\tWest\\tn:75\\n"},
      {"QUERY\ts:Sales\tn:0\tn:0\tn:0\tn:0\tn:0\tn:0\ts:2024\\n\ts:North\\tSouth\\n",
       "s:\\n2024\\tNorth\\tn:0\\n2024\\tSouth\\tn:0\\n"},
      {"QUERY\ts:Sales\tn:11\tn:0\tn:0\tn:0\tn:0\tn:0", "s:\\nAll years\\tSouth\\tn:0\\n"},
      {"QUERY\ts:Notes\tn:0\tn:0\tn:0\tn:0\tn:0\tn:0", "s:\\n2024\\tComment\\ts:a good year\\n"},
      {"QUERY\ts:Sales\tn:0\tn:7\tn:0\tn:0\tn:0\tn:0", "e:4193\tUnknown query operator\t7"},
      {"QUERY\ts:Sales\tn:0\tn:0\tn:0\tn:0\tn:0\tn:0\ts:1999\\n",
       "e:4193\tUnknown element\tYear:1999"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ask(c.request), c.reply) << c.request;
}

}  // namespace
}  // namespace kd5server
