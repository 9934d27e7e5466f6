// slideconv INPUT OUTPUT: imports a compound document through the driver in a
// real JVM, running the project's oleFilter class, and prints what the driver
// reported and the result. The suite's system directory is the build's
// install folder (which holds the font metrics); the display is the
// environment's (DISPLAY, which the class reads).
// The JVM is started with an argument vector (the paths are arguments of
// their own, never seen by a shell); the exit status is the JVM's: 0 when the
// import completed. JNI checking is left to the tests.
// In the sanitizer build the driver and the filter are instrumented but the
// JVM is not: the JVM is given the sanitizer runtime to preload, and leak
// checking (which cannot follow a JVM's threads and signals) and the
// sanitizer's own SIGSEGV handling (the JVM uses SIGSEGV itself) are off.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The environment the JVM starts with.
std::vector<std::string> JvmEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
#ifdef SLIDECONV_SANITIZER_RUNTIME
  auto set = [&env](const std::string& name, const std::string& value) {
    for (std::string& e : env)
      if (e.compare(0, name.size() + 1, name + "=") == 0) {
        e = name + "=" + value;
        return;
      }
    env.push_back(name + "=" + value);
  };
  const char* preload = std::getenv("LD_PRELOAD");
  set("LD_PRELOAD",
      std::string(SLIDECONV_SANITIZER_RUNTIME) +
          (preload != nullptr && preload[0] != '\0' ? std::string(":") + preload : ""));
  const char* options = std::getenv("ASAN_OPTIONS");
  set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") +
                          ":detect_leaks=0:handle_segv=0:allow_user_segv_handler=1");
#endif
  return env;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: slideconv INPUT OUTPUT\n");
    return 2;
  }
  const std::string library = std::string("-Dcompdoc.library=") + SLIDECONV_COMPDOC_LIBRARY;
  const std::string system = std::string("-Dcompdoc.system_dir=") + SLIDECONV_DATA_DIR;
  std::vector<const char*> args = {SLIDECONV_JAVA,  "-Xshare:auto", "-XX:TieredStopAtLevel=1",
                                   library.c_str(), system.c_str(), "-cp",
                                   SLIDECONV_JAR,   "oleFilter",    argv[1],
                                   argv[2],         nullptr};
  const std::vector<std::string> env = JvmEnvironment();
  std::vector<const char*> envp;
  for (const std::string& e : env) envp.push_back(e.c_str());
  envp.push_back(nullptr);
  execve(SLIDECONV_JAVA, const_cast<char* const*>(args.data()),
         const_cast<char* const*>(envp.data()));
  std::perror("slideconv: cannot start the JVM");
  return 127;
}
