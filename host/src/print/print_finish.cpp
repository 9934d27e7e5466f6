// The print finish (host/print.h): a spool file, or a PostScript file, to
// the output its name asks for. Nothing is written under the output's name
// until it is complete: the PostScript and the PDF replace the output
// (runtime/file_replace.h), PNG pages are made in a temporary folder beside
// it and put in place one by one the same way. Every failure answers
// "Print failed" with its reason; a system error carries the suite's number
// of it, any other the service's own (25640).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "../x11/x_layer.h"
#include "ghostscript.h"
#include "host/files.h"
#include "host/print.h"
#include "host/texts.h"
#include "print_internal.h"
#include "ps_writer.h"
#include "runtime/error_codes.h"
#include "runtime/file_replace.h"

namespace host::print {
namespace {

constexpr int32_t kPrintFailed = 25640;

struct Outcome {
  int32_t code = 0;
  std::string detail;
};

Outcome SystemError(const std::string& what, int err) {
  return {ErrnoErrOf(err), what + ": " + std::strerror(err)};
}

Outcome Failed(const std::string& why) { return {kPrintFailed, why}; }

bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() > n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

bool KindOf(const std::string& output, OutputKind* kind) {
  if (EndsWith(output, ".pdf"))
    *kind = OutputKind::kPdf;
  else if (EndsWith(output, ".png"))
    *kind = OutputKind::kPng;
  else if (EndsWith(output, ".ps"))
    *kind = OutputKind::kPostScript;
  else
    return false;
  return true;
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name of page n (from 1) of a PNG output: the output itself for the
// first page, "-n" before the suffix for the others.
std::string PageName(const std::string& output, int n) {
  if (n == 1) return output;
  const size_t dot = output.find_last_of('.');
  return output.substr(0, dot) + "-" + std::to_string(n) + output.substr(dot);
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes, int* err) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *err = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes->reserve(static_cast<size_t>(st.st_size));
  uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *err = errno;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes->insert(bytes->end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

std::string CreationDate() {
  timeval now{};
  WqGetTimeOfDay(&now);
  const time_t seconds = now.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "D:%Y%m%d%H%M%S", &local);
  return text;
}

// A new file beside the output, for writing; -1 with errno on failure.
int TempBeside(const std::string& folder, const char* suffix, std::string* path) {
  std::string name = folder + "/.gwprint-XXXXXX" + suffix;
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  const int fd = ::mkstemps(buf.data(), static_cast<int>(std::strlen(suffix)));
  if (fd >= 0) *path = buf.data();
  return fd;
}

// Writes the PostScript of the input into out; the caller closes it.
Outcome WritePostScript(const std::vector<uint8_t>& input, bool isPostScript, std::FILE* out,
                        const std::string& title) {
  bool writeFailed = false;
  if (isPostScript) {
    writeFailed = std::fwrite(input.data(), 1, input.size(), out) != input.size();
  } else {
    x11::EnsureFontMap();
    PostScriptOptions options;
    options.title = title;
    options.creationDate = CreationDate();
    const SpoolResult r = SpoolToPostScript(input.data(), input.size(), out, options, &writeFailed);
    if (!r.ok) return Failed("The print stream is damaged: " + r.reason);
  }
  if (writeFailed) return SystemError("The PostScript file cannot be written", errno);
  return {};
}

// The PostScript a PDF is made from, in a private file beside the output.
Outcome TemporaryPostScript(const std::vector<uint8_t>& input, const std::string& folder,
                            const std::string& title, std::string* path) {
  const int fd = TempBeside(folder, ".ps", path);
  if (fd < 0) return SystemError("Nothing can be written into " + folder, errno);
  std::FILE* out = ::fdopen(fd, "w");
  if (out == nullptr) {
    const int err = errno;
    ::close(fd);
    ::unlink(path->c_str());
    return SystemError("The PostScript file cannot be written", err);
  }
  std::vector<char> buffer(1 << 16);
  std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
  Outcome o = WritePostScript(input, false, out, title);
  const int err = errno;
  if (std::fclose(out) != 0 && o.code == 0)
    o = SystemError("The PostScript file cannot be written", err);
  if (o.code != 0) ::unlink(path->c_str());
  return o;
}

// The output a replacement could not begin: its folder, or what stands in
// its place (a folder, a device).
Outcome NotBegun(const wqrt::FileReplacement& out, const std::string& output,
                 const std::string& folder) {
  if (out.error() == EISDIR || out.error() == EINVAL)
    return SystemError("The output cannot be written: " + output, out.error());
  return SystemError("Nothing can be written into " + folder, out.error());
}

// A PostScript or PDF output is a replacement of the file of its name, so it
// has the mode a saved document has (a new one 0666 less the umask); only
// the files on the way stay private to the user.
Outcome Print(const std::string& file, const std::string& given, const std::string& title) {
  OutputKind kind;
  if (given.empty()) return Failed("No output file was named");
  if (!KindOf(given, &kind))
    return Failed("The output name must end in .pdf, .png or .ps: " + given);
  std::vector<uint8_t> input;
  if (int err = 0; !ReadWhole(file, &input, &err))
    return SystemError("The print file cannot be read", err);
  const bool isPostScript = input.size() >= 2 && input[0] == '%' && input[1] == '!';
  const std::string output = Absolute(given);
  const std::string folder = FolderOf(output);
  // The stream's buffer outlives the replacement that writes through it.
  std::vector<char> buffer(1 << 16);
  wqrt::FileReplacement out;
  if (kind == OutputKind::kPostScript) {
    if (out.Begin(output.c_str()) != 0) return NotBegun(out, output, folder);
    std::FILE* stream = out.Stream();
    if (stream == nullptr) return SystemError("The PostScript file cannot be written", out.error());
    std::setvbuf(stream, buffer.data(), _IOFBF, buffer.size());
    if (Outcome o = WritePostScript(input, isPostScript, stream, title); o.code != 0) return o;
    if (const int err = out.Commit(); err != 0)
      return SystemError("The output cannot be written: " + output, err);
    return {};
  }
  std::string psPath = Absolute(file);
  bool psIsTemp = false;
  if (kind == OutputKind::kPdf) {
    if (out.Begin(output.c_str()) != 0) return NotBegun(out, output, folder);
  }
  if (!isPostScript) {
    if (Outcome o = TemporaryPostScript(input, folder, title, &psPath); o.code != 0) return o;
    psIsTemp = true;
  }
  auto dropPostScript = [&] {
    if (psIsTemp) ::unlink(psPath.c_str());
  };
  if (kind == OutputKind::kPdf) {
    std::string pdf;
    if (const int err = out.Name(&pdf); err != 0) {
      dropPostScript();
      return SystemError("Nothing can be written into " + folder, err);
    }
    const std::string why = RunGhostscript(psPath, kind, pdf, folder, nullptr);
    dropPostScript();
    if (!why.empty()) return Failed(why);
    if (const int err = out.Commit(); err != 0)
      return SystemError("The output cannot be written: " + output, err);
    return {};
  }
  std::string pagesFolder = folder + "/.gwprint-XXXXXX";
  std::vector<char> buf(pagesFolder.begin(), pagesFolder.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) {
    const int err = errno;
    dropPostScript();
    return SystemError("Nothing can be written into " + folder, err);
  }
  pagesFolder = buf.data();
  std::vector<std::string> pages;
  std::string why = RunGhostscript(psPath, kind, "", pagesFolder, &pages);
  dropPostScript();
  Outcome o = why.empty() ? Outcome{} : Failed(why);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (o.code == 0) {
      const std::string page = PageName(output, static_cast<int>(i) + 1);
      if (const int err = wqrt::ReplaceFileWith(page.c_str(), pages[i].c_str()); err != 0)
        o = SystemError("The output cannot be written: " + output, err);
    }
    ::unlink(pages[i].c_str());
  }
  ::rmdir(pagesFolder.c_str());
  return o;
}

int32_t Answer(const Outcome& o, const char** title, const char** detail) {
  static std::string gTitle, gDetail;
  gTitle = o.code != 0 ? "Print failed" : "";
  gDetail = o.detail;
  if (o.code != 0 && WQTrace) WQTracer("%s: %s\n", gTitle.c_str(), gDetail.c_str());
  if (title) *title = gTitle.c_str();
  if (detail) *detail = gDetail.c_str();
  return o.code;
}

}  // namespace
}  // namespace host::print

using namespace host::print;

extern "C" {

HOST_API int32_t WqPrintFinish2(const char* textA, int32_t, const char*, int32_t,
                                const char* docName, const char*, int32_t, int32_t, MoxData,
                                const char** title, const char** detail) {
  const std::string spool(SEhackfilename, strnlen(SEhackfilename, sizeof SEhackfilename));
  Outcome o;
  NoteFinish(spool, textA != nullptr ? textA : "");
  if (spool.empty())
    o = Failed("No print stream was recorded");
  else
    o = Print(spool, textA != nullptr ? textA : "", docName != nullptr ? docName : "");
  if (!spool.empty()) WqDeleteTasklessTempfile(spool.c_str());
  return Answer(o, title, detail);
}

HOST_API int32_t WqPrintFile(const char* file, const char* output, const char** title,
                             const char** detail) {
  if (file == nullptr || *file == '\0')
    return Answer(Failed("No print file was named"), title, detail);
  const std::string path = file;
  const size_t slash = path.find_last_of('/');
  return Answer(Print(path, output != nullptr ? output : "",
                      slash == std::string::npos ? path : path.substr(slash + 1)),
                title, detail);
}

}  // extern "C"
