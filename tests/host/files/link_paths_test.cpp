// Link paths, document kinds and hexadecimal documents of the host's files.
#include <unistd.h>

#include <cstring>
#include <string>

#include "file_fixture.h"
#include "host/memory.h"

namespace {

// Checks the path calls by their text, document recognition by file contents, and the conversion
// of bytes to a hexadecimal document and back. Merged and Relative turn the C results into
// strings; Merged also frees the buffer that WqMergePaths returns and shows a null as "<null>".
// The link test uses the two as inverses, merging a relative path back with the document's folder
// to regain the original link.
std::string Merged(const char* folder, const char* path) {
  char* m = WqMergePaths(folder, path);
  std::string out = m != nullptr ? m : "<null>";
  TaskFree(0, m);
  return out;
}

std::string Relative(const char* doc, const char* link) {
  char out[WQ_PATH_MAX + 1];
  // The result becomes a std::string before out goes out of scope, so the caller never holds a
  // pointer into this frame.
  return AFGetLinkPath(doc, link, out);
}

TEST_F(FileTest, LinkPathsMergeAndComeBackRelative) {
  struct Case {
    const char* folder;
    const char* path;
    const char* merged;
  } merges[] = {
      {"/a/b", "c.ms", "/a/b/c.ms"},
      {"/a/b", "../c/./d.ms", "/a/c/d.ms"},
      {"/a/b/", "../../../x.ms", "/x.ms"},  // ".." at the root stays there
      {"/a/b", "/abs/file.ms", "/abs/file.ms"},
      {"/a/b", "http://host/doc.ms", "http://host/doc.ms"},
      {"/a\\b", "c\\d.ms", "/a/b/c/d.ms"},
  };
  for (const Case& c : merges) EXPECT_EQ(Merged(c.folder, c.path), c.merged) << c.path;

  struct Rel {
    const char* doc;
    const char* link;
    const char* relative;
  } relatives[] = {
      {"/a/b/doc.ms", "/a/b/src.ms", "src.ms"},
      {"/a/b/doc.ms", "/a/c/d/src.ms", "../c/d/src.ms"},
      {"/a/b/doc.ms", "/x.ms", "../../x.ms"},
      {"/a/b/doc.ms", "rel/src.ms", "rel/src.ms"},  // already relative
      {"", "/a/src.ms", "/a/src.ms"},               // a document without a path
  };
  for (const Rel& r : relatives) {
    const std::string rel = Relative(r.doc, r.link);
    EXPECT_EQ(rel, r.relative) << r.link;
    // Only an absolute link of a document with a path can make the round trip. For "/a/b/doc.ms"
    // the folder is "/a/b", and "../c/d/src.ms" merges with it to "/a/c/d/src.ms" again.
    if (r.doc[0] != '\0' && r.link[0] == '/') {
      const std::string folder = std::string(r.doc).substr(0, std::string(r.doc).rfind('/'));
      EXPECT_EQ(Merged(folder.c_str(), rel.c_str()), r.link);
    }
  }
  // The link has 2001 characters and is cut to WQ_PATH_MAX; the buffer's extra byte is for the
  // terminator.
  const std::string longLink = "/" + std::string(2000, 'x');
  EXPECT_EQ(Relative("", longLink.c_str()).size(), size_t{WQ_PATH_MAX});
}

TEST_F(FileTest, AbsolutePathsByTheirText) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::string here = cwd;
  // The two long paths sit on either side of the limit: the slash and WQ_PATH_MAX - 1 letters just
  // fit, and one letter more is refused, not cut as AFGetLinkPath does.
  struct Case {
    std::string path;
    int status;
    std::string absolute;
  } cases[] = {
      {"a/./b/../c.ms", 0, here + "/a/c.ms"},
      {"/x//y/../z.ms", 0, "/x/z.ms"},
      {"/../../up.ms", 0, "/up.ms"},
      {"link/../doc.ms", 0, here + "/doc.ms"},  // by the text: no link is followed
      {"", -1, ""},
      {"/" + std::string(WQ_PATH_MAX - 1, 'p'), 0, "/" + std::string(WQ_PATH_MAX - 1, 'p')},
      {"/" + std::string(WQ_PATH_MAX, 'p'), -1, ""},
  };
  for (const Case& c : cases) {
    char out[WQ_PATH_MAX + 1] = "untouched";
    EXPECT_EQ(MakeAbsolutePathname(out, c.path.c_str(), 1), c.status) << c.path;
    // The buffer is compared only after success.
    if (c.status == 0) {
      EXPECT_EQ(out, c.absolute) << c.path;
    }
  }
}

TEST_F(FileTest, RecognizeFileReadsTheHeader) {
  EXPECT_EQ(RecognizeFile(
                MakeFile("s.ms", "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n").c_str()),
            203);
  EXPECT_EQ(RecognizeFile(
                MakeFile("q.qd", "*BEGIN QUERYDATA VERSION=441/320 ENCODING=NONE\nx\n").c_str()),
            211);
  // The older header, with *START and three version numbers, names the same kind as *BEGIN.
  EXPECT_EQ(
      RecognizeFile(
          MakeFile("old.ms", "*START SPREADSHEETS VERSION=311/300/311 ENCODING=NONE\n").c_str()),
      203);
  // The answer 0 covers unknown contents, a missing file and a folder alike, so it cannot tell
  // them apart.
  EXPECT_EQ(RecognizeFile(MakeFile("data.txt", "1,2,3\n").c_str()), 0);
  EXPECT_EQ(RecognizeFile((dir_ + "/missing").c_str()), 0);
  EXPECT_EQ(RecognizeFile(dir_.c_str()), 0);  // a folder is no document
}

TEST_F(FileTest, HexDocumentsKeepEveryByte) {
  std::string bytes;
  // 7 shares no factor with 256, so the first 256 steps already produce every byte value, zero and
  // newline among them.
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i * 7));
  // The other inputs are empty data and 11 bytes that contain the closing line itself, which must
  // not end the document early.
  for (const std::string& data : {bytes, std::string(), std::string("\0\n*END HEX\n", 11)}) {
    char* hex = nullptr;
    int32_t hexLength = 0;
    ASSERT_EQ(HEXBinToHexBuffer(data.data(), static_cast<int32_t>(data.size()), &hex, &hexLength),
              0);
    const std::string text(hex, static_cast<size_t>(hexLength));
    EXPECT_EQ(text.rfind("*BEGIN HEX ", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 9), "*END HEX\n");
    // Counts each line without its newline; none may be longer than 64 characters.
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
      EXPECT_LE(nl - at, 64u);
    void* back = nullptr;
    // Starting at -1 shows that the call sets the length even for empty data, where it must be 0.
    int32_t length = -1;
    ASSERT_EQ(HEXHexToBinBuffer(hex, hexLength, &back, &length), 0);
    EXPECT_EQ(std::string(static_cast<char*>(back), static_cast<size_t>(length)), data);
    // Both buffers belong to the caller and go back through TaskFree.
    TaskFree(0, hex);
    TaskFree(0, back);
  }
  const char* bad[] = {
      "1234\n*END HEX\n",                                                    // no header
      "*BEGIN GRAPHICS VERSION=441/320 ENCODING=NONE\n00\n*END GRAPHICS\n",  // another type
      "*BEGIN HEX VERSION=441/320 ENCODING=NONE\n123\n*END HEX\n",           // odd digits
      "*BEGIN HEX VERSION=441/320 ENCODING=NONE\n12G4\n*END HEX\n",          // not a digit
      "*BEGIN HEX VERSION=441/320 ENCODING=NONE\n1234\n",                    // no ender
  };
  for (const char* text : bad) {
    void* back = nullptr;
    int32_t length = 0;
    EXPECT_EQ(HEXHexToBinBuffer(text, static_cast<int32_t>(std::strlen(text)), &back, &length), -1)
        << text;
    // A refused document leaves the pointer null, so there is nothing to free.
    EXPECT_EQ(back, nullptr);
  }
}

}  // namespace
