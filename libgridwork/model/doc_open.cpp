// Opening a document. The stream of SSReadOnlyfopen holds one read lock of
// the task on the path, released by SSReadOnlyfclose; every path through
// SSOpenDoc closes what it opened. Nothing here waits on the file: a path
// that is no regular file is refused as no spreadsheet document.
#include "model/doc_open.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host/files.h"
#include "host/tasks.h"
#include "model/converter.h"
#include "model/ss_context.h"
#include "runtime/error_codes.h"
#include "runtime/file_header.h"

namespace gridwork {

namespace {

constexpr int kFirstLineMax = 4089;
constexpr char kRev2Signature[] = "2278791755874641370";

TaskId TaskOf(const SSContext* ctx) { return ctx ? OwnerTask(ctx) : DezoMyPid(); }

// Reads one physical line (without its end) of at most kFirstLineMax
// characters; false on a read error or an empty file.
bool ReadFirstLine(FILE* stream, std::string& line) {
  line.clear();
  int c = 0;
  while (line.size() < static_cast<size_t>(kFirstLineMax) && (c = std::fgetc(stream)) != EOF) {
    if (c == '\n') return true;
    line.push_back(static_cast<char>(c));
  }
  return !std::ferror(stream) && (c != EOF || !line.empty());
}

int AccessOf(mode_t mode, mode_t write, mode_t read) {
  return (mode & write) ? 2 : (mode & read) ? 1 : 0;
}

}  // namespace

// The file subsystem's own tests of these lines (docIsRev3, docIsRev2)
// replace these two when they land.
bool ssIsRev3Header(const char* line) {
  if (!line || line[0] != '*') return false;
  AFileInfo info{};
  const int result = AFileInfoFromHeader(line, &info);
  return (result == wqrt::kHeaderOk || result == wqrt::kHeaderNeedsNewerReader) &&
         info.docType == static_cast<int32_t>(wqrt::DocType::kSpreadsheets);
}

bool ssIsRev2Header(const char* line, int* needsConversion) {
  *needsConversion = 0;
  char words[3][32] = {};
  if (std::sscanf(line, "%31s %31s %31s", words[0], words[1], words[2]) < 1) return false;
  if (std::strncmp(words[0], kRev2Signature, sizeof kRev2Signature - 1) != 0) return false;
  if (std::strncmp(words[1], "0000", 4) != 0 && std::strncmp(words[1], "1000", 4) != 0)
    *needsConversion = 1;
  return words[2][0] == '2';
}

FILE* SSReadOnlyfopen(SSContext* ctx, const char* path, int* error) {
  const TaskId task = TaskOf(ctx);
  int readOnly = 1;
  if (int locked = AFTaskLockFile(path, task, &readOnly, 1); locked != 0) {
    *error = locked;
    return nullptr;
  }
  FILE* stream = AFTaskfopen(task, path, "r");
  if (!stream) {
    // The host opens regular files only: a FIFO or a device is not a
    // document, and is refused before anything waits on it.
    struct stat st {};
    const bool special =
        errno == EINVAL && ::stat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    *error = special ? kErrNotSpreadsheet : ErrnoErr();
    AFTaskUnlockFile(path, task, 1);
    return nullptr;
  }
  *error = 0;
  return stream;
}

int SSReadOnlyfclose(SSContext* ctx, const char* path, FILE* stream) {
  const int result = AFfclose(stream, 1, path);
  AFTaskUnlockFile(path, TaskOf(ctx), 1);
  return result;
}

void SSSetAccessForNewDoc(SSContext* ctx) {
  const mode_t mask = umask(0);
  umask(mask);
  const mode_t allowed = static_cast<mode_t>(~mask);
  SSStartupState& s = ctx->startup;
  s.groupAccess = AccessOf(allowed, S_IWGRP, S_IRGRP);
  s.othersAccess = AccessOf(allowed, S_IWOTH, S_IROTH);
  s.writable = 1;
  s.rightsSet = 1;
}

void SSSetAccessFromFile(SSContext* ctx, const char* path) {
  SSStartupState& s = ctx->startup;
  s.rightsSet = 1;
  std::string folder(path);
  const size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  struct stat st {};
  if (access(folder.c_str(), W_OK) != 0 || access(path, W_OK) != 0 || stat(path, &st) != 0) {
    s.writable = 0;
    s.groupAccess = 1;
    s.othersAccess = 1;
    return;
  }
  s.writable = 1;
  s.othersAccess = AccessOf(st.st_mode, S_IWOTH, S_IROTH);
  s.groupAccess = AccessOf(st.st_mode, S_IWGRP, S_IRGRP);
}

int SSOpenDoc(SSContext* ctx, const char* path, int* converted) {
  *converted = 0;
  int error = 0;
  FILE* stream = SSReadOnlyfopen(ctx, path, &error);
  if (!stream) {
    if (error != kErrNoSuchFile) return error;
    SetFlag(ctx, ctxflag::kHasFile, false);
    SSSetAccessForNewDoc(ctx);
    return 0;
  }
  std::string line;
  errno = 0;
  const bool read = ReadFirstLine(stream, line);
  const int readError = read ? 0 : (errno != 0 ? ErrnoErr() : kErrNotSpreadsheet);
  SSReadOnlyfclose(ctx, path, stream);
  if (!read) return readError;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  int needsConversion = 0;
  if (!ssIsRev3Header(line.c_str())) {
    if (!ssIsRev2Header(line.c_str(), &needsConversion)) return kErrNotSpreadsheet;
    Post2_1OpenMessage();
    *converted = 1;
    if (needsConversion && ConvertToAscii(ctx, path) != 0) return kErrConversionFailed;
  }
  SetFlag(ctx, ctxflag::kHasFile);
  SSSetAccessFromFile(ctx, path);
  return 0;
}

}  // namespace gridwork
