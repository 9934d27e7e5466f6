// Task streams, access information, temporary files and backups.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "file_fixture.h"
#include "runtime/error_codes.h"

namespace {

// Checks task-owned streams, file copying, access queries, temporary files and backups against
// real files in the folder dir_. Exists and ModeOf ask the system directly, so a result is judged
// by what is on disk and not just by what the tested function returned. Where ownership by a task
// matters, a lambda runs through Start, and its effects are looked at after EndOf. Several failing
// calls are preceded by errno = 0, so that the number checked afterwards comes from that call and
// not from an earlier one.
bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The mask 0777 drops the file type and the set-id and sticky bits. A failed stat gives 0, so a
// check for 0600 or for the owner's bits also fails when the file is missing.
mode_t ModeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST_F(FileTest, StreamsBelongToTheirTaskAndCloseAtItsEnd) {
  const std::string doc = MakeFile("a.txt", "hello\n");
  // Written by the task and read here after EndOf. Starting at 0 makes the later check for 1 fail
  // if the lambda never ran or its open failed.
  size_t openInTask = 0;
  const TaskId reader = Start("reader", [&] {
    // Task 0 stands for the calling task: the stream is counted under DezoMyPid() on the next
    // line.
    FILE* in = AFTaskfopen(0, doc.c_str(), "r");
    openInTask = hosttest::OpenTaskStreams(DezoMyPid());
    (void)in;  // left open on purpose
  });
  EndOf(reader);
  EXPECT_EQ(openInTask, 1u);
  EXPECT_EQ(hosttest::OpenTaskStreams(reader), 0u);

  // ErrnoErr takes no argument and works from what the failed open left behind, so no other call
  // belongs between the two.
  errno = 0;
  EXPECT_EQ(AFTaskfopen(self_, (dir_ + "/missing").c_str(), "r"), nullptr);
  EXPECT_EQ(ErrnoErr(), 10254) << "no such file, the number the sheet's opener tests";
  EXPECT_EQ(AFfclose(nullptr, 1, "x"), -1);
}

TEST_F(FileTest, OnlyRegularFilesOpenAndNoOpenWaits) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Without a writer a blocking open of the FIFO would never return.
  for (const char* mode : {"r", "w", "a+"}) {
    errno = 0;
    EXPECT_EQ(AFTaskfopen(self_, fifo.c_str(), mode), nullptr) << mode;
    // Two errors are right here. A write-only open that does not wait fails with ENXIO when a FIFO
    // has no reader, while opens for reading succeed at the system level and must then be refused
    // with EINVAL because of the kind of file.
    EXPECT_TRUE(errno == EINVAL || errno == ENXIO) << mode << " " << errno;
  }
  errno = 0;
  EXPECT_EQ(AFTaskfopen(self_, dir_.c_str(), "r"), nullptr);
  EXPECT_EQ(errno, EISDIR);
  errno = 0;
  // The device exists and can be opened, so this refusal comes from the check for a regular file
  // and not from the system's open.
  EXPECT_EQ(AFTaskfopen(self_, "/dev/null", "r"), nullptr);
  EXPECT_EQ(errno, EINVAL);
  // Refused opens must leave nothing counted to the task, even where a descriptor had been opened
  // before the kind of file was known.
  EXPECT_EQ(hosttest::OpenTaskStreams(self_), 0u);

  // Regular files open in every mode, and a stream reads normally (not
  // non-blocking) afterwards.
  const std::string doc = MakeFile("modes.txt", "abc\n");
  // Appending keeps the first line, so the file becomes "abc\ndef\n" and the later read from the
  // start still gives "abc\n".
  FILE* out = AFTaskfopen(self_, doc.c_str(), "a");
  ASSERT_NE(out, nullptr);
  std::fputs("def\n", out);
  ASSERT_EQ(AFfclose(out, 1, doc.c_str()), 0);
  FILE* in = AFTaskfopen(self_, doc.c_str(), "r+");
  ASSERT_NE(in, nullptr);
  char line[16] = {};
  ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
  EXPECT_STREQ(line, "abc\n");
  ASSERT_EQ(AFfclose(in, 1, doc.c_str()), 0);
  errno = 0;
  // The x asks for a newly made file, and modes.txt is already there, so the open fails without
  // emptying it. The mode "q" below is no mode at all and is refused too.
  EXPECT_EQ(AFTaskfopen(self_, doc.c_str(), "wx"), nullptr);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(AFTaskfopen(self_, doc.c_str(), "q"), nullptr);
}

TEST_F(FileTest, CopyFileCopiesOrFailsWithoutCreating) {
  std::string big(10000, 'x');
  // Newlines go at 0, 97, 194 and so on up to 9991, which leaves eight x after the last one. A
  // copy that added a final newline or stopped at a block edge would differ from the source.
  for (size_t i = 0; i < big.size(); i += 97) big[i] = '\n';
  const std::string from = MakeFile("from.txt", big);
  const std::string to = dir_ + "/to.txt";
  ASSERT_EQ(WqCopyFile(nullptr, from.c_str(), to.c_str()), 0);
  std::ifstream in(to);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), big);
  // Only the owner's bits are compared, because the umask of the test run may take bits from group
  // and others: under 022 the mode would be 0755.
  EXPECT_EQ(ModeOf(to) & 0700, 0700u) << "made with mode 0777 under the umask";

  const std::string missing = dir_ + "/missing.txt";
  const std::string none = dir_ + "/none.txt";
  EXPECT_EQ(WqCopyFile(nullptr, missing.c_str(), none.c_str()), -1);
  EXPECT_FALSE(Exists(none)) << "nothing is created for a missing source";
  // Here the source is good and the target's folder is missing, so the failure comes from the
  // other end of the copy.
  EXPECT_EQ(WqCopyFile(nullptr, from.c_str(), (dir_ + "/no/where").c_str()), -1);
  const std::string fifo = dir_ + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(WqCopyFile(nullptr, fifo.c_str(), none.c_str()), -1) << "and it does not wait";
  EXPECT_FALSE(Exists(none));
}

TEST_F(FileTest, InjectedOpenFailure) {
  const std::string doc = MakeFile("b.txt");
  // The injection covers one open only. The first call fails although the file is readable, and
  // the same call repeated straight after succeeds.
  hosttest::FailNextOpens(1, EACCES);
  errno = 0;
  EXPECT_EQ(AFTaskfopen(self_, doc.c_str(), "r"), nullptr);
  EXPECT_EQ(errno, EACCES);
  FILE* in = AFTaskfopen(self_, doc.c_str(), "r");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(AFfclose(in, 1, doc.c_str()), 0);
}

TEST_F(FileTest, AccessInformation) {
  const std::string doc = MakeFile("c.ms");
  ASSERT_EQ(::chmod(doc.c_str(), 0640), 0);
  // The last three start at -1, which is no expected answer, so an output left unwritten shows.
  // readOnly is read as well as written and must be set before each call.
  int readOnly = 0, group = -1, others = -1, exists = -1;
  EXPECT_EQ(AFGetAccessInfo(doc.c_str(), &readOnly, &group, &others, &exists), 0);
  EXPECT_EQ(readOnly, 0);
  EXPECT_EQ(group, 1);
  EXPECT_EQ(others, 0);
  EXPECT_EQ(exists, 1);

  readOnly = 1;  // asked for read-only: stays so, no error
  EXPECT_EQ(AFGetAccessInfo(doc.c_str(), &readOnly, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(readOnly, 1);

  readOnly = 0;
  // A file that does not exist yet in an existing folder is no error: it is reported as absent but
  // not read-only. With the folder missing as well, the next call gives an error and turns
  // readOnly to 1.
  EXPECT_EQ(AFGetAccessInfo((dir_ + "/new.ms").c_str(), &readOnly, &group, &others, &exists), 0);
  EXPECT_EQ(readOnly, 0);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(group, 0);

  EXPECT_EQ(
      AFGetAccessInfo((dir_ + "/nowhere/new.ms").c_str(), &readOnly, nullptr, nullptr, &exists),
      10254);
  EXPECT_EQ(readOnly, 1);
  EXPECT_EQ(exists, 0);

  readOnly = 0;
  // On Linux ENOENT is 2 and EISDIR is 21. Both numbers expected in this test are errno plus
  // 10252: 10254 for the missing folder and 10273 here.
  EXPECT_EQ(AFGetAccessInfo(dir_.c_str(), &readOnly, nullptr, nullptr, nullptr), 10273);  // EISDIR
  EXPECT_EQ(readOnly, 1);

  // The mode a document is given back from the access codes: its owner
  // reads and writes it.
  EXPECT_EQ(WqChmodValueFromCodes(doc.c_str(), 1, 0), 0640);
  // Each code becomes one octal digit: 0 gives 0, 1 gives 4 (read) and 2 gives 6 (read and write).
  // Codes 2 and 1 after the owner's 6 therefore make 0664.
  EXPECT_EQ(WqChmodValueFromCodes(doc.c_str(), 2, 1), 0664);
  EXPECT_EQ(WqChmodValueFromCodes(nullptr, 0, 2), 0606);
}

TEST_F(FileTest, TemporaryFilesAreExclusiveAndGoWithTheirTask) {
  char path[1026];
  const std::string tmpl = dir_ + "/zzSS%%%%";
  ASSERT_EQ(WqTempFile(tmpl.c_str(), path), path);
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(ModeOf(path), 0600u);
  // The 5 is the length of "/zzSS", so the comparison covers the fixed part of the template and
  // leaves out the characters put in place of the percent signs.
  EXPECT_EQ(std::strncmp(path, (dir_ + "/zzSS").c_str(), dir_.size() + 5), 0);
  char second[1026];
  ASSERT_NE(WqTempFile(tmpl.c_str(), second), nullptr);
  EXPECT_STRNE(path, second);
  EXPECT_EQ(WqDeleteTempfile(second), 0);
  EXPECT_FALSE(Exists(second));
  // Deleting the second file also took it off the task's list, so only the first path remains.
  EXPECT_EQ(hosttest::TaskTempFiles(self_), std::vector<std::string>{path});

  // Each is set only when its call succeeds, so an empty text later means that the file was never
  // made. The copy into a string is needed because both calls share one buffer, which ends with
  // the task.
  std::string childFile, tasklessFile;
  const TaskId child = Start("temp", [&] {
    char buffer[1026];
    if (WqTempFile(tmpl.c_str(), buffer)) childFile = buffer;
    if (WqTasklessTempFile(tmpl.c_str(), buffer)) tasklessFile = buffer;
  });
  EndOf(child);
  ASSERT_FALSE(childFile.empty());
  EXPECT_FALSE(Exists(childFile)) << "deleted with its task";
  ASSERT_FALSE(tasklessFile.empty());
  EXPECT_TRUE(Exists(tasklessFile));
  EXPECT_EQ(WqDeleteTasklessTempfile(tasklessFile.c_str()), 0);
  EXPECT_FALSE(Exists(tasklessFile));

  // A template without a folder lands in the temporary directory; without an
  // output buffer the path is the host's.
  const char* bare = WqTasklessTempFile("hostio%%%%%%", nullptr);
  ASSERT_NE(bare, nullptr);
  // With 0 as its start, rfind can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(std::string(bare).rfind(std::string(DezoTempDir) + "/hostio", 0), 0u);
  EXPECT_EQ(WqDeleteTasklessTempfile(bare), 0);

  errno = 0;
  EXPECT_EQ(WqTempFile((dir_ + "/" + std::string(1100, 'x') + "%%").c_str(), path), nullptr);
  EXPECT_EQ(errno, ENAMETOOLONG);
  EXPECT_EQ(WqTempFile((dir_ + "/none/zz%%%%").c_str(), path), nullptr);
  EXPECT_EQ(WqDeleteTempfile(nullptr), 0);
}

TEST_F(FileTest, CreateTempfileFillsTheTemplateInPlace) {
  std::string tmpl = dir_ + "/zzp%%%";
  std::vector<char> buffer(tmpl.begin(), tmpl.end());
  // The range copied from the string leaves out its terminating zero, which the callee needs to
  // find the end of the template.
  buffer.push_back(0);
  ASSERT_EQ(WqCreateTempfile(buffer.data()), buffer.data());
  EXPECT_EQ(std::string(buffer.data()).find('%'), std::string::npos);
  EXPECT_TRUE(Exists(buffer.data()));
  EXPECT_EQ(WqCreateTempfile(nullptr), nullptr);
}

TEST_F(FileTest, BackupsAreMadeAnewAndRemoved) {
  const std::string doc = MakeFile("d.ms");
  char first[1026], second[1026];
  ASSERT_EQ(WqMakeBackupFile(doc.c_str(), first), 0);
  EXPECT_TRUE(Exists(first));
  EXPECT_EQ(ModeOf(first), 0600u);
  // A document has one backup at a time: a second call makes a file under a new name and removes
  // the first.
  ASSERT_EQ(WqMakeBackupFile(doc.c_str(), second), 0);
  EXPECT_STRNE(first, second);
  EXPECT_FALSE(Exists(first)) << "the previous backup is removed";
  EXPECT_TRUE(Exists(second));
  EXPECT_EQ(WqRmBackupFile(doc.c_str()), 0);
  EXPECT_FALSE(Exists(second));
  // Removing a backup that is already gone succeeds, so callers need not know whether one exists.
  EXPECT_EQ(WqRmBackupFile(doc.c_str()), 0);
  EXPECT_NE(WqMakeBackupFile(nullptr, first), 0);
}

}  // namespace
