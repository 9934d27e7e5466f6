// The host builtins the mail modules call: command lines run as programs
// with their arguments and refused whole when they hold shell
// metacharacters, files written exclusively for the user alone, and a text
// printed as PostScript pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/mox_call_text.h"
#include "host/testing/interpreter_testing.h"
#include "mail_store_fixture.h"

namespace {

namespace fs = std::filesystem;

// The length comes from the string, not from a terminator, so text with a NUL inside reaches the
// builtin whole.
MoxData S(const std::string& text) {
  return WqMakeStrData(static_cast<int32_t>(text.size()), text.data());
}

std::string LastError() {
  const char* text = "";
  MoxLastError(&text, nullptr);
  return text;
}

class MailBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override { hosttest::ResetInterpreter(); }
  gwtest::MailStoreCopy dir_;  // a scratch folder of its own
};

TEST_F(MailBuiltinsTest, CommandLinesRunWithoutAShell) {
  const std::string d = dir_.root();
  // In the result text the first number is the call's status and the second its value, here the
  // program's exit code. The quotes keep "a b" one argument.
  EXPECT_EQ(gwtest::CallByNameText("SHELL_COMMAND@", {S("touch '" + d + "/a b' " + d + "/c")}),
            "0 0");
  EXPECT_TRUE(fs::exists(d + "/a b"));
  EXPECT_TRUE(fs::exists(d + "/c"));
  // The last two lines hold an unclosed quote and nothing at all; both get the same refusal as the
  // metacharacters.
  for (const std::string& line : {"touch " + d + "/x; touch " + d + "/y", "touch " + d + "/$(id)",
                                  "touch " + d + "/x | cat", "touch " + d + "/x > " + d + "/y",
                                  "touch " + d + "/`id`", "touch '" + d + "/x", std::string()}) {
    // rfind with position 0 matches only at the start, so this demands a status other than 0.
    EXPECT_NE(gwtest::CallByNameText("MAIL_SHELL_COMMAND@", {S(line)}).rfind("0 ", 0), 0u) << line;
    EXPECT_EQ(LastError(),
              "The command cannot be run: it holds shell metacharacters or no program");
  }
  // Even the plain first touch of "touch x; touch y" must not have run.
  EXPECT_FALSE(fs::exists(d + "/x"));
  EXPECT_FALSE(fs::exists(d + "/y"));
  // A program that fails is still a call that succeeds: status 0, value 1.
  EXPECT_EQ(gwtest::CallByNameText("SHELL_COMMAND@", {S("false")}), "0 1");
}

TEST_F(MailBuiltinsTest, FilesAreWrittenWholeForTheUserAlone) {
  const std::string path = dir_.root() + "/saved";
  // The explicit 3 is needed, as a string built from the bare literal would end at the NUL.
  EXPECT_EQ(gwtest::CallByNameText("WRITE_FILE@", {S(path), S(std::string("a\0b", 3))}), "0 1");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(gwtest::CallByNameText("FILE_SIZE@", {S(path)}), "0 3");
  // A folder gives -1 as a value, not an error.
  EXPECT_EQ(gwtest::CallByNameText("FILE_SIZE@", {S(dir_.root())}), "0 -1");
  EXPECT_EQ(gwtest::CallByNameText("WRITE_DATA_FILE@", {S(path), S("kept")}), "0 1");
  EXPECT_EQ(gwtest::CallByNameText("READ_DATA_FILE@", {S(path)}), "0 \"kept\"");
  EXPECT_NE(gwtest::CallByNameText("READ_BINARY_FILE@", {S(dir_.root() + "/none")}).rfind("0 ", 0),
            0u);
  EXPECT_EQ(LastError(), "The file cannot be read");
  // Positions count from 1: the last slash of "a/b/c" is the third character.
  EXPECT_EQ(gwtest::CallByNameText("STRING_INDEX_REVERSE@", {S("a/b/c"), S("/")}), "0 3");
  EXPECT_EQ(gwtest::CallByNameText("SUPPORTS_AUDIO@", {}), "0 0");
}

TEST_F(MailBuiltinsTest, ATextPrintsAsPostScriptPages) {
  const std::string text = dir_.root() + "/message.txt", out = dir_.root() + "/message.ps";
  std::string lines;
  for (int k = 0; k < 70; ++k) lines += "line (" + std::to_string(k) + ")\n";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // PRINT_FILE@ reads it.
  std::ofstream(text) << lines;
  EXPECT_EQ(gwtest::CallByNameText("PRINT_FILE@", {S(text), S(out)}), "0 \"" + out + "\"");
  std::ifstream in(out);
  std::stringstream ps;
  ps << in.rdbuf();
  EXPECT_EQ(ps.str().rfind("%!PS", 0), 0u);
  EXPECT_NE(ps.str().find("%%Pages: 2"), std::string::npos);
  // Parentheses delimit PostScript strings, so those in the text must come out escaped.
  EXPECT_NE(ps.str().find("(line \\(69\\)) show"), std::string::npos);
  EXPECT_FALSE(fs::exists(text + ".ps"));
}

}  // namespace
