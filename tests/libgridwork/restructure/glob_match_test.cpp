// The glob matcher: whole and prefix matching, classes, escapes, case, and
// hasGlobChars.
#include "restructure/glob_match.h"

#include <gtest/gtest.h>

#include <string>

namespace gridwork {
namespace {

// Sends subject and pattern pairs through SSGlobStrCmp by way of Match, which hands back both the
// result and the length left in the record. With prefix 0 the pattern has to use up the whole
// subject; with prefix 1 it may stop early, and the length says where. hasGlobChars needs no
// record and is called directly.
struct GlobCase {
  const char* subject;
  const char* pattern;
  int ignoreCase;
  int matches;
};

int Match(const char* subject, const char* pattern, int ignoreCase, int prefix, int* length) {
  // The length starts at -1, so a match of the empty subject, which must report 0, differs from a
  // length that was never written.
  SSGlobRecord g{subject, pattern, ignoreCase, prefix, -1};
  const int r = SSGlobStrCmp(nullptr, &g);
  *length = g.matchLength;
  return r;
}

TEST(GlobMatch, WholeSubject) {
  // A reversed class such as [c-a] matches like [a-c], and a backslash at the very end stands for
  // itself. The long run of a's has no b, so every way of sharing it among the stars must fail.
  const GlobCase cases[] = {
      {"Smith", "Sm*", 0, 1},
      {"smith", "Sm*", 0, 0},
      {"smith", "Sm*", 1, 1},
      {"bx", "[a-c]x", 0, 1},
      {"bx", "[c-a]x", 0, 1},
      {"bx", "[!a-c]x", 0, 0},
      {"dx", "[^a-c]x", 0, 1},
      {"Bx", "[a-c]x", 1, 0},  // classes count case
      {"abc", "a?c", 0, 1},
      {"ac", "a?c", 0, 0},
      {"abc", "*c", 0, 1},
      {"abcbc", "*bc", 0, 1},
      {"abd", "*bc", 0, 0},
      {"", "*", 0, 1},
      {"", "", 0, 1},
      {"a", "", 0, 0},
      {"a*b", "a\\*b", 0, 1},
      {"axb", "a\\*b", 0, 0},
      {"a-", "a[x-]", 0, 1},
      {"a[", "a[x-[]", 0, 1},
      {"a]", "a[\\]]", 0, 1},
      {"ab", "a[b", 0, 0},  // no closing bracket
      {"a\\", "a\\", 0, 1},
      {"mississippi", "m*iss*ppi", 0, 1},
      {"mississippi", "m*iss*pi*x", 0, 0},
      {"xaaaaaaaaaaaaaaaaaaaaaaaaaaaaay", "*a*a*a*a*a*a*a*a*b", 0, 0},
  };
  for (const GlobCase& c : cases) {
    SCOPED_TRACE(std::string(c.subject) + " ~ " + c.pattern);
    int length = 0;
    EXPECT_EQ(Match(c.subject, c.pattern, c.ignoreCase, 0, &length), c.matches);
    if (c.matches) {
      EXPECT_EQ(length, static_cast<int>(std::string(c.subject).size()));
    }
  }
}

TEST(GlobMatch, PrefixModeReportsTheMatchedLength) {
  int length = -1;
  EXPECT_EQ(Match("abcdef", "a?c", 0, 1, &length), 1);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(Match("axbyb", "a*b", 0, 1, &length), 1);
  EXPECT_EQ(length, 3);  // the shortest run of the star that lets the rest match
  EXPECT_EQ(Match("abcdef", "ab*", 0, 1, &length), 1);
  EXPECT_EQ(length, 6);  // a trailing star takes the whole subject
  // The subject ends before the pattern does, so even prefix mode finds no match.
  EXPECT_EQ(Match("ab", "abc", 0, 1, &length), 0);
  EXPECT_EQ(Match("ABcd", "ab", 1, 1, &length), 1);
  EXPECT_EQ(length, 2);
}

TEST(GlobMatch, HasGlobChars) {
  for (const char* yes : {"b*", "?", "a\\b", "[x]", "x[a]y"})
    EXPECT_EQ(hasGlobChars(nullptr, yes), 1) << yes;
  // A bracket counts only with a closing one after it, and a backslash only with a character after
  // it.
  for (const char* no : {"", "abc", "a]b[", "[open", "trail\\"})
    EXPECT_EQ(hasGlobChars(nullptr, no), 0) << no;
}

}  // namespace
}  // namespace gridwork
