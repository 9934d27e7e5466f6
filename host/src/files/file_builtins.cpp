// The host's file builtins that the compiled modules call by name: URLs to
// local paths, deleting, reading and writing text files, copies, moves and
// folders, the files of a folder, temporary files, the suite's folders and
// the kinds of files. Paths are the caller's; nothing here runs a program or
// a shell. A failure the caller can act on answers 0 (or null); bad
// arguments raise 4135 with the builtin's name.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "files_internal.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "runtime/file_replace.h"
#include "runtime/font_metrics.h"
#include "runtime/temp_files.h"
#include "text_file_handles.h"

namespace host::files {
namespace {

using host::interp::Arg;
using host::interp::Boolean;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kBadArgument = 4135;

[[noreturn]] void Refuse(const char* builtin, const char* why) {
  MoxStrAbort(kBadArgument, why, builtin);
}

std::string PathArg(int32_t n, const MoxData* a, int32_t i, const char* builtin) {
  if (!WqIsString(Arg(n, a, i))) Refuse(builtin, "A path is expected");
  std::string path = TextArg(n, a, i);
  if (path.empty() || path.size() > WQ_PATH_MAX || path.find('\0') != std::string::npos)
    Refuse(builtin, "A path is expected");
  return path;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A file URL's path with its %XX escapes decoded; empty when it is none.
std::string FileUrlPath(const std::string& url) {
  std::string rest;
  if (url.rfind("file://localhost/", 0) == 0)
    rest = url.substr(16);
  else if (url.rfind("file:///", 0) == 0)
    rest = url.substr(7);
  else
    return "";
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 &&
        HexDigit(rest[i + 2]) >= 0) {
      const char c = static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
      if (c == '\0') return "";
      path += c;
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

// URL_TO_PATHNAME@(TEXT): a path stays as it is; a file URL gives its path;
// another URL is fetched into a temporary file of the calling task, whose
// path comes back; null when the fetch fails.
MoxData UrlToPathname(int32_t n, const MoxData* a) {
  const std::string text = TextArg(n, a, 0);
  if (!WqIsURL(text.c_str())) return text.empty() ? 0 : Text(text);
  const std::string path = FileUrlPath(text);
  if (!path.empty()) return Text(path);
  char local[WQ_PATH_MAX + 1] = "";
  if (WqFetchURL(text.c_str(), local, 0) != 0) return 0;
  return Text(local);
}

MoxData DeleteFile(int32_t n, const MoxData* a) {
  const std::string path = PathArg(n, a, 0, "DELETE_FILE@");
  return Boolean(::unlink(path.c_str()) == 0);
}

// The lines of a text file (without their line ends), null when it cannot
// be read; given the handle of an open file, its next line.
MoxData ReadAsciiFile(int32_t n, const MoxData* a) {
  if (WqIsNumber(Arg(n, a, 0))) return ReadAsciiLine(host::interp::IntArg(n, a, 0));
  const std::string path = PathArg(n, a, 0, "READ_ASCII_FILE@");
  FILE* f = AFTaskfopen(0, path.c_str(), "r");
  if (!f) return 0;
  MoxData lines = WqMakeArray(0);
  int32_t count = 0;
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines = WqWriteArray(lines, count++, Text(line));
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) lines = WqWriteArray(lines, count++, Text(line));
  AFfclose(f, 1, path.c_str());
  return lines;
}

// WRITE_ASCII_FILE@(PATH, LINES): the lines (or one text) with a line end
// each, in place of the target once they are all written (mode 0600), so an
// old file is never lost half-written. Given the handle of an open file, the
// lines go on at its end.
MoxData WriteAsciiFile(int32_t n, const MoxData* a) {
  if (WqIsNumber(Arg(n, a, 0))) return WriteAsciiLines(host::interp::IntArg(n, a, 0), n, a);
  const std::string path = PathArg(n, a, 0, "WRITE_ASCII_FILE@");
  const MoxData lines = Arg(n, a, 1);
  std::string data;
  if (WqIsArray(lines)) {
    for (int32_t k = 0; k < WqArraySize(lines); ++k)
      data += std::string(WqStrFromArray(lines, k)) + "\n";
  } else if (lines != 0) {
    data = TextArg(n, a, 1) + "\n";
  }
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  return Boolean(wqrt::ReplaceFile(path.c_str(), data, options) == 0);
}

MoxData CopyFile(int32_t n, const MoxData* a) {
  const std::string from = PathArg(n, a, 0, "COPY_FILE@");
  const std::string to = PathArg(n, a, 1, "COPY_FILE@");
  return Boolean(WqCopyFile(nullptr, from.c_str(), to.c_str()) == 0);
}

// A rename, or across file systems a copy and the removal of the source.
MoxData MoveFile(int32_t n, const MoxData* a) {
  const std::string from = PathArg(n, a, 0, "MOVE_FILE@");
  const std::string to = PathArg(n, a, 1, "MOVE_FILE@");
  if (const int err = wqrt::MoveName(from.c_str(), to.c_str()); err != EXDEV)
    return Boolean(err == 0);
  if (WqCopyFile(nullptr, from.c_str(), to.c_str()) != 0) return Boolean(false);
  return Boolean(::unlink(from.c_str()) == 0);
}

// FILE_EXISTS@(PATH): 1 when the path names a file or a folder.
MoxData FileExists(int32_t n, const MoxData* a) {
  struct stat st {};
  return Boolean(::stat(PathArg(n, a, 0, "FILE_EXISTS@").c_str(), &st) == 0);
}

MoxData CreateDir(int32_t n, const MoxData* a) {
  const std::string path = PathArg(n, a, 0, "CREATE_DIR@");
  return Boolean(::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST);
}

// FILE_SYSTEM_FILES@(FOLDER [, PATTERN [, FOLDERS]]): the names in the
// folder that match the pattern (all when none), sorted; folders only when
// FOLDERS is set, else plain files; null when the folder cannot be read.
MoxData FileSystemFiles(int32_t n, const MoxData* a) {
  const std::string folder = PathArg(n, a, 0, "FILE_SYSTEM_FILES@");
  const std::string pattern = Arg(n, a, 1) ? TextArg(n, a, 1) : "*";
  const bool folders = host::interp::IntArg(n, a, 2) != 0;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::stat((folder + "/" + name).c_str(), &st) != 0) continue;
    if (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) continue;
    if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  MoxData list = WqMakeArray(0);
  for (size_t k = 0; k < names.size(); ++k)
    list = WqWriteArray(list, static_cast<int32_t>(k), Text(names[k]));
  return list;
}

// CREATE_TEMP_FILE@(TEMPLATE, EXTENSION): a new empty file, made
// exclusively with mode 0600: the template's last run of '%' filled (a file
// of the calling task, removed when it ends), or, without '%', exactly that
// name, which the caller removes. Without a folder it lies in the temporary
// folder. Null when it cannot be made.
MoxData CreateTempFile(int32_t n, const MoxData* a) {
  std::string tmpl = Arg(n, a, 0) ? TextArg(n, a, 0) : "wq%%%%%%.";
  const std::string ext = TextArg(n, a, 1);
  if (!ext.empty()) tmpl += (tmpl.empty() || tmpl.back() == '.' ? "" : ".") + ext;
  if (tmpl.find('/') == std::string::npos) tmpl = std::string(AtempDir()) + "/" + tmpl;
  if (tmpl.size() > WQ_PATH_MAX) return 0;
  if (tmpl.find('%') != std::string::npos) {
    char out[WQ_PATH_MAX + 1];
    return WqTempFile(tmpl.c_str(), out) ? Text(out) : 0;
  }
  const int fd = ::open(tmpl.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  ::close(fd);
  return Text(tmpl);
}

// SYSTEM_DIR@(NAME): the suite's installation folder, or the folder of that
// name in it (a plain name only).
MoxData SystemDir(int32_t n, const MoxData* a) {
  const std::string name = TextArg(n, a, 0);
  if (name.find('/') != std::string::npos || name == ".." || name == ".")
    Refuse("SYSTEM_DIR@", "A folder of the installation is named by a plain name");
  std::string dir = DezoMorvexDir ? DezoMorvexDir : ".";
  if (!name.empty()) dir += "/" + name;
  return Text(dir);
}

MoxData TempDir(int32_t, const MoxData*) { return Text(AtempDir()); }

// MAIL_TEMP_DIR_(): a folder of the process's own for mail copies (mode
// 0700), made at the first call and removed at exit when empty.
MoxData MailTempDir(int32_t, const MoxData*) {
  static std::string dir = [] {
    std::string tmpl = std::string(AtempDir()) + "/wqmailXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) return std::string(AtempDir());
    RemoveAtExitWhenEmpty(name.data());
    return std::string(name.data());
  }();
  return Text(dir);
}

// IS_OLE_FILE@(PATH): 1 for a compound file (its eight-byte signature).
MoxData IsOleFile(int32_t n, const MoxData* a) {
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  const std::string path = PathArg(n, a, 0, "IS_OLE_FILE@");
  FILE* f = AFTaskfopen(0, path.c_str(), "rb");
  if (!f) return Boolean(false);
  unsigned char head[8] = {};
  const bool ole =
      std::fread(head, 1, sizeof head, f) == sizeof head && std::memcmp(head, kSignature, 8) == 0;
  AFfclose(f, 1, path.c_str());
  return Boolean(ole);
}

MoxData RecognizeFileBuiltin(int32_t n, const MoxData* a) {
  const std::string path = PathArg(n, a, 0, "RECOGNIZE_FILE@");
  return WqMakeIntData(RecognizeFile(path.c_str()));
}

// LOAD_FILE_FORMATS@([KIND]): the file types the open dialog offers, as
// [label, extension] pairs; "Data" adds the plain data files.
MoxData LoadFileFormats(int32_t n, const MoxData* a) {
  std::vector<std::pair<const char*, const char*>> formats = {
      {"Morvex Spreadsheets [*.ms]", ".ms"}};
  if (TextArg(n, a, 0) == "Data") formats.push_back({"Data [*]", ""});
  MoxData list = WqMakeArray(0);
  for (size_t k = 0; k < formats.size(); ++k) {
    MoxData pair = WqAddStrToArray(WqAddStrToArray(0, 0, formats[k].first), 1, formats[k].second);
    list = WqWriteArray(list, static_cast<int32_t>(k), pair);
  }
  return list;
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"URL_TO_PATHNAME@", &UrlToPathname},
    {"DELETE_FILE@", &DeleteFile},
    {"READ_ASCII_FILE@", &ReadAsciiFile},
    {"WRITE_ASCII_FILE@", &WriteAsciiFile},
    {"COPY_FILE@", &CopyFile},
    {"MOVE_FILE@", &MoveFile},
    {"CREATE_DIR@", &CreateDir},
    {"FILE_EXISTS@", &FileExists},
    {"FILE_SYSTEM_FILES@", &FileSystemFiles},
    {"CREATE_TEMP_FILE@", &CreateTempFile},
    {"SYSTEM_DIR@", &SystemDir},
    {"TEMP_DIR@", &TempDir},
    {"MAIL_TEMP_DIR_", &MailTempDir},
    {"IS_OLE_FILE@", &IsOleFile},
    {"RECOGNIZE_FILE@", &RecognizeFileBuiltin},
    {"LOAD_FILE_FORMATS@", &LoadFileFormats},
};

}  // namespace

std::span<const host::interp::HostBuiltin> FileBuiltins() { return kBuiltins; }

}  // namespace host::files
