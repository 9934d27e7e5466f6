// While a file is read, the document carries the file's revision, so the
// compiler can treat names of old files; after the read it is current again.
#include <string>

#include "dump_fixture.h"
#include "files/dump_file.h"
#include "formula/compiler/tokenizer.h"
#include "model/doc_globals.h"

namespace gridwork::testing {
namespace {

double gSeenRevision = 0;

int32_t RecordingLookup(SSContext* ctx, const char* /*name*/) {
  gSeenRevision = ctx->docGlobals->revision;
  return 0;  // undefined: the cell is refused, which is fine here
}

TEST_F(DumpTest, CompilerSeesTheFileRevisionWhileReading) {
  SSCompilerNameHooks saved = ssCompilerNameHooks();
  ssCompilerNameHooks().lookup = &RecordingLookup;
  gSeenRevision = 0;
  Load(
      "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
      "Spreadsheet Dump Rev 3.1 Line Length 80\n"
      "(DN||) A!A1; 0  =Totals\n"
      "*END SPREADSHEETS\n");
  ssCompilerNameHooks() = saved;
  EXPECT_DOUBLE_EQ(gSeenRevision, 3.1);
  EXPECT_DOUBLE_EQ(g()->revision, ssCurrentRevision());
}

}  // namespace
}  // namespace gridwork::testing
