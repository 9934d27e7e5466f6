// Fuzz target over the text imports: the input's first byte chooses the
// delimited mode, the data-file delimiter code and variant; the rest is the
// file, read by each import into a fresh document that is then freed.
#include "files/text_import.h"

#include <cstddef>
#include <cstdint>

#include "files/data_file_import.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "sheet_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridwork;
  if (size == 0) return 0;
  sheetfuzz::SheetFileInput input("text-import-fuzz", data, size);
  if (SSContext* ctx = input.ctx()) {
    const char* path = input.path();
    static const int16_t kDelimiters[] = {0, 1, 8, 127, 300, 44, 32, 9};
    const int choice = data[0];
    ImportDelimited(ctx, path, 1 + (choice & 1), 0, ",;\t", "\"'", choice % 3);
    const int breaks[] = {0, 3, 7, 200};
    ImportColumns(ctx, path, 1, 0, breaks, 4);
    const int16_t saved = SSAsciiDelimiter;
    SSAsciiDelimiter = kDelimiters[(choice >> 2) & 7];
    SSRange range{};
    ReadDataFile(ctx, path, (choice >> 5) % 3, &range);
    SSAsciiDelimiter = saved;
  }
  return 0;
}
