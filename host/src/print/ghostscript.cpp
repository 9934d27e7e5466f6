// Ghostscript runs (ghostscript.h). Paths reach it as whole arguments: the
// input after "-f", the output in "-sOutputFile=" with its '%' doubled (a
// single '%' would be a page-number field). Its complaints go to a private
// temporary file, whose last line is the reason when it fails.
#include "ghostscript.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../internal/child_programs.h"
#include "host/files.h"

namespace host::print {
namespace {

constexpr const char* kProgram = "gs";

// For example "a%b.pdf" becomes "a%%b.pdf".
std::string Escaped(const std::string& path) {
  std::string s;
  for (char c : path) {
    s += c;
    if (c == '%') s += '%';
  }
  return s;
}

// The last non-empty line of the file, at most 200 characters.
std::string LastLine(int fd) {
  // The file offset may stand at the end after the writing, hence the rewind before reading.
  std::string text;
  char chunk[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<size_t>(n));
    // Only the last 64 KiB are kept, so a very long error output cannot fill the memory.
    if (text.size() > 65536) text.erase(0, text.size() - 65536);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  // The trailing line breaks are gone by now; otherwise "a\nb\n" would yield an empty line instead
  // of "b".
  const size_t nl = text.find_last_of('\n');
  std::string line = nl == std::string::npos ? text : text.substr(nl + 1);
  if (line.size() > 200) line.resize(200);
  return line;
}

// Gives 12 for "page-12.png" and -1 for every name not of that form; "page-.png" fails because its
// number reads as 0.
int PageNumber(const char* name) {
  // "page-N.png"
  if (std::strncmp(name, "page-", 5) != 0) return -1;
  char* end = nullptr;
  const long n = std::strtol(name + 5, &end, 10);
  return end != nullptr && std::strcmp(end, ".png") == 0 && n > 0 ? static_cast<int>(n) : -1;
}

}  // namespace

std::string RunGhostscript(const std::string& postscript, OutputKind kind, const std::string& pdf,
                           const std::string& folder, std::vector<std::string>* pages) {
  char errors[1026];
  int errorFd = -1;
  // Without this file the run still goes ahead; a failure is then reported by its status alone.
  if (WqTasklessTempFile("gwgs%%%%%%", errors) != nullptr) {
    errorFd = ::open(errors, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    // The name goes as soon as the file has been opened. The descriptor is all that is needed from
    // here on, so no later path has a file to remove.
    WqDeleteTasklessTempfile(errors);
  }
  std::vector<std::string> args = {kProgram, "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dQUIET"};
  if (kind == OutputKind::kPdf) {
    args.push_back("-sDEVICE=pdfwrite");
    args.push_back("-sOutputFile=" + Escaped(pdf));
  } else {
    args.push_back("-sDEVICE=png16m");
    args.push_back("-r300");
    // Only the folder is escaped: the single '%' of "%d" must reach Ghostscript, which puts the
    // page number there. PageNumber expects exactly this name.
    args.push_back("-sOutputFile=" + Escaped(folder) + "/page-%d.png");
  }
  args.push_back("-f");
  args.push_back(postscript);
  std::vector<const char*> argv;
  // argv borrows the characters of args, so args must not change until the child has been run.
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const int status = RunChildProgram(kProgram, argv.data(), errorFd);
  // Saved at once, as later library calls may overwrite errno.
  const int startErrno = errno;
  std::string why;
  if (status < 0) {
    why = startErrno == ENOENT
              ? "Ghostscript (gs) is not installed"
              : std::string("Ghostscript could not start: ") + std::strerror(startErrno);
  } else if (status != 0) {
    // Must come before the descriptor is closed below.
    const std::string line = errorFd >= 0 ? LastLine(errorFd) : std::string();
    why = "Ghostscript failed (status " + std::to_string(status) + ")";
    if (!line.empty()) why += ": " + line;
  }
  if (errorFd >= 0) ::close(errorFd);
  // A PDF run ends here, so its caller may pass null for pages.
  if (!why.empty() || kind != OutputKind::kPng) return why;
  std::vector<std::pair<int, std::string>> found;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (const int n = PageNumber(e->d_name); n > 0)
        found.emplace_back(n, folder + "/" + e->d_name);
    ::closedir(d);
  }
  // readdir has no fixed order. Sorting by number puts page 2 before page 10, which sorting by
  // name would not.
  std::sort(found.begin(), found.end());
  for (auto& [n, path] : found) pages->push_back(path);
  // A run that succeeded but left no page counts as a failure. Pages are appended, so the caller's
  // vector must arrive empty for this test to work.
  return pages->empty() ? "Ghostscript wrote no page" : "";
}

}  // namespace host::print
