// The style runs of a 97 text: paragraph runs, then character runs, each covering a number of
// the text's characters. The run count is not stored; each list ends when its counts reach the
// text's length or the atom's data ends.
#pragma once

#include <cstdint>
#include <vector>

#include "records/text_records.h"

namespace slideconv {

class ppt_iobuf;

struct pptTextRun {
  std::int32_t start;
  std::int32_t length;
  std::int16_t indentLevel;  // paragraph runs
  PSR_ParaFormatAtom para;   // paragraph runs
  PSR_CharFormatAtom chars;  // character runs
};

// Reads both lists over a text of `textLength` characters. The first paragraph run is one
// character shorter than its count says (the runs cover one character past the text). A run
// whose format would run past the atom is dropped and ends its list.
void ppt_read_style_runs(ppt_iobuf* reader, int textLength, std::vector<pptTextRun>* paraRuns,
                         std::vector<pptTextRun>* charRuns);

// A run of a 95 text shape: a character run (array element instance 47) or a paragraph run (48).
struct pptTextRun95 {
  std::int32_t start;
  std::int32_t length;
  PSR_ParaFormatAtom95 para;
  PSR_CharFormatAtom95 chars;
};

// Reads the runs of one array element over a text of `textLength` characters: each a length, a
// 16-byte header and a format. The list ends at the text's length or where the data ends.
void ppt_read_style_runs95(ppt_iobuf* reader, int textLength, bool paragraphs,
                           std::vector<pptTextRun95>* runs);

}  // namespace slideconv
