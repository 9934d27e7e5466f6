// Text files opened by a task and read or written a line at a time:
// OPEN_ASCII_FILE@ gives a handle of the calling task, READ_ASCII_FILE@ and
// WRITE_ASCII_FILE@ take it in place of a path, CLOSE_FILE@ ends it. A file
// opened for writing replaces the target when it is closed with every write
// good, so the old file is never lost half-written; one its task leaves open
// is dropped at the task's end.
#include "text_file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../internal/task_hooks.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "runtime/file_replace.h"

namespace host::files {
namespace {

using host::interp::Arg;
using host::interp::Boolean;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kBadArgument = 4135;
// Open files a task may hold at once.
constexpr size_t kMaxOpenPerTask = 64;

struct OpenText {
  TaskId owner = 0;
  FILE* file = nullptr;
  bool writing = false;
  bool failed = false;  // a write went wrong: the target is left alone
  // A rewrite's replacement of the target, which owns `file`; done at close.
  std::unique_ptr<wqrt::FileReplacement> rewrite;
  std::string target;
};

std::mutex gMu;
int32_t gNext = 0;
std::map<int32_t, OpenText>& Open() {
  static auto* open = new std::map<int32_t, OpenText>();  // never destroyed
  return *open;
}

[[noreturn]] void NoSuchFile(const char* builtin) {
  MoxStrAbort(kBadArgument, "No such open file", builtin);
}

// Takes the calling task's open file out of the table (so that no lock is
// held over its I/O); Put gives it back.
OpenText Take(int32_t handle, const char* builtin) {
  std::lock_guard<std::mutex> guard(gMu);
  auto it = Open().find(handle);
  if (it == Open().end() || it->second.owner != DezoMyPid()) NoSuchFile(builtin);
  OpenText f = std::move(it->second);
  Open().erase(it);
  return f;
}

void Put(int32_t handle, OpenText f) {
  std::lock_guard<std::mutex> guard(gMu);
  Open()[handle] = std::move(f);
}

// Closes it: a rewrite whose writes were all good replaces the target.
bool Finish(OpenText& f) {
  if (f.rewrite) {
    if (f.failed) f.rewrite->Abandon();
    return !f.failed && f.rewrite->Commit() == 0;
  }
  bool ok = !f.failed;
  if (f.writing) ok = std::fflush(f.file) == 0 && ::fsync(fileno(f.file)) == 0 && ok;
  ok = (f.writing ? std::fclose(f.file) : AFfclose(f.file, 1, f.target.c_str())) == 0 && ok;
  return ok;
}

void DropTaskFiles(TaskId task) {
  std::vector<OpenText> gone;
  {
    std::lock_guard<std::mutex> guard(gMu);
    for (auto it = Open().begin(); it != Open().end();) {
      if (it->second.owner == task) {
        gone.push_back(std::move(it->second));
        it = Open().erase(it);
      } else {
        ++it;
      }
    }
  }
  for (OpenText& f : gone) {
    f.failed = true;  // never finished by its task: nothing is replaced
    Finish(f);
  }
}

[[maybe_unused]] const bool kHookRegistered = (host::RegisterTaskEndHook(DropTaskFiles), true);

// The replacement of the target (mode 0600) and the stream it is written
// through; null when it cannot begin.
FILE* NewBeside(const std::string& target, OpenText* f) {
  f->rewrite = std::make_unique<wqrt::FileReplacement>();
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  f->rewrite->Begin(target.c_str(), options);
  FILE* stream = f->rewrite->Stream();
  if (!stream) f->rewrite.reset();
  return stream;
}

// OPEN_ASCII_FILE@(PATH [, MODE]): MODE "r" (reading, the default), "w" (a
// new text replacing the file at close) or "a" (lines added at its end, the
// file made when there is none). The handle, 0 when it cannot be opened.
MoxData OpenAsciiFile(int32_t n, const MoxData* a) {
  if (!WqIsString(Arg(n, a, 0)))
    MoxStrAbort(kBadArgument, "A path is expected", "OPEN_ASCII_FILE@");
  const std::string path = TextArg(n, a, 0);
  if (path.empty() || path.size() > WQ_PATH_MAX)
    MoxStrAbort(kBadArgument, "A path is expected", "OPEN_ASCII_FILE@");
  const std::string mode = Arg(n, a, 1) ? TextArg(n, a, 1) : "r";
  OpenText f;
  f.owner = DezoMyPid();
  f.target = path;
  if (mode == "r") {
    f.file = AFTaskfopen(0, path.c_str(), "r");
  } else if (mode == "w") {
    f.writing = true;
    f.file = NewBeside(path, &f);
  } else if (mode == "a") {
    f.writing = true;
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    f.file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (!f.file && fd >= 0) ::close(fd);
  } else {
    MoxStrAbort(kBadArgument, "A file is opened \"r\", \"w\" or \"a\"", mode.c_str());
  }
  if (!f.file) return WqMakeIntData(0);
  std::lock_guard<std::mutex> guard(gMu);
  size_t held = 0;
  for (const auto& [h, o] : Open()) held += o.owner == f.owner ? 1 : 0;
  if (held >= kMaxOpenPerTask) {
    f.failed = true;
    Finish(f);
    return WqMakeIntData(0);
  }
  const int32_t handle = ++gNext;
  Open()[handle] = std::move(f);
  return WqMakeIntData(handle);
}

// CLOSE_FILE@(HANDLE): 1 when everything read or written went well.
MoxData CloseFile(int32_t n, const MoxData* a) {
  OpenText f = Take(IntArg(n, a, 0), "CLOSE_FILE@");
  return Boolean(Finish(f));
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"OPEN_ASCII_FILE@", &OpenAsciiFile},
    {"CLOSE_FILE@", &CloseFile},
};

}  // namespace

MoxData ReadAsciiLine(int32_t handle) {
  OpenText f = Take(handle, "READ_ASCII_FILE@");
  if (f.writing) {
    Put(handle, std::move(f));
    MoxStrAbort(kBadArgument, "The file is open for writing", "READ_ASCII_FILE@");
  }
  std::string line;
  int c = 0;
  while ((c = std::fgetc(f.file)) != EOF && c != '\n') line += static_cast<char>(c);
  const bool none = c == EOF && line.empty();
  Put(handle, std::move(f));
  if (none) return 0;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Text(line);
}

MoxData WriteAsciiLines(int32_t handle, int32_t n, const MoxData* a) {
  OpenText f = Take(handle, "WRITE_ASCII_FILE@");
  if (!f.writing) {
    Put(handle, std::move(f));
    MoxStrAbort(kBadArgument, "The file is open for reading", "WRITE_ASCII_FILE@");
  }
  const MoxData lines = Arg(n, a, 1);
  std::string data;
  if (WqIsArray(lines)) {
    for (int32_t k = 0; k < WqArraySize(lines); ++k)
      data += std::string(WqStrFromArray(lines, k)) + "\n";
  } else if (lines != 0) {
    data = TextArg(n, a, 1) + "\n";
  }
  const bool ok = std::fwrite(data.data(), 1, data.size(), f.file) == data.size();
  if (!ok) f.failed = true;
  Put(handle, std::move(f));
  return Boolean(ok);
}

std::span<const host::interp::HostBuiltin> TextFileBuiltins() { return kBuiltins; }

}  // namespace host::files
