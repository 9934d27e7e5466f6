// File objects of transfers: a memory object written and read line by line,
// a path object written into a fresh temporary file of the task, and data
// written out as a file that is never reached through a link.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "file_fixture.h"
#include "host/selection.h"

namespace {

// Drives the file object calls against one object area, zeroed anew for each test because the test
// framework builds a fresh fixture object every time. Text goes in through a stream opened for
// writing, the stream is closed, and the result is then read through a second stream, from the
// area's bytes or from the file on disk. The last test copies an object out to a named file and
// that file back into another object.
class FileObjectTest : public FileTest {
 protected:
  unsigned char area_[WQ_FILEOBJ_AREA] = {};
};

TEST_F(FileObjectTest, AMemoryObjectReadsBackLineByLineInPiecesOfTheBuffer) {
  hosttest::NewMemoryFileObject(self_, area_);
  WqFileObjectStream* w = OpenFileObjFmode(WQ_FILEOBJ_MEMORY, area_, "w");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(FSfputs("first line\nsecond", w), 0);
  EXPECT_EQ(FSfputs(" part\n", w), 0);
  EXPECT_EQ(CloseFileObject(w), 0);
  EXPECT_EQ(hosttest::MemoryFileObjectBytes(area_), "first line\nsecond part\n");
  WqFileObjectStream* r = OpenFileObjFmode(WQ_FILEOBJ_MEMORY, area_, "r");
  ASSERT_NE(r, nullptr);
  // Eight bytes hold seven characters and the terminator, so the 11 bytes of "first line\n" arrive
  // as "first l" and "ine\n". The second line was written by two calls but reads as one.
  char line[8];
  std::string got;
  while (FSfgets(line, sizeof line, r) != nullptr) got += std::string(line) + "|";
  EXPECT_EQ(got, "first l|ine\n|second |part\n|") << "at most size - 1 bytes, the newline kept";
  EXPECT_EQ(CloseFileObject(r), 0);
}

TEST_F(FileObjectTest, AnObjectThatNamesNothingCannotBeUsed) {
  // Only the leading int32_t becomes -1; the rest of the area stays zero.
  std::memset(area_, 0xff, sizeof(int32_t));
  EXPECT_EQ(OpenFileObjFmode(WQ_FILEOBJ_MEMORY, area_, "r"), nullptr);
  EXPECT_EQ(OpenFileObjFmode(7, area_, "r"), nullptr);
  EXPECT_NE(FSWriteFileObjAsFile((dir_ + "/out").c_str(), 0600, WQ_FILEOBJ_MEMORY, area_), 0);
  // The input file exists here, so the failure comes from the object.
  EXPECT_NE(FSReadFileIntoFileObj(MakeFile("in").c_str(), WQ_FILEOBJ_MEMORY, area_), 0);
}

TEST_F(FileObjectTest, APathObjectIsWrittenIntoAFreshFileOfTheTask) {
  // Nothing prepares the area first: opening for writing picks the file, and the area then holds
  // its path as a terminated string.
  WqFileObjectStream* w = OpenFileObjFmode(WQ_FILEOBJ_PATH, area_, "w");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(FSfputs("data", w), 0);
  EXPECT_EQ(CloseFileObject(w), 0);
  const std::string path(reinterpret_cast<const char*>(area_));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::ifstream in(path);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "data");
  const auto temps = hosttest::TaskTempFiles(self_);
  EXPECT_NE(std::find(temps.begin(), temps.end(), path), temps.end()) << "the task's own file";
}

TEST_F(FileObjectTest, DataWrittenAsAFileNeverFollowsALink) {
  hosttest::NewMemoryFileObject(self_, area_, "copied");
  const std::string victim = MakeFile("victim", "keep");
  const std::string link = dir_ + "/link";
  ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
  EXPECT_NE(FSWriteFileObjAsFile(link.c_str(), 0600, WQ_FILEOBJ_MEMORY, area_), 0);
  // The return code alone would not show whether the link's target had been truncated, so its
  // contents are read too.
  std::ifstream in(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "keep");
  // The same call on a plain new name succeeds, which ties the refusal above to the link.
  const std::string out = dir_ + "/out";
  ASSERT_EQ(FSWriteFileObjAsFile(out.c_str(), 0600, WQ_FILEOBJ_MEMORY, area_), 0);
  struct stat st {};
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // And back into a memory object.
  unsigned char other[WQ_FILEOBJ_AREA] = {};
  hosttest::NewMemoryFileObject(self_, other);
  ASSERT_EQ(FSReadFileIntoFileObj(out.c_str(), WQ_FILEOBJ_MEMORY, other), 0);
  EXPECT_EQ(hosttest::MemoryFileObjectBytes(other), "copied");
}

}  // namespace
