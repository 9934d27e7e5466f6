// SHELL_COMMAND@ and MAIL_SHELL_COMMAND@: a command line run as a program
// with its arguments, never through a shell. The line is split at blanks;
// a part in double or single quotes stays one argument (without its
// quotes). A line holding a shell metacharacter is refused whole, so that
// text from a message or a server can never chain or redirect commands.
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/child_programs.h"
#include "../internal/host_builtins.h"
#include "host/interpreter.h"
#include "shell_words.h"

namespace host::mail {

bool SplitCommandLine(const std::string& line, std::vector<std::string>* words) {
  words->clear();
  if (line.find_first_of(";|&$`<>(){}*?![]~^\\\n\r#") != std::string::npos) return false;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        word.push_back(c);
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words->push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (quote) return false;  // an open quote: the line is damaged
  if (inWord) words->push_back(word);
  return !words->empty();
}

namespace {

using host::interp::TextArg;

// The program's exit status; a refused line raises.
MoxData ShellCommand(int32_t n, const MoxData* a) {
  const std::string line = TextArg(n, a, 0);
  std::vector<std::string> words;
  if (!SplitCommandLine(line, &words))
    MoxStrAbort(4135, "The command cannot be run: it holds shell metacharacters or no program",
                line.c_str());
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  const int status = host::RunChildProgram(argv[0], argv.data(), -1);
  if (status < 0) MoxStrAbort(4135, "The program cannot be started", words[0].c_str());
  return WqMakeIntData(status);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"SHELL_COMMAND@", &ShellCommand},
    {"MAIL_SHELL_COMMAND@", &ShellCommand},
};

}  // namespace

std::span<const host::interp::HostBuiltin> ShellCommandBuiltins() { return kBuiltins; }

}  // namespace host::mail
