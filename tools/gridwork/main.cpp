// gridwork: the spreadsheet module's front end, a program of the host
// stand-in that runs libgridwork.so as the suite does (loaded at run time,
// reached through its export table and the sheet commands only).
//
//   gridwork --dump FILE   prints every non-empty cell of the computed
//                          document; exit status 0, or 1 with the error
//   gridwork --macro NAME [ARG ...] [FILE]
//                          runs a macro and prints its result
//   gridwork --print OUT [--view NAME | --range TEXT] [--pages A-B] [--scale P] FILE
//                          prints the document to OUT (.pdf, .png or .ps)
//   gridwork --inset [SOURCE] [OPTIONS] WxH OUT.png FILE
//                          draws the sheet as an inset of W x H mils into a PNG
//   gridwork --inset-size [SOURCE] FILE
//                          prints the source's natural size, "W H mils"
//   gridwork --client PORTFILE FILE
//                          serves FILE to Java thin clients (port and token
//                          in PORTFILE) until interrupted
//   gridwork FILE          opens the document in a window (as -f FILE)
//   gridwork SWITCHES      starts a sheet task with the start-up switches
#include <cstdio>
#include <cstring>

#include "launcher.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: gridwork --dump FILE\n"
               "       gridwork --macro NAME [ARG ...] [FILE]\n"
               "       gridwork --print OUT [--view NAME | --range TEXT] [--pages A-B] "
               "[--scale P] FILE\n"
               "       gridwork --inset [SOURCE] [OPTIONS] WxH OUT.png FILE\n"
               "       gridwork --inset-size [SOURCE] FILE\n"
               "       gridwork --client PORTFILE FILE\n"
               "       gridwork FILE\n"
               "       gridwork [SWITCHES] -f FILE\n"
               "  --dump FILE  load FILE, compute every formula and print each non-empty cell\n"
               "               as \"SHEET:CELL: text as shown\"; what the load noted goes to\n"
               "               standard error with its line number\n"
               "  --macro NAME [ARG ...] [FILE]\n"
               "               run the macro NAME in a macro task and print its result (an\n"
               "               error as \"error N: text: argument\", exit status 1); each ARG\n"
               "               is a text, or an array of texts written [a,b,...]; a last\n"
               "               argument that names an existing file is the document, opened\n"
               "               in a sheet task the macro works on (in a window with DISPLAY)\n"
               "  --print OUT  read FILE and print it to OUT: a PDF file (.pdf), one PNG file\n"
               "               a page at 300 dpi (.png; page n after the first as OUT-n.png)\n"
               "               or the PostScript (.ps); the current view and all pages, or\n"
               "               the view NAME, the range TEXT, the pages A to B, at P percent\n"
               "  --inset      read FILE into a windowless sheet and draw it, as another\n"
               "               document shows it, into a W x H mils drawing at the screen's\n"
               "               scale (needs DISPLAY), written to OUT.png; --inset-size prints\n"
               "               the size the sheet reports for the source\n"
               "  FILE         open FILE in a window on the X display (DISPLAY); the program\n"
               "               returns when the window is closed\n"
               "  SWITCHES     a sheet task's start-up switches (-f FILE, -r, -z, -B, -d, ...);\n"
               "               a batch action ends by itself, an open document is shown in\n"
               "               its window until the window is closed or the program is\n"
               "               interrupted\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
    return Usage();
  if (std::strcmp(argv[1], "--dump") == 0) return argc == 3 ? launcher::Dump(argv[2]) : Usage();
  if (std::strcmp(argv[1], "--macro") == 0)
    return argc >= 3 ? launcher::RunMacro(argc - 2, argv + 2) : Usage();
  if (std::strcmp(argv[1], "--print") == 0) return launcher::Print(argc, argv);
  if (std::strcmp(argv[1], "--client") == 0)
    return argc == 4 ? launcher::ServeClients(argv[2], argv[3]) : Usage();
  if (std::strcmp(argv[1], "--inset") == 0 || std::strcmp(argv[1], "--inset-size") == 0)
    return launcher::Inset(argc, argv);
  // A lone argument that is no switch is the document to open.
  if (argc == 2 && argv[1][0] != '-') {
    char open[] = "-f";
    char* args[] = {argv[0], open, argv[1], nullptr};
    return launcher::RunSheetTask(3, args);
  }
  return launcher::RunSheetTask(argc, argv);
}
