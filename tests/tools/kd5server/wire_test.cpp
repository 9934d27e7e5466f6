// The line protocol: what travels round-trips byte for byte, and every
// malformed line is refused with its reason.
#include "olap_wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd5wire {
namespace {

TEST(Wire, RequestsAndRepliesRoundTrip) {
  Request request{"DBSS", {}};
  // Holds the characters that would break a line protocol if sent as they are: the field
  // separator, the line end, the escape character itself, a carriage return and a NUL.
  static const char kAwkward[] = "tab\tline\nback\\slash\rcr\0nul";
  // The length is given because a string built from the pointer alone would stop at the NUL
  // inside. The - 1 drops only the terminator.
  request.fields.push_back({FieldKind::kText, 0, std::string(kAwkward, sizeof kAwkward - 1)});
  request.fields.push_back({FieldKind::kMissing, 0, {}});
  // This sum is not the double nearest to 0.3, so it comes back equal only if enough digits are
  // written.
  request.fields.push_back({FieldKind::kNumber, 0.1 + 0.2, {}});
  request.fields.push_back({FieldKind::kNumber, -1e300, {}});
  const std::string line = EncodeRequest(request);
  ASSERT_EQ(line.back(), '\n');
  // The only line feed is the last character, so the one within the text was escaped and a
  // receiver can split its input at line feeds.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  Request back;
  std::string reason;
  // The decoder takes a line without its end; a line feed left in would be refused.
  ASSERT_TRUE(DecodeRequest(std::string_view(line).substr(0, line.size() - 1), &back, &reason))
      << reason;
  EXPECT_EQ(back.operation, "DBSS");
  ASSERT_EQ(back.fields.size(), 4u);
  EXPECT_EQ(back.fields[0].text, request.fields[0].text);
  EXPECT_EQ(back.fields[1].kind, FieldKind::kMissing);
  EXPECT_EQ(back.fields[2].number, 0.1 + 0.2);
  EXPECT_EQ(back.fields[3].number, -1e300);

  // All five members are compared for each kind, so the ones a kind does not use must come back as
  // 0 or empty too.
  for (const Reply& r :
       {Reply{ReplyKind::kNumber, 125, {}, 0, {}}, Reply{ReplyKind::kText, 0, "a\tb", 0, {}},
        Reply{ReplyKind::kError, 0, "Unknown\\x", 4193, "D:\n"}}) {
    const std::string text = EncodeReply(r);
    Reply got;
    ASSERT_TRUE(DecodeReply(std::string_view(text).substr(0, text.size() - 1), &got, &reason))
        << reason;
    EXPECT_EQ(got.kind, r.kind);
    EXPECT_EQ(got.number, r.number);
    EXPECT_EQ(got.text, r.text);
    EXPECT_EQ(got.code, r.code);
    EXPECT_EQ(got.argument, r.argument);
  }
  EXPECT_EQ(NumberText(2024), "2024");
  EXPECT_EQ(NumberText(-3), "-3");
  EXPECT_EQ(NumberText(2.5), "2.5");
}

// Rows inside a text keep names with TAB, LF and backslashes whole, and rows without items;
// a text whose last row does not end is refused. File names stay in their folder.
TEST(Wire, RowsAndFileSafeNames) {
  // The rows differ in length, one has no items, and one starts with an empty item that must not
  // be lost.
  const std::vector<std::vector<std::string>> rows{{"a\tb", "c\nd"}, {}, {"e\\f"}, {"", "g"}};
  const std::string text = EncodeRows(rows);
  std::vector<std::vector<std::string>> back;
  std::string reason;
  ASSERT_TRUE(DecodeRows(text, &back, &reason)) << reason;
  EXPECT_EQ(back, rows);
  // The rows' text already holds escapes and line feeds. Sent as a reply it is escaped once more,
  // so a whole table still travels as one line.
  const std::string line = EncodeReply({ReplyKind::kText, 0, text, 0, {}});
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  // The row a is ended by its line feed, b is not.
  EXPECT_FALSE(DecodeRows("a\nb", &back, &reason));
  EXPECT_EQ(reason, "a row does not end");
  EXPECT_FALSE(DecodeRows("a\\q\n", &back, &reason));
  // A dot is refused only at the start of a name, so "x.." passes and ".x" does not.
  for (const char* ok : {"Sales", "a.b", "x..", "2024"}) EXPECT_TRUE(IsFileSafeName(ok)) << ok;
  for (const std::string& bad :
       std::vector<std::string>{"", ".x", "..", "../x", "a/b", "a\\b", std::string("a\0b", 3)})
    EXPECT_FALSE(IsFileSafeName(bad)) << bad;
}

TEST(Wire, MalformedLinesAreRefused) {
  struct Case {
    std::string line;
    bool request;
    std::string reason;
  };
  // Both sides of a rule appear where there are two: an error reply with one text and one with
  // three are refused alike. 1e999 has the form of a number but is beyond the range of a double.
  const Case cases[] = {
      {"", true, "no operation"},
      {"DBR\tx:1", true, "unknown field kind"},
      {"DBR\tn:", true, "empty number"},
      {"DBR\tn:12abc", true, "malformed number"},
      {"DBR\tn:inf", true, "malformed number"},
      {"DBR\tn:nan", true, "malformed number"},
      {"DBR\ts:a\\", true, "text ends inside an escape"},
      {"DBR\ts:a\\q", true, "unknown escape in a text"},
      {"DBR\ts:a\rb", true, "bare control character in a text"},
      {"DBR\ts:a\nb", true, "line feed inside a line"},
      {"DBR" + std::string(65, '\t'), true, "too many fields"},
      {std::string(kMaxLine + 1, 'A'), true, "line too long"},
      {"x:1", false, "unknown reply kind"},
      {"e:4193\tonly one", false, "an error needs a code and two texts"},
      {"e:4193\ta\tb\tc", false, "an error needs a code and two texts"},
      {"e:41x\ta\tb", false, "malformed error code"},
      {"e:\ta\tb", false, "malformed error code"},
      {"n:1e999", false, "malformed number"},
  };
  for (const Case& c : cases) {
    // The trace is cut to 40 characters because one case is longer than kMaxLine.
    SCOPED_TRACE(c.line.substr(0, 40));
    std::string reason;
    Request request;
    Reply reply;
    // Only the decoder that c.request picks is run, and both report through the same reason.
    EXPECT_FALSE(c.request ? DecodeRequest(c.line, &request, &reason)
                           : DecodeReply(c.line, &reply, &reason));
    EXPECT_EQ(reason, c.reason);
  }
  Request request;
  std::string reason;
  std::string full = "DBR";
  // Exactly kMaxFields fields must still decode, the counterpart of the "too many fields" case
  // above.
  for (size_t i = 0; i < kMaxFields; ++i) full += "\t-";
  EXPECT_TRUE(DecodeRequest(full, &request, &reason)) << reason;
  EXPECT_EQ(request.fields.size(), kMaxFields);
}

}  // namespace
}  // namespace kd5wire
