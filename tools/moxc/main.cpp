// moxc: the macro compiler. Compiles one module source into the assembler
// text of its image, or lists the image.
//
//   moxc [-I DIR]... [-d DEPFILE] -o OUT.s SOURCE.mox
//   moxc --list [-I DIR]... SOURCE.mox
//
// Errors go to standard error as "file:line: message"; the exit status is 1.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "compiler.h"
#include "runtime/file_replace.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: moxc [-I DIR]... [-d DEPFILE] -o OUT.s SOURCE.mox\n"
               "       moxc --list [-I DIR]... SOURCE.mox\n"
               "  -I DIR      a folder to look for included files in\n"
               "  -o OUT.s    the assembler text of the module's image\n"
               "  -d DEPFILE  the files read, as a make rule for OUT.s\n"
               "  --list      print the image's parts and every function's code\n");
  return 2;
}

bool WriteFile(const std::string& path, const std::string& text) {
  // A device or pipe (-o /dev/null) is written in place: a rename would
  // replace the device node itself.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
  }
  // A new file made exclusively beside the target and renamed over it: an
  // interrupted build never leaves half a file that looks up to date, and no
  // name planted beside the target is followed.
  const int error = wqrt::ReplaceFile(path.c_str(), text);
  if (error != 0) errno = error;
  return error == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> includes;
  std::string output, depfile, source;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--list") {
      list = true;
    } else if ((a == "-I" || a == "-o" || a == "-d") && i + 1 < argc) {
      (a == "-I" ? includes.emplace_back() : a == "-o" ? output : depfile) = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (source.empty()) {
      source = a;
    } else {
      return Usage();
    }
  }
  if (source.empty() || (!list && output.empty())) return Usage();
  try {
    const moxc::CompiledModule module = moxc::CompileFile(source, includes);
    if (list) {
      std::fputs(moxc::ListModule(module).c_str(), stdout);
      return 0;
    }
    if (!WriteFile(output, moxc::WriteAssembly(module))) {
      std::fprintf(stderr, "moxc: cannot write %s: %s\n", output.c_str(), std::strerror(errno));
      return 1;
    }
    if (!depfile.empty()) {
      std::string rule = output + ":";
      for (const std::string& f : module.files) rule += " " + f;
      if (!WriteFile(depfile, rule + "\n")) {
        std::fprintf(stderr, "moxc: cannot write %s: %s\n", depfile.c_str(), std::strerror(errno));
        return 1;
      }
    }
  } catch (const moxc::CompileError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
