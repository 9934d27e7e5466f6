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

}  // namespace slideconv
