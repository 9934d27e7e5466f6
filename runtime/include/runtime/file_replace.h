// Replacing a file with new contents, so that a failure never loses the
// previous file and a success keeps the file what it was to its owner: a new
// file in the file's folder (unnamed while it is written where the file
// system allows, so that a killed process leaves nothing behind; else
// exclusive, mode 0600, never a link), every write checked, flushed to disk,
// given its mode (below) and then renamed over the file. On any failure the
// new file is removed and the file is untouched.
//
// A path that is a symbolic link is followed: the link stays and its target
// gets the contents; a link that leads nowhere is an error (ENOENT), and so
// is a folder, device or pipe in the file's place (EISDIR, EINVAL). Hard
// links cannot survive the rename: the other names keep the old contents.
//
// This is the one place of the tree that renames: every writer that replaces
// a file goes through it, and so does every move of a name (MoveName).
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/api.h"

namespace wqrt {

struct ReplaceOptions {
  static constexpr int kKeepMode = -1;
  // kKeepMode: the replaced file's mode bits exactly and, where the process
  // may, its owner and group; a new file gets 0666 less the umask. Otherwise
  // these bits less the umask, whatever the replaced file had (0600 for the
  // private files of a user).
  int mode = kKeepMode;
  // false: a link in the file's place is not followed but replaced by the new
  // file, for a fixed name in a folder others may write (its target stays).
  bool followLinks = true;
  // Called with the file and the new file's descriptor once it is whole and
  // flushed, just before the rename; afterRename follows every beforeRename
  // (replaced: 1 when the new file took the name, else 0).
  int (*beforeRename)(const char* file, int fd) = nullptr;
  int (*afterRename)(const char* file, int replaced) = nullptr;
};

// One replacement in steps, for writers that produce their contents over
// time or through a program. Each step answers 0 or the errno of the first
// failure, which sticks: every later step answers it too. A replacement
// neither committed nor begun again is abandoned when it goes.
class RT_API FileReplacement {
 public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  int Begin(const char* path, const ReplaceOptions& options = {});
  // All of the bytes, or the failure.
  int Write(std::string_view bytes);
  // The new file's descriptor (the replacement closes it); -1 when none.
  int fd() const { return fd_; }
  // A stdio stream on the new file, for writers built on one; the
  // replacement closes it (Commit checks its writes). Null after a failure.
  std::FILE* Stream();
  // Gives the new file a name beside the file (exclusive, mode 0600), for a
  // program that writes it by that name; it may write it in place or put a
  // new file under the name.
  int Name(std::string* temporary);
  int Commit();
  // Removes the new file; the file stays as it was.
  void Abandon();

  // The file that gets the contents: the path, or the end of its links.
  const std::string& file() const { return file_; }
  int error() const { return error_; }

 private:
  int Fail(int err);
  int Identity(struct stat* st) const;
  int TakeIdentity();

  ReplaceOptions options_;
  std::string file_;
  std::string folder_;     // with its trailing '/', empty for the current folder
  std::string temporary_;  // the new file's name, empty while it has none
  int fd_ = -1;
  std::FILE* stream_ = nullptr;
  int error_ = 0;
};

// The whole replacement of `path` by `bytes`: 0 or the errno of the failure.
RT_API int ReplaceFile(const char* path, std::string_view bytes,
                       const ReplaceOptions& options = {});

// The replacement of `path` by `made`, a whole plain file that a program wrote
// elsewhere in the same file system: it is flushed, given its mode and takes
// the name; on failure it is removed and the file stays. 0 or the errno.
RT_API int ReplaceFileWith(const char* path, const char* made, const ReplaceOptions& options = {});

// A name moved to another on the same file system (a file or folder renamed,
// no contents replaced): 0 or the errno, EXDEV across file systems.
RT_API int MoveName(const char* from, const char* to);

}  // namespace wqrt
