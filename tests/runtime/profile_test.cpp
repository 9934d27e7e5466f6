// The standalone profile reader, the language directory and the language suffix.
#include "runtime/profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scratch_dir.h"

// A stand-in for the host's preference lookup, so getlangdir can be seen using it.
const char* gHostLanguage = nullptr;
// Answers one key only. Any other name gives null, and so does this key while gHostLanguage is
// null.
extern "C" char* UPbyName(const char* name) {
  return std::strcmp(name, "wqDisplayLanguage") == 0 ? const_cast<char*>(gHostLanguage) : nullptr;
}

namespace {

// standalone_profile is a global list shared by all tests here, so it is cleared before and after
// each one. Otherwise, entries read by one test could answer lookups in the next.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override { standalone_profile = nullptr; }
  void TearDown() override {
    standalone_profile = nullptr;
    gHostLanguage = nullptr;
  }
  // Rewrites the same scratch file on each call and returns the reader's status, 0 for success.
  // The temporary path string lives until the full expression ends, so the pointer stays valid
  // during the read.
  int Read(const std::string& contents) {
    return standaloneReadProfile(dir.Write("profile", contents).c_str());
  }
  rttest::ScratchDir dir;
  // WQLANG takes precedence over the profile's language, so a value from the developer's shell
  // would change the results. LanguageNumber overrides it again, case by case.
  rttest::ScopedEnv noLang{"WQLANG", nullptr};
};

TEST_F(Profile, ReadsEntriesInOrder) {
  ASSERT_EQ(Read("  wqDisplayLanguage : \t3  \n"
                 "\n"
                 ":skipped: line\n"
                 "no colon here\n"
                 "  \t: empty key\n"
                 "empty:\n"
                 "url: http://x:8080/ \n"
                 "wqPrintShellCmd:  lp -d x  \n"
                 "wqDisplayLanguage: 5\n"
                 "last:no newline"),
            0);
  EXPECT_STREQ(standaloneUPbyName("wqDisplayLanguage"), "3");  // the first entry wins
  EXPECT_STREQ(standaloneUPbyName("empty"), "");
  // Only the first colon separates key from value; the later ones in the address belong to the
  // value.
  EXPECT_STREQ(standaloneUPbyName("url"), "http://x:8080/");
  // This value keeps its blanks at both ends, while the url entry above loses its trailing one.
  EXPECT_STREQ(standaloneUPbyName("wqPrintShellCmd"), "  lp -d x  ");
  EXPECT_STREQ(standaloneUPbyName("last"), "no newline");
  EXPECT_EQ(standaloneUPbyName("WQDISPLAYLANGUAGE"), nullptr);
  EXPECT_EQ(standaloneUPbyName(":skipped"), nullptr);
  int n = 0;
  for (auto* e = standalone_profile; e != nullptr; e = e->next) ++n;
  // Ten lines give six entries. The blank line, the line starting with a colon, the line without a
  // colon and the line with a blank key are dropped; the repeated wqDisplayLanguage is still
  // stored, behind the first.
  EXPECT_EQ(n, 6);
  EXPECT_STREQ(standalone_profile->key, "wqDisplayLanguage");

  char out[32];
  EXPECT_STREQ(standalonegetlangdir("/opt/s", out), "/opt/s/frn");
  EXPECT_STREQ(out, "frn");
  EXPECT_STREQ(WqLangDir, "/opt/s/frn");
}

TEST_F(Profile, OneLineAndLongLines) {
  ASSERT_EQ(Read("k: v\n"), 0);
  ASSERT_NE(standalone_profile, nullptr);
  EXPECT_EQ(standalone_profile->next, nullptr);

  // Keys and values keep 256 characters; lines 2000, the rest of a line is dropped.
  const std::string longValue(300, 'v');
  // The first line has 1995 characters and fits the limit. In the third, the colon comes after
  // 2100 characters, so it falls in the dropped part and no entry results. "after" shows that
  // reading resumes at the next real line.
  ASSERT_EQ(Read("key: " + std::string(1990, ' ') + "\nlong:" + longValue + "\n" +
                 std::string(2100, 'x') + ":tail\nafter: 1\n"),
            0);
  EXPECT_EQ(std::string(standaloneUPbyName("long")), std::string(256, 'v'));
  EXPECT_STREQ(standaloneUPbyName("after"), "1");
  EXPECT_EQ(standaloneUPbyName("tail"), nullptr);
}

TEST_F(Profile, MissingFile) {
  EXPECT_EQ(standaloneReadProfile(dir.File("absent").c_str()), 1);
  EXPECT_EQ(standalone_profile, nullptr);
  EXPECT_EQ(standaloneReadProfile(nullptr), 1);
}

TEST_F(Profile, LanguageNumber) {
  struct Case {
    const char* wqlang;  // null: unset
    const char* profile;
    const char* code;
  };
  // A WQLANG that is set decides alone, even when it is unusable: "21", "word" and "" give eng
  // although the profile says 3. The profile counts only when WQLANG is unset, and a negative or
  // absent number there also gives eng.
  const Case cases[] = {
      {nullptr, "", "eng"}, {nullptr, "20", "twn"}, {"2", "20", "grm"},
      {"21", "3", "eng"},   {"0", "3", "eng"},      {"word", "3", "eng"},
      {"", "3", "eng"},     {nullptr, "-4", "eng"}, {nullptr, nullptr, "eng"},
  };
  for (const auto& c : cases) {
    rttest::ScopedEnv lang("WQLANG", c.wqlang);
    standalone_profile = nullptr;
    if (c.profile != nullptr) {
      ASSERT_EQ(Read(std::string("wqDisplayLanguage:") + c.profile), 0);
    }
    // Three letters and the terminating zero.
    char code[4];
    std::string expected = std::string("/d/") + c.code;
    EXPECT_EQ(std::string(standalonegetlangdir("/d", code)), expected)
        << (c.wqlang ? c.wqlang : "(unset)") << " " << (c.profile ? c.profile : "(none)");
    EXPECT_STREQ(code, c.code);
  }
}

TEST_F(Profile, SeparatorsAndHostLookup) {
  // The separator follows the one used in the directory passed in, and the call leaves it in
  // DirSlash, so each check of DirSlash depends on the call just before it.
  EXPECT_STREQ(standalonegetlangdir("C:\\s", nullptr), "C:\\s\\eng");
  EXPECT_STREQ(DirSlash, "\\");
  EXPECT_STREQ(standalonegetlangdir("/opt", nullptr), "/opt/eng");
  EXPECT_STREQ(DirSlash, "/");
  EXPECT_EQ(standalonegetlangdir(nullptr, nullptr), nullptr);
  EXPECT_EQ(getslashchar(nullptr), nullptr);
  EXPECT_STREQ(getslashchar("a\\b"), "\\");

  ASSERT_EQ(Read("wqDisplayLanguage: 4\n"), 0);
  gHostLanguage = "17";
  EXPECT_STREQ(getlangdir("/x", nullptr), "/x/jpn");  // the host's value, not the file's
  EXPECT_STREQ(standalonegetlangdir("/x", nullptr), "/x/spn");
  // Over-long directories are cut at 1024 characters.
  std::string longDir(2000, 'd');
  EXPECT_EQ(std::strlen(standalonegetlangdir(longDir.c_str(), nullptr)), 1024u);
}

TEST(LanguageSuffix, FromPath) {
  struct Case {
    const char* path;
    const char* suffix;
  };
  // The suffix has to be the whole last component after a slash, in lower case. A bare "twn",
  // "/opt/TWN" and "/a/twnx" therefore all fall back to eng.
  const Case cases[] = {{"/opt/s/twn", "twn"}, {"/opt/s/frn", "frn"}, {"/opt/s/", "eng"},
                        {"twn", "eng"},        {"/opt/TWN", "eng"},   {"/a/twnx", "eng"},
                        {nullptr, "eng"}};
  for (const auto& c : cases) {
    char out[4];
    EXPECT_EQ(getLangSuffixFromPath(c.path, out), 3);
    EXPECT_STREQ(out, c.suffix) << (c.path ? c.path : "(null)");
  }
}

TEST(Trim, BlanksAndTabs) {
  char out[16];
  EXPECT_STREQ(standaloneFullTrim(out, " \t a b \t"), "a b");
  char same[] = "  x  ";
  // Source and destination may be the same buffer; the text then moves left over its own leading
  // blanks.
  EXPECT_STREQ(standaloneFullTrim(same, same), "x");
  EXPECT_STREQ(standaloneFullTrim(out, " \t "), "");
}

}  // namespace
