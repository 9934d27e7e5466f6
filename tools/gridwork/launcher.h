// The launcher's roads: --dump (a windowless sheet read, recalculated and
// printed), --macro (a macro run in a macro task, on a document's sheet when
// one is given) and a sheet task started with the suite's start-up switches.
#pragma once

#include <cstdint>
#include <string>

namespace launcher {

// Exit statuses: 0, or 1 when the document could not be used.
int Dump(const char* path);
// --print OUT [options] FILE (argv as main has it).
int Print(int argc, char** argv);
int RunSheetTask(int argc, char** argv);
// --client PORTFILE FILE: serves FILE to Java thin clients until interrupted.
int ServeClients(const char* portFile, const char* path);
// --inset [options] WxH OUT.png FILE and --inset-size [source] FILE.
int Inset(int argc, char** argv);
// argv: the macro's name, its arguments and maybe the document; 0, or 1
// when the macro failed (its error printed).
int RunMacro(int argc, char** argv);

// "gridwork: PATH: error N TEXT" on standard error, with the text of the
// suite's message N.
// "gridwork: PATH: error CODE TEXT" on standard error; the text is the
// catalogue's for the code unless one is given.
void PrintError(const std::string& path, int32_t code, const std::string& text = "");

// A cell's address as the dump prints it: "A:B2".
std::string CellAddress(int sheet, int column, int32_t row);

}  // namespace launcher
