// Reading the switches. The open of f and v runs as the switch is read (it
// takes only a passing read lock); the document's own lock is taken by
// SSinit after every switch is read, so r and z count wherever they stand.
#include "shell/task_switches.h"

#include <cstdlib>
#include <cstring>

#include "host/tasks.h"
#include "model/doc_names.h"
#include "model/doc_open.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

// Turns the argument vector into settings in three places: the context's flags and texts, its
// startup record, and the SSStartArgs the caller reads afterwards. ssReadSwitches walks the
// arguments once from left to right, taking values through SSGetNextArg, which moves the loop's
// own index past a value it took from the next argument. The switches c, f and v open their
// document during the walk, and a failed open ends it, leaving later switches unread. Where two
// switches set the same flag or field the later one wins.
bool IsStripped(char c) { return c == ' ' || c == '-'; }

// Fills the title only while it is empty, so a title given by T before the open survives the open;
// a T read after it overwrites.
void SetWindowTitleIfNone(SSContext* ctx, const char* title) {
  if (ssDocText(ctx, textbuf::kWindowTitle)[0] == '\0')
    ssSetDocText(ctx, textbuf::kWindowTitle, title);
}

int OpenSwitch(SSContext* ctx, const std::string& path, SSStartArgs& args) {
  int converted = 0;
  const int error = SSOpenDoc(ctx, path.c_str(), &converted);
  if (error != 0) return error;
  // A path that does not exist yet leaves the flag clear: a new document
  // that keeps the name.
  args.create = !TestFlag(ctx, ctxflag::kHasFile);
  // The texts are set only after a successful open. The title line comes last because it reads the
  // document name that ssSetDocNameFromPath derives.
  ssSetDocText(ctx, textbuf::kFullPath, path.c_str());
  ssSetDocNameFromPath(ctx, path.c_str());
  SetWindowTitleIfNone(ctx, ssDocText(ctx, textbuf::kDocName));
  return 0;
}

}  // namespace

const char* SSArgStripWhite(SSContext*, const char* text) {
  while (text && IsStripped(*text)) ++text;
  return text;
}

std::string SSGetNextArg(SSContext* ctx, char** argv, int argc, int* index, const char* rest) {
  while (*rest == ' ') ++rest;
  // Only spaces are skipped in an attached value, so "-g-3" yields "-3", while "-g" followed by
  // "-3" yields "3".
  if (*rest) return rest;
  if (*index + 1 >= argc || !argv[*index + 1]) return "";
  ++*index;
  return SSArgStripWhite(ctx, argv[*index]);
}

int ssReadSwitches(SSContext* ctx, int argc, char** argv, SSStartArgs& args,
                   std::string* failedPath) {
  SSStartupState& s = ctx->startup;
  const TaskId task = OwnerTask(ctx);
  for (int i = 1; i < argc && argv[i]; ++i) {
    const char* arg = SSArgStripWhite(ctx, argv[i]);
    if (*arg == '\0') continue;
    const char letter = arg[0];
    const char* rest = arg + 1;
    // Captures i by reference: with "-f" at 1 and its path at 2, i becomes 2 and the loop goes on
    // at 3. A second call for the same switch could consume another argument.
    auto value = [&] { return SSGetNextArg(ctx, argv, argc, &i, rest); };
    switch (letter) {
      case 'B':
        s.batch = 1;
        args.noWindow = true;
        // The range test must come before the index into TaskInfo; it also leaves out task 0.
        if (task > 0 && task < WQ_MAX_TASKS) TaskInfo[task].flags &= ~WQ_TASK_BACKGROUND;
        break;
      case 'q':
        s.batch = 1;
        if (task > 0 && task < WQ_MAX_TASKS) TaskInfo[task].flags &= ~WQ_TASK_BACKGROUND;
        break;
      case 'c': {
        const std::string path = value();
        if (const int error = OpenSwitch(ctx, path, args); error != 0) {
          *failedPath = path;
          return error;
        }
        args.notLoaded = true;
        break;
      }
      case 'f':
      case 'v': {
        const std::string path = value();
        if (const int error = OpenSwitch(ctx, path, args); error != 0) {
          *failedPath = path;
          return error;
        }
        break;
      }
      case 'D':
        ssSetDocText(ctx, textbuf::kDisplayName, value().c_str());
        break;
      case 'd':
        s.relink = 1;
        args.noWindow = true;
        break;
      case 'g':
        args.getLinks = true;
        args.linksNumber = value();
        SetFlag(ctx, ctxflag::kReadOnly);
        break;
      case 'L':
        args.localize = true;
        args.localizePath = value();
        SetFlag(ctx, ctxflag::kLocalizeLinks);
        args.noWindow = true;
        break;
      case 'm':
        SetFlag(ctx, ctxflag::kRelativeLinks);
        break;
      case 'n':
        if (arg[1] == 'o') SetFlag(ctx, ctxflag::kPlainWpExport);
        break;
      case 'O':
        SetFlag(ctx, ctxflag::kEmbedded);
        SetFlag(ctx, ctxflag::kHasFile);
        break;
      case 'p': {
        const std::string letterValue = value();
        if (!letterValue.empty()) {
          // 'A' gives 0 and 'C' gives 2; an empty value leaves the start window as it was.
          s.startWindow = static_cast<int16_t>(letterValue[0] - 'A');
          if (ctx->windows) ctx->windows[0].hostWindow = s.startWindow;
        }
        break;
      }
      case 'r':
        SetFlag(ctx, ctxflag::kReadOnly);
        args.lockMode = 0;
        break;
      case 'z':
        SetFlag(ctx, ctxflag::kReadOnly, false);
        // Both r and z turn the lock mode to 0; they differ in setting or clearing the read-only
        // flag.
        args.lockMode = 0;
        break;
      case 's':
        args.changeLinks = true;
        args.changeNumber = value();
        args.noWindow = true;
        break;
      case 'T': {
        const std::string title = value();
        ssSetDocText(ctx, textbuf::kDocName, title.c_str());
        ssSetDocText(ctx, textbuf::kWindowTitle, title.c_str());
        break;
      }
      case 't': {
        const std::string text = value();
        // Frees the text of an earlier t before replacing it. The new size counts the terminator,
        // so "abc" takes 4 bytes; a failed allocation leaves the pointer null.
        TaskFree(task, s.shortTitle);
        s.shortTitle = static_cast<char*>(TaskAlloc(task, text.size() + 1));
        if (s.shortTitle) std::memcpy(s.shortTitle, text.c_str(), text.size() + 1);
        break;
      }
      case 'V':
        args.viewName = value();
        break;
      case 'W':
        // WP takes no value. With any other W the value goes through atoi, which gives 0 for empty
        // or non-numeric text.
        if (arg[1] == 'P') {
          args.runHook = true;
        } else {
          s.showState = std::atoi(value().c_str());
        }
        break;
      case 'w':
        s.exportFlag = 1;
        args.exportPath = value();
        SetFlag(ctx, ctxflag::kReadOnly);
        args.noWindow = true;
        break;
      default:
        break;
    }
  }
  return 0;
}

}  // namespace gridwork
