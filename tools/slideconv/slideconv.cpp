// slideconv INPUT OUTPUT: imports a compound document through the driver in a
// real JVM, running the project's oleFilter class, and prints what the driver
// reported and the result. The suite's system directory is the build's
// install folder (which holds the font metrics); the display is the
// environment's (DISPLAY, which the class reads).
// The JVM is started with an argument vector (the paths are arguments of
// their own, never seen by a shell); the exit status is the JVM's: 0 when the
// import completed. JNI checking is left to the tests.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: slideconv INPUT OUTPUT\n");
    return 2;
  }
  const std::string library = std::string("-Dcompdoc.library=") + SLIDECONV_COMPDOC_LIBRARY;
  const std::string system = std::string("-Dcompdoc.system_dir=") + SLIDECONV_DATA_DIR;
  std::vector<const char*> args = {SLIDECONV_JAVA, "-Xshare:auto", "-XX:TieredStopAtLevel=1",
                                   library.c_str(), system.c_str(), "-cp", SLIDECONV_JAR,
                                   "oleFilter", argv[1], argv[2], nullptr};
  execv(SLIDECONV_JAVA, const_cast<char* const*>(args.data()));
  std::perror("slideconv: cannot start the JVM");
  return 127;
}
