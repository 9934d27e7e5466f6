// URLs of link sources: which texts are URLs, fetching file URLs and http
// URLs (from a one-shot server on the loopback address), and the foreign
// formats RecognizeFile knows by their leading bytes.
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "../../support/one_shot_server.h"
#include "file_fixture.h"
#include "runtime/error_codes.h"

namespace {

using testsupport::OneShotServer;

// Tests which texts count as URLs, how file and http URLs are fetched into a temporary file, and
// how file contents map to format numbers. WqFetchURL writes the path of the new file into the
// caller's buffer; Contents reads it back byte for byte, and the test then deletes it. After a
// failure the buffer must be empty and no temporary file may remain.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FileTest, UrlsAreTextsWithAScheme) {
  for (const char* url : {"http://host/a.ms", "file:///tmp/x", "HTTPS://h/"})
    EXPECT_NE(WqIsURL(url), 0) << url;
  // Near misses: a scheme may not be empty or begin with a digit, and a colon without the two
  // slashes, as in a drive path, is not enough. Upper case, as in HTTPS above, is accepted.
  for (const char* text : {"/tmp/x.ms", "a/b.ms", "://x", "c:\\x", "1http://x", ""})
    EXPECT_EQ(WqIsURL(text), 0) << text;
  EXPECT_EQ(WqIsURL(nullptr), 0);
}

TEST_F(FileTest, AFileUrlIsCopiedToATemporaryFile) {
  const std::string source = MakeFile("a source.ms", "cells\n");
  char local[WQ_PATH_MAX + 1];
  // The %20 has to be decoded, since the file on disk has a real space in its name.
  ASSERT_EQ(WqFetchURL(("file://" + dir_ + "/a%20source.ms").c_str(), local, 0), 0);
  EXPECT_NE(std::string(local), source);
  EXPECT_EQ(Contents(local), "cells\n");
  EXPECT_EQ(WqDeleteTempfile(local), 0);
  // The host may be empty or localhost; a file URL naming another host is among the failures
  // below.
  ASSERT_EQ(WqFetchURL(("file://localhost" + source).c_str(), local, 0), 0);
  WqDeleteTempfile(local);

  const size_t before = hosttest::TaskTempFiles(self_).size();
  const std::string bads[] = {"file://" + dir_ + "/missing", "file://other/x", "ftp://127.0.0.1/x"};
  for (const std::string& bad : bads) {
    EXPECT_NE(WqFetchURL(bad.c_str(), local, 0), 0) << bad;
    // The buffer still held the path of the file deleted above, so an empty text shows that the
    // failing call cleared it.
    EXPECT_STREQ(local, "") << bad;
  }
  EXPECT_EQ(WqFetchURL("ftp://127.0.0.1/x", local, 0), ErrnoErrOf(EPROTONOSUPPORT));
  EXPECT_EQ(hosttest::TaskTempFiles(self_).size(), before) << "a failure leaves no file";
}

TEST_F(FileTest, AnHttpUrlIsFetchedAndAnErrorStatusFails) {
  const std::string body = "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\nrest\n";
  {
    OneShotServer server(testsupport::OkReply(body));
    char local[WQ_PATH_MAX + 1];
    ASSERT_EQ(WqFetchURL(server.Url("/docs/a.ms").c_str(), local, 0), 0);
    EXPECT_EQ(Contents(local), body);
    EXPECT_EQ(RecognizeFile(local), 203);
    WqDeleteTempfile(local);
    // The request is compared only up to "HTTP/", which leaves the protocol version open.
    EXPECT_EQ(server.request().rfind("GET /docs/a.ms HTTP/", 0), 0u) << server.request();
  }
  {
    // The server does answer here, so the failure must come from the status and not from the
    // connection.
    OneShotServer server("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    char local[WQ_PATH_MAX + 1];
    EXPECT_NE(WqFetchURL(server.Url("/none.ms").c_str(), local, 0), 0);
    EXPECT_STREQ(local, "");
  }
}

TEST_F(FileTest, ForeignSpreadsheetsAreKnownByTheirLeadingBytes) {
  std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // The signature's 8 bytes and 504 zeros make 512, so "Workbook", in two bytes a letter, starts
  // at offset 512. It decides the result: a.doc below has the same signature followed by zeros
  // only and gives 0. The explicit lengths keep the zero bytes, at which a plain literal would
  // end.
  compound += std::string(504, '\0') + std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
  struct Case {
    const char* name;
    std::string content;
    int kind;
  } cases[] = {
      {"a.slk", "ID;PWXL;N;E\nC;Y1;X1;K1\nE\n", 101},
      {"a.dif", "TABLE\r\n0,1\r\n\"\"\r\n", 102},
      {"a.wk1", std::string("\0\0\2\0\6\4", 6), 100},
      {"a.wks", std::string("\0\0\2\0\4\4", 6), 100},
      {"a.wk3", std::string("\0\0\x1A\0\0\x10", 6), 109},
      {"a.xls", std::string("\x09\x04\x06\0\0\0", 6), 108},
      {"b.xls", compound, 107},
      {"a.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'), 0},
      {"a.txt", "TABLE of contents\n", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecognizeFile(MakeFile(c.name, c.content).c_str()), c.kind) << c.name;
}

}  // namespace
