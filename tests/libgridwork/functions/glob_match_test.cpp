// The glob matcher: whole and prefix matching, classes, escapes, case, and
// hasGlobChars.
#include "functions/glob_match.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../../support/glob_reference.h"

namespace gridwork {
namespace {

// The code runs the glob matcher over hand-picked cases and then over random patterns checked
// against two independent readings. Match is the one route into SSGlobStrCmp: it packs a call into
// an SSGlobRecord and hands back both the answer and the matched length. RandomPattern and
// RandomSubject draw from the generator passed to them, so a test's fixed seed settles its whole
// run of cases. The last test covers patterns with many stars over a subject of 10,000 letters.
struct GlobCase {
  const char* subject;
  const char* pattern;
  int ignoreCase;
  int matches;
};

// Copies matchLength out whatever the answer is, so a caller should judge length only after a
// result of 1. The record is filled by position, which ties this line to the field order of
// SSGlobRecord.
int Match(const char* subject, const char* pattern, int ignoreCase, int prefix, int* length) {
  SSGlobRecord g{subject, pattern, ignoreCase, prefix, -1};
  const int r = SSGlobStrCmp(nullptr, &g);
  *length = g.matchLength;
  return r;
}

TEST(GlobMatch, WholeSubject) {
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
    // A whole match must cover the full subject: "Smith" against "Sm*" reports 5, and the empty
    // subject against "*" reports 0.
    if (c.matches) {
      EXPECT_EQ(length, static_cast<int>(std::string(c.subject).size()));
    }
  }
}

TEST(GlobMatch, PrefixModeReportsTheMatchedLength) {
  int length = -1;
  EXPECT_EQ(Match("abcdef", "a?c", 0, 1, &length), 1);
  EXPECT_EQ(length, 3);
  // The star could also run on to the second b and give 5; the expected 3 is a, x and the first b.
  EXPECT_EQ(Match("axbyb", "a*b", 0, 1, &length), 1);
  EXPECT_EQ(length, 3);  // the shortest run of the star that lets the rest match
  EXPECT_EQ(Match("abcdef", "ab*", 0, 1, &length), 1);
  EXPECT_EQ(length, 6);  // a trailing star takes the whole subject
  EXPECT_EQ(Match("ab", "abc", 0, 1, &length), 0);
  EXPECT_EQ(Match("ABcd", "ab", 1, 1, &length), 1);
  EXPECT_EQ(length, 2);
}

TEST(GlobMatch, HasGlobChars) {
  // A backslash counts only with a character after it and an opening bracket only once it is
  // closed, hence "a\b" and "[x]" here but "trail\" and "[open" in the list below.
  for (const char* yes : {"b*", "?", "a\\b", "[x]", "x[a]y"})
    EXPECT_EQ(hasGlobChars(nullptr, yes), 1) << yes;
  for (const char* no : {"", "abc", "a]b[", "[open", "trail\\"})
    EXPECT_EQ(hasGlobChars(nullptr, no), 0) << no;
}

// Random well-formed patterns over a small alphabet, so that matches happen.
std::string RandomPattern(std::mt19937& rng, bool posixOnly) {
  // The star stands twice to be drawn twice as often. The last two tokens must stay last, because
  // the POSIX-only choice simply stops after the first 11.
  static const char* const tokens[] = {"a",     "b",   "c",   "?",   "*",    "*",    "[a-c]",
                                       "[!ab]", "[b]", "\\*", "\\a", "[^a]", "[c-a]"};
  const int choices = posixOnly ? 11 : 13;  // no "^" classes, no reversed ranges
  std::string p;
  // Zero to six tokens, so the empty pattern is drawn too.
  const int n = static_cast<int>(rng() % 7);
  for (int i = 0; i < n; ++i) p += tokens[rng() % choices];
  return p;
}

std::string RandomSubject(std::mt19937& rng) {
  static const char letters[] = "abcAB*";
  std::string s;
  const int n = static_cast<int>(rng() % 9);
  // The remainder by 6 covers the six letters and leaves out the terminating zero; a change to the
  // alphabet must change this number as well.
  for (int i = 0; i < n; ++i) s += letters[rng() % 6];
  return s;
}

TEST(GlobMatch, AgreesWithFnmatchOnTheSharedSubset) {
  std::mt19937 rng(30);
  for (int i = 0; i < 20000; ++i) {
    const std::string p = RandomPattern(rng, true), s = RandomSubject(rng);
    int length = 0;
    // fnmatch returns 0 for a match, so its result is turned round to suit Match. With flags 0 a
    // backslash escapes, and slashes and leading dots are ordinary characters.
    const int want = fnmatch(p.c_str(), s.c_str(), 0) == 0 ? 1 : 0;
    ASSERT_EQ(Match(s.c_str(), p.c_str(), 0, 0, &length), want) << s << " ~ " << p;
  }
}

TEST(GlobMatch, AgreesWithTheRecursiveReadingInEveryMode) {
  std::mt19937 rng(114);
  for (int i = 0; i < 20000; ++i) {
    const std::string p = RandomPattern(rng, false), s = RandomSubject(rng);
    const int ignoreCase = static_cast<int>(rng() % 2), prefix = static_cast<int>(rng() % 2);
    // The reference keeps the subject's start and both modes; its length is read only after a
    // successful Match.
    gwtest::GlobReference ref{s.c_str(), ignoreCase != 0, prefix != 0};
    const int want = ref.Match(p.c_str(), s.c_str()) ? 1 : 0;
    int length = -1;
    ASSERT_EQ(Match(s.c_str(), p.c_str(), ignoreCase, prefix, &length), want)
        << s << " ~ " << p << " case " << ignoreCase << " prefix " << prefix;
    if (want) {
      ASSERT_EQ(length, ref.length) << s << " ~ " << p;
    }
  }
}

// The recursive reading takes exponential time here; the matcher answers at
// once (a run that hangs fails by the test's time-out).
TEST(GlobMatch, ManyStarsOverALongSubjectStayLinear) {
  const std::string subject(10000, 'a');
  int length = 0;
  EXPECT_EQ(Match(subject.c_str(), "*a*a*a*a*a*b", 0, 0, &length), 0);
  EXPECT_EQ(Match(subject.c_str(), "*a*a*a*a*a*b", 0, 1, &length), 0);
  // One b at the end turns the same pattern into a match, and the length is 10,000 + 1. The joined
  // string is a temporary that lives until the call has returned.
  EXPECT_EQ(Match((subject + "b").c_str(), "*a*a*a*a*a*b", 0, 0, &length), 1);
  EXPECT_EQ(length, 10001);
}

}  // namespace
}  // namespace gridwork
