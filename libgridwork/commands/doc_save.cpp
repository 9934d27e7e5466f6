// Saving: the save over the document's own file, the save preparation,
// writing a copy elsewhere, and the export through the conversion program.
//
// The native writer itself writes a new file and renames it over the target,
// so a failed or killed write never leaves a half-written document and the
// old file needs no backup copy or restoring. A file this save created empty
// is removed again when the writer fails, so a failed save leaves nothing
// behind.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/doc_commands.h"
#include "commands/support_services.h"
#include "files/dump_file.h"
#include "files/save_tidy.h"
#include "host/files.h"
#include "host/prefs.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/edit_line/edit_session.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "runtime/error_codes.h"
#include "runtime/file_header.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

double Revision(const SSContext* ctx) {
  return ctx->docGlobals != nullptr ? ctx->docGlobals->revision : ssCurrentRevision();
}

void SetModeFromCodes(const char* path, int group, int others) {
  ::chmod(path, static_cast<mode_t>(WqChmodValueFromCodes(path, group, others)));
}

// A path argument: at most kMoxPathMax characters; a longer one is refused.
std::string PathArgument(SSContext* ctx, MoxData array, int index) {
  const char* text = WqStrPtrFromArray(array, index);
  std::string path = text != nullptr ? text : "";
  if (path.size() > static_cast<size_t>(kMoxPathMax))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Invalid argument"));
  return path;
}

// A task that holds its document only for reading writes it by no road: a
// copy or an export over the document's own file is refused as its save is.
void RefuseOwnReadOnlyFile(SSContext* ctx, const std::string& target) {
  if (IsOwnReadOnlyFile(ctx, target.c_str()))
    SSMoxAbort(ctx, kMsgMacroFailed, ssDocText(ctx, textbuf::kFullPath), XLT("File not writable"));
}

}  // namespace

bool IsOwnReadOnlyFile(const SSContext* ctx, const char* path) {
  if (!TestFlag(ctx, ctxflag::kReadOnly) || path == nullptr) return false;
  const char* own = ssDocText(ctx, textbuf::kFullPath);
  struct stat ownFile {};
  struct stat target {};
  if (own == nullptr || ::stat(own, &ownFile) != 0 || ::stat(path, &target) != 0) return false;
  return ownFile.st_dev == target.st_dev && ownFile.st_ino == target.st_ino;
}

int SSwriteTheFile(SSContext* ctx, int report, const char** failureText) {
  const char* path = ssDocText(ctx, textbuf::kFullPath);
  auto fail = [&](int32_t number, const char* argument, const char* text) {
    if (report != 0) SSMoxAbort(ctx, number, argument, text);
    if (failureText != nullptr) *failureText = text;
    return number;
  };
  // A task that holds the document only for reading never writes it, even
  // where the file itself could be written: another task or program may be
  // its writer.
  if (TestFlag(ctx, ctxflag::kReadOnly))
    return fail(kMsgMacroFailed, path, XLT("File not writable"));
  if (AutoClose(ctx, nullptr) == 0) return 0;
  SetDocFlag(ctx, docflag::kRedisplayPending);

  char target[kMoxPathMax + 2] = {};
  if (MakeAbsolutePathname(target, path, 1) != 0) return fail(kMsgNoSuchFile, path, nullptr);
  const TaskId task = OwnerTask(ctx);

  // The writer keeps the old file until the new one is whole, so no copy of
  // it is made. A file that went away since it was opened is made anew; a
  // symbolic link that leads nowhere is not replaced by a file.
  struct stat st {};
  const bool present = ::lstat(target, &st) == 0;
  if (present && S_ISLNK(st.st_mode) && ::stat(target, &st) != 0)
    return fail(ErrnoErr(), path, nullptr);
  if (!present && errno == ENOENT) SetFlag(ctx, ctxflag::kHasFile, false);
  bool createdEmpty = false;
  int newLockReadOnly = 0;
  const bool isNew = !TestFlag(ctx, ctxflag::kHasFile);
  if (isNew) {
    createdEmpty = ssCreateZeroLengthFile(ctx, target) == 0;
    const int locked = AFTaskLockFile(target, task, &newLockReadOnly, 0);
    if (locked != 0 || newLockReadOnly != 0) {
      if (locked == 0) AFTaskUnlockFile(target, task, newLockReadOnly);
      if (createdEmpty) ::unlink(target);
      return fail(locked != 0 ? locked : kMsgMacroFailed, path,
                  locked != 0 ? nullptr : XLT("File not writable"));
    }
  }

  const int written = DumpWimbel(ctx, Revision(ctx), target, kDumpShareFormulas, kDumpLineLength);
  if (written != 0) {
    if (createdEmpty) {
      ::unlink(target);
      AFTaskUnlockFile(target, task, 0);
    }
    return fail(written, path, nullptr);
  }
  WqRmBackupFile(path);
  // An existing file keeps its mode bits exactly (the writer gave them to the
  // new file); a file this save made takes the document's access codes.
  if (isNew) SetModeFromCodes(target, ctx->startup.groupAccess, ctx->startup.othersAccess);
  SetModifiedState(ctx, 0);
  SetFlag(ctx, ctxflag::kHasFile);
  ctx->docVersion = AGetCurrentVersion();
  if (!DocFlag(ctx, docflag::kNoNotice)) FSPokeAll(path, 4);
  return 0;
}

void SSMoxSave(SSContext* ctx) {
  SetDocFlag(ctx, docflag::kClosing, false);
  SetFlag(ctx, ctxflag::kReloading, false);
  SetDocFlag(ctx, docflag::kNameChanged, false);
  SetDocFlag(ctx, docflag::kSaving);
  SaveMem(ctx, 1);
}

void SSMoxWriteLocal(SSContext* ctx, MoxData args) {
  const std::string path = PathArgument(ctx, args, 0);
  const int mode = WqIntFromArray(args, 1);
  const bool relative = WqIntFromArray(args, 2) != 0;
  const bool wasRelative = TestFlag(ctx, ctxflag::kRelativeLinks);
  if (relative) SetFlag(ctx, ctxflag::kRelativeLinks);
  struct Restore {
    SSContext* ctx;
    bool was;
    ~Restore() { SetFlag(ctx, ctxflag::kRelativeLinks, was); }
  } restore{ctx, wasRelative};
  RefuseOwnReadOnlyFile(ctx, path);
  const TaskId task = OwnerTask(ctx);
  int readOnly = 0;
  if (const int locked = AFTaskLockFile(path.c_str(), task, &readOnly, 0); locked != 0)
    SSMoxAbort(ctx, locked, path.c_str(), nullptr);
  const int written = DumpWimbel(ctx, Revision(ctx), path.c_str(), mode, kDumpLineLength);
  AFTaskUnlockFile(path.c_str(), task, 0);
  if (written != 0) SSMoxAbort(ctx, written, path.c_str(), nullptr);
}

namespace {

// The conversion program's arguments for the format code (none outside
// 2-12); a path is always an argument of its own.
void FormatOptions(int format, const std::string& target, std::vector<std::string>& argv) {
  static const char* const kPlain[] = {"-l", "-s", "-d", "-V"};
  static const char* const kDelimited[] = {nullptr, "-C", "-R"};
  if (format >= 2 && format <= 5) {
    argv.insert(argv.end(), {kPlain[format - 2], target});
  } else if (format >= 6 && format <= 8) {
    argv.push_back("-D" + std::to_string(SSAsciiDelimiter));
    if (kDelimited[format - 6] != nullptr) argv.push_back(kDelimited[format - 6]);
    argv.insert(argv.end(), {"-A", target});
  } else if (format >= 9 && format <= 12) {
    static const char* const kOthers[] = {"-3", "-x3", "-r2", "-x4"};
    argv.insert(argv.end(), {kOthers[format - 9], target});
  }
}

}  // namespace

void SSMoxExport(SSContext* ctx, MoxData args) {
  const std::string target = PathArgument(ctx, args, 0);
  const int format = WqIntFromArray(args, 1);
  const int group = WqIntFromArray(args, 2);
  const int others = WqIntFromArray(args, 3);
  // The target is written only under a write lock, as a save takes one: a
  // document another task holds (or this one holds only for reading) is
  // never overwritten by an export.
  RefuseOwnReadOnlyFile(ctx, target);
  const TaskId task = OwnerTask(ctx);
  if (const int locked = AFTaskLockFile(target.c_str(), task, nullptr, 0); locked != 0)
    SSMoxAbort(ctx, locked, target.c_str(), nullptr);
  struct Unlock {
    const std::string& path;
    TaskId task;
    ~Unlock() { AFTaskUnlockFile(path.c_str(), task, 0); }
  } unlock{target, task};
  char dump[kMoxPathMax + 2] = {};
  char errors[kMoxPathMax + 2] = {};
  if (WqTempFile("zzSS%%%%", dump) == nullptr || WqTempFile("zySS%%%%", errors) == nullptr)
    SSMoxAbort(ctx, ErrnoErr(), target.c_str(), nullptr);
  if (const int written = DumpWimbel(ctx, Revision(ctx), dump, kDumpFullFormulas, kDumpLineLength);
      written != 0)
    SSMoxAbort(ctx, written, target.c_str(), nullptr);
  const int noUnicode = ssProfileInt(5356, 1);
  const int quoted = ssProfileInt(7386, 0);

  const std::string suite = DezoMorvexDir != nullptr ? DezoMorvexDir : ".";
  const std::string program = suite + "/tabconv";
  std::vector<std::string> argv{program, "-E", errors, "-fd", suite, "-a", dump};
  FormatOptions(format, target, argv);
  if (format >= 5 && format <= 8) {
    if (noUnicode == 0) argv.push_back("-U");
    if (quoted != 0) argv.push_back("-Q");
  }
  std::vector<const char*> vector;
  for (const std::string& a : argv) vector.push_back(a.c_str());
  vector.push_back(nullptr);
  const int status = THIMpexec(program.c_str(), vector.data());
  if (status != 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %d\n", XLT("Save failed with exit code "), status);
    SSMoxAbort(ctx, kMsgMacroFailed, target.c_str(), text);
  }
  if (std::FILE* report = AFTaskfopen(0, errors, "r")) {
    char first[102] = {};
    char second[kMoxErrTextMax + 1] = {};
    const bool hasFirst = std::fgets(first, sizeof first, report) != nullptr;
    if (hasFirst && std::atoi(first) != 0) {
      if (std::fgets(second, sizeof second, report) == nullptr) second[0] = '\0';
      second[std::strcspn(second, "\n")] = '\0';
      AFfclose(report, 1, errors);
      WqDeleteTempfile(errors);
      WqDeleteTempfile(dump);
      SSMoxAbort(ctx, kMsgMacroFailed, target.c_str(), second);
    }
    AFfclose(report, 1, errors);
  }
  WqDeleteTempfile(errors);
  WqDeleteTempfile(dump);
  SetModeFromCodes(target.c_str(), group, others);
}

namespace cmdentry {
MoxData SSwriteTheFile(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSwriteTheFile(ctx, 1);
  return 0;
}
MoxData SSMoxSave(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxSave(ctx);
  return 0;
}
MoxData SSMoxWriteLocal(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxWriteLocal(ctx, args[1]);
  return 0;
}
MoxData SSMoxExport(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxExport(ctx, args[1]);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
