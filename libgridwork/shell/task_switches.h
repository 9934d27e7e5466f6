// The sheet task's command-line switches. Each argument loses its leading
// spaces and '-' characters (SSArgStripWhite); the switch is the first
// character left. A switch with a value takes the rest of its argument, or
// else the next argument (stripped the same way). Unknown letters are
// ignored; an argument of only spaces and '-' is skipped.
#pragma once

#include <string>

namespace gridwork {

struct SSContext;

// What the switches ask for beyond the context's own fields.
struct SSStartArgs {
  int lockMode = 1;  // 0 with r or z
  bool noWindow = false;
  bool notLoaded = false;    // c: an empty document under the name
  bool getLinks = false;     // g
  std::string linksNumber;   // g
  bool changeLinks = false;  // s
  std::string changeNumber;  // s
  bool localize = false;     // L
  std::string localizePath;  // L
  std::string exportPath;    // w
  std::string viewName;      // V
  bool runHook = false;      // WP
  bool create = false;       // a path that does not exist yet
};

// The text after leading spaces and '-' characters.
const char* SSArgStripWhite(SSContext* ctx, const char* text);

// The value of the switch at argv[*index] whose letter is at `rest` - 1:
// the rest of the argument when there is any, else the next argument
// (*index then advances). Empty when there is none.
std::string SSGetNextArg(SSContext* ctx, char** argv, int argc, int* index, const char* rest);

// Reads the switches from argument 1 on into the context and `args`. An
// open error of f or v is returned (with the path in *failedPath); 0 else.
int ssReadSwitches(SSContext* ctx, int argc, char** argv, SSStartArgs& args,
                   std::string* failedPath);

}  // namespace gridwork
