// Latin-1 case-insensitive comparison, the qsort comparators, and errno codes.
#include "runtime/string_compare.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "runtime/error_codes.h"
#include "runtime/testing/runtime_testing.h"

namespace {

// Compares folding, comparison, sorting and errno conversion with fixed expected values. Astrcmp
// is held to its exact result, not only to its sign, and the sort tests then use it to recognise
// names whatever their case. The errno cases run through both entry points, the one that reads
// errno and the one that takes the number as an argument.
TEST(StringCompare, Astrcmp) {
  struct Case {
    const char* a;
    const char* b;
    int result;
  };
  // Where both strings still have a character, the result is the difference after folding to upper
  // case: "[" against "a" is 91 - 65 = 26. Where one has ended, the other's character counts
  // unfolded, so "ab" against "abc" gives -99, the code of a small c.
  const Case cases[] = {
      {"abc", "ABC", 0},    {"abc", "abd", -1},  {"ab", "abc", -99},
      {"abc", "ab", 99},    {"\xE9", "\xC9", 0},  // e acute in both cases
      {"\xFF", "\xDF", 32},                       // neither has a case partner
      {"", "", 0},          {"a", "", 97},       {"[", "a", 91 - 65},
  };
  for (const auto& c : cases) EXPECT_EQ(Astrcmp(c.a, c.b), c.result) << c.a << " / " << c.b;
  const char* same = "x";
  EXPECT_EQ(Astrcmp(same, same), 0);
  // Null compares like an empty string here.
  EXPECT_EQ(Astrcmp(nullptr, "a"), -97);
}

TEST(StringCompare, Case) {
  EXPECT_EQ(Atoupper(247), 247);
  // Latin-1 case pairs lie 32 apart, 254 and 222 here. 247 is the division sign and has no
  // partner, so it stays as it is.
  EXPECT_EQ(Atoupper(254), 222);
  EXPECT_EQ(Atoupper('q'), 'Q');
  EXPECT_EQ(Atoupper('Q'), 'Q');
  // 223 and 255 have no upper-case partner within Latin-1, so they do not count as lower case.
  EXPECT_EQ(Aislower(223), 0);
  EXPECT_EQ(Aislower(255), 0);
  EXPECT_EQ(Aislower(224), 1);
  EXPECT_EQ(Aislower(246), 1);
  EXPECT_EQ(Aislower(248), 1);
  // -23 is what 0xE9 becomes in a signed char; only the unsigned value 233 is recognised.
  EXPECT_EQ(Aislower(-23), 0);
}

TEST(StringCompare, SortsStringArrays) {
  std::vector<const char*> names = {"beta", "Alpha", "\xE9t\xE9", "alphA", "Gamma"};
  // qsort passes the address of each element, so the comparators receive pointers to the string
  // pointers.
  std::qsort(names.data(), names.size(), sizeof(char*), AStrcmpP);
  // "Alpha" and "alphA" compare equal and qsort promises no order for equal elements, so the first
  // two places are checked without regard to case.
  EXPECT_EQ(Astrcmp(names[0], "alpha"), 0);
  EXPECT_EQ(Astrcmp(names[1], "alpha"), 0);
  EXPECT_STREQ(names[2], "beta");
  EXPECT_STREQ(names[3], "Gamma");
  EXPECT_STREQ(names[4], "\xE9t\xE9");
  std::qsort(names.data(), names.size(), sizeof(char*), StrcmpP);
  // With case significant, both capitals sort before any small letter, so "Gamma" moves ahead of
  // "alphA" and "beta".
  EXPECT_STREQ(names[0], "Alpha");
  EXPECT_STREQ(names[1], "Gamma");
}

TEST(ErrorCodes, ByErrnoName) {
  struct Case {
    int err;
    int code;
  };
  const Case cases[] = {
      {0, 10252},
      {EPERM, 10253},
      {ENOENT, 10254},
      {EAGAIN, 10263},
      {EACCES, 10265},
      {ERANGE, 10286},
      {ENOMSG, 10327},
      {EIDRM, 10329},
      {EDEADLK, 10330},
      {ENOLCK, 10331},
      {ENOSTR, 10324},
      {ETIME, 10325},
      {ENOSR, 10326},
      {EREMOTE, 10323},
      {EPROTO, 10334},
      {EBADMSG, 10328},
      {ENAMETOOLONG, 10315},
      {ELOOP, 10314},
      {ENOTEMPTY, 10318},
      {EUSERS, 10320},
      {ENOTSOCK, 10290},
      {ENOPROTOOPT, 10294},
      {EPROTONOSUPPORT, 10295},
      {ENOTCONN, 10309},
      {ESHUTDOWN, 10310},
      {ECONNREFUSED, 10313},
      {EHOSTDOWN, 10316},
      {EHOSTUNREACH, 10317},
      {EALREADY, 10289},
      {EINPROGRESS, 10288},
      {ESTALE, 10322},
      // No message of their own.
      {ECHRNG, 10333},
      {EOWNERDEAD, 10333},
      {ENOTRECOVERABLE, 10333},
      {-5, 10333},
      {100000, 10333},
  };
  for (const auto& c : cases) {
    errno = c.err;
    EXPECT_EQ(ErrnoErr(), c.code) << c.err << " "
                                  << (wqrt::ErrnoName(c.err) ? wqrt::ErrnoName(c.err) : "");
    // EINTR is not in the table, so it serves as a marker: it must neither influence the result
    // nor be overwritten.
    errno = EINTR;
    EXPECT_EQ(ErrnoErrOf(c.err), c.code) << c.err;
    EXPECT_EQ(errno, EINTR) << "ErrnoErrOf leaves errno alone";
  }
  EXPECT_STREQ(wqrt::ErrnoName(ENOENT), "ENOENT");
  // On Linux both names stand for the same number, so only one of them can be returned.
  EXPECT_STREQ(wqrt::ErrnoName(EWOULDBLOCK), "EAGAIN");
  EXPECT_EQ(wqrt::ErrnoName(ECHRNG), nullptr);
  // Linux numbers that were other errors on the suite's platform map by name.
  EXPECT_EQ(wqrt::ErrnoCode(37), wqrt::ErrnoCode(ENOLCK));
}

}  // namespace
