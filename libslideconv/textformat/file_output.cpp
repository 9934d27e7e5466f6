// Writing the document to a new file and putting it in place. See file_output.h.
#include "textformat/file_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "runtime/temp_files.h"
#include "textformat/gr_text.h"

namespace slideconv::grtext {

namespace {

bool isStandardStream(const char* path) {
  return std::strcmp(path, "stdout") == 0 || std::strcmp(path, "stdin") == 0;
}

// The permissions the finished file gets: the old file's, or those of a new file.
mode_t finalMode(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A new file of its own beside the target, created exclusively (0600). Its
// name goes through Amktemp, whose template holds at most 1,025 characters;
// a target in a folder whose path is longer than that still gets its file,
// from the system's mkstemp, so a long path is never refused.
bool makeTemp(const std::string& folder, const std::string& name, std::string* temp) {
  constexpr std::size_t kLongestTemplate = 1025;
  std::string pattern = folder + "/." + name + ".%%%%%%";
  if (pattern.size() <= kLongestTemplate) {
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!Amktemp(buf.data())) return false;
    *temp = buf.data();
    return true;
  }
  pattern = folder + "/.grtext.XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd < 0) return false;
  ::close(fd);
  *temp = buf.data();
  return true;
}

}  // namespace

GrFileOutput::~GrFileOutput() { abandon(); }

void GrFileOutput::abandon() {
  if (rec_ && rec_->stream && !standard_) std::fclose(rec_->stream);
  if (rec_) rec_->stream = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  rec_ = nullptr;
}

int GrFileOutput::open(GEstate* ge, CvtFileRec* rec) {
  const char* path = rec->path;
  if (!path || !*path) return kGrOutputUnavailable;
  rec_ = rec;
  if (isStandardStream(path)) {
    standard_ = true;
    rec->stream = cvtGetFP(ge, path, "w+");
    return rec->stream ? 0 : kGrOutputUnavailable;
  }
  target_ = path;
  const std::size_t slash = target_.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash);
  if (folder.empty()) folder = "/";
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  if (!makeTemp(folder, name, &temp_)) return kGrOutputUnavailable;
  std::FILE* f = std::fopen(temp_.c_str(), "w");
  if (!f) {
    abandon();
    return kGrOutputUnavailable;
  }
  ::fchmod(::fileno(f), finalMode(target_));
  rec->stream = f;
  return 0;
}

int GrFileOutput::finish(GEstate*, CvtFileRec* rec) {
  std::FILE* f = rec->stream;
  if (standard_) {
    const bool ok = f && std::fflush(f) == 0 && !std::ferror(f);
    rec->stream = nullptr;
    rec_ = nullptr;
    return ok ? 0 : kGrOutputUnavailable;
  }
  bool ok = f && std::fflush(f) == 0 && !std::ferror(f);
  if (f) ok = std::fclose(f) == 0 && ok;
  rec->stream = nullptr;
  if (ok) ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (ok) temp_.clear();
  abandon();
  return ok ? 0 : kGrOutputUnavailable;
}

}  // namespace slideconv::grtext
