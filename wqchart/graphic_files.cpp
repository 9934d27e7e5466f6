// The builtins that start, end, read and write graphics documents:
//   CREATE_GRAPHIC@() (or CREATE_GRAPHIC$)  the uid of a new graphics task
//   DESTROY_GRAPHIC$(TASK or [TASK])       ends it
//   READ_GRAPHIC_FILE@(TASK, SOURCE [, DOCTYPE])
//       SOURCE a path or the document's bytes (a binary value): a PNG, JPEG,
//       BMP, WMF or EMF picture known by its leading bytes becomes the page
//       of a new document; anything else is read as a graphics text document
//   WRITE_GRAPHIC_FILE@(TASK [, PATH])     the document's text, or 1 once
//       written to PATH
// Failures raise 4135 with a text and the task or path as argument. A named
// file is read only when it is a regular file of 256 MiB at most.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart_builtins.h"
#include "graphic_docs.h"
#include "graphics/filter_runtime.h"
#include "graphics/pages.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "pictures/bmp_io.h"
#include "pictures/jpeg_io.h"
#include "pictures/metafile_io.h"
#include "pictures/png_io.h"
#include "runtime/picture_kind.h"
#include "textformat/gr_text.h"

namespace wqchart {
namespace {

using slideconv::GraphicsDoc;
using wqrt::PictureKind;

[[noreturn]] void Fail(const char* text, const std::string& argument) {
  MoxStrAbort(kGraphicError, text, argument.c_str());
}

// The largest graphics document or picture read from a file.
constexpr off_t kMaxGraphicFileBytes = off_t{256} << 20;

// A file named by a document is opened as the document is: a regular file only, without
// blocking (a FIFO waits for a writer, /dev/zero never ends), and of a bounded size. Null when it
// is one to read, else why not.
const char* RefusalOf(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;  // the reader reports what is missing
  struct stat st {};
  const char* why = nullptr;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    why = "The graphics document is not a regular file";
  else if (st.st_size > kMaxGraphicFileBytes)
    why = "The graphics document is too large";
  ::close(fd);
  return why;
}

PictureKind KindOfFile(const char* path) {
  unsigned char head[wqrt::kPictureProbeBytes] = {};
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return PictureKind::kNone;
  struct stat st {};
  ssize_t n = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = ::read(fd, head, sizeof head);
  ::close(fd);
  return wqrt::PictureKindOf(head, n > 0 ? static_cast<size_t>(n) : 0);
}

void UsePath(GraphicsDoc& d, const char* path) {
  std::snprintf(d.rec->path_buf, sizeof d.rec->path_buf, "%s", path);
  d.rec->path = d.rec->path_buf;
}

// Reads the file into the (empty) document; the reader's result code.
int ReadInto(GraphicsDoc& d, const char* path) {
  const PictureKind kind = KindOfFile(path);
  UsePath(d, path);
  EnsureFonts();  // metafiles and graphics text lay their texts out as they are read
  if (kind == PictureKind::kNone) return slideconv::grRead(d.ge, d.rec, nullptr, 0);
  slideconv::cvtAppendPage(d.ge, d.rec, &d.ge->def_attrs);
  switch (kind) {
    case PictureKind::kPng:
      return slideconv::pngRead(d.ge, d.rec);
    case PictureKind::kJpeg:
      return slideconv::jpegRead(d.ge, d.rec);
    case PictureKind::kBmp:
      return slideconv::bmpRead(d.ge, d.rec, nullptr);
    case PictureKind::kWmf:
      return slideconv::WMFRead(d.ge, d.rec);
    case PictureKind::kEmf:
      return slideconv::EMFRead(d.ge, d.rec);
    default:
      return 1;
  }
}

// The bytes in a private file of this process (created exclusively, 0600),
// removed when it goes.
class BytesFile {
 public:
  BytesFile(const char* bytes, size_t n) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir ? dir : "/tmp") + "/wqgrXXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) {
      path_.clear();
      return;
    }
    size_t done = 0;
    while (done < n) {
      const ssize_t w = ::write(fd, bytes + done, n - done);
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    ok_ = done == n && ::close(fd) == 0;
  }
  ~BytesFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  BytesFile(const BytesFile&) = delete;
  BytesFile& operator=(const BytesFile&) = delete;
  const char* path() const { return ok_ ? path_.c_str() : nullptr; }

 private:
  std::string path_;
  bool ok_ = false;
};

int32_t TaskArg(int32_t n, const MoxData* a) {
  const MoxData v = n > 0 ? a[0] : 0;
  return WqIsArray(v) ? WqIntFromArray(v, 0) : WqIntFromDataPtr(v);
}

MoxData CreateGraphicFn(int32_t, const MoxData*) {
  const int32_t uid = CreateGraphic();
  if (uid == 0) Fail("No graphics task could start", "");
  return WqMakeIntData(uid);
}

MoxData DestroyGraphicFn(int32_t n, const MoxData* a) {
  DestroyGraphic(TaskArg(n, a));
  return 0;
}

MoxData ReadGraphicFile(int32_t n, const MoxData* a) {
  const int32_t uid = TaskArg(n, a);
  const MoxData source = n > 1 ? a[1] : 0;
  GraphicDoc* g = ResetGraphic(uid);
  if (g == nullptr) Fail("No such graphics task", std::to_string(uid));
  int failed = 0;
  std::string named;
  if (WqIsBinary(source)) {
    BytesFile file(WqStrPtrFromDataPtr(source), static_cast<size_t>(WqDataLength(source)));
    if (file.path() == nullptr) Fail("The document could not be kept for reading", "");
    failed = ReadInto(*g->doc, file.path());
  } else {
    named = WqStrPtrFromDataPtr(source);
    if (named.empty()) Fail("No document to read", std::to_string(uid));
    if (const char* why = RefusalOf(named.c_str())) {
      ResetGraphic(uid);
      Fail(why, named);
    }
    failed = ReadInto(*g->doc, named.c_str());
  }
  if (failed != 0) {
    ResetGraphic(uid);
    Fail("The graphics document could not be read", named.empty() ? std::to_string(failed) : named);
  }
  return WqMakeIntData(1);
}

MoxData WriteGraphicFile(int32_t n, const MoxData* a) {
  const int32_t uid = TaskArg(n, a);
  GraphicDoc* g = FindGraphic(uid);
  if (g == nullptr) Fail("No such graphics task", std::to_string(uid));
  GraphicsDoc& d = *g->doc;
  const std::string path = n > 1 && a[1] != 0 ? WqStrPtrFromDataPtr(a[1]) : "";
  if (!path.empty()) {
    UsePath(d, path.c_str());
    if (slideconv::grWrite(d.ge, d.rec, nullptr, nullptr) != 0)
      Fail("The graphics document could not be written", path);
    return WqMakeIntData(1);
  }
  d.rec->path = nullptr;
  char* out = nullptr;
  int32_t length = 0;
  if (slideconv::grWrite(d.ge, d.rec, &out, &length) != 0 || out == nullptr)
    Fail("The graphics document could not be written", std::to_string(uid));
  const MoxData text = WqMakeStrData(length, out);
  slideconv::gfree(d.ge, out);
  return text;
}

}  // namespace

void InstallFileBuiltins() {
  MoxRegisterFunction("CREATE_GRAPHIC@", &CreateGraphicFn);
  MoxRegisterFunction("CREATE_GRAPHIC$", &CreateGraphicFn);  // the chart modules' name
  MoxRegisterFunction("DESTROY_GRAPHIC$", &DestroyGraphicFn);
  MoxRegisterFunction("READ_GRAPHIC_FILE@", &ReadGraphicFile);
  MoxRegisterFunction("WRITE_GRAPHIC_FILE@", &WriteGraphicFile);
}

}  // namespace wqchart
