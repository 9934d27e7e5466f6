// The walk of a 97 style atom's runs.
#include "records/style_runs.h"

#include <algorithm>
#include <climits>

#include "records/ppt_iobuf.h"

namespace slideconv {
namespace {

std::uint32_t Remaining(const ppt_iobuf& r) { return r.length() - r.index(); }

// A sum of two file values, held inside int.
std::int32_t Held(std::int64_t value) {
  // Clamping before the cast keeps an overflowing sum at the limit: INT32_MAX + 10 stays INT32_MAX
  // instead of turning negative.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// No run count is stored: paragraph runs end once their lengths reach textLength, and character
// runs follow at once, so a wrong textLength misplaces both.
void ppt_read_style_runs(ppt_iobuf* r, int textLength, std::vector<pptTextRun>* paraRuns,
                         std::vector<pptTextRun>* charRuns) {
  // Totals are wide: counts come from the file and may be huge or negative.
  std::int64_t total = 0;
  std::int32_t start = 0;
  // Six bytes are the length and the indent level. A zero length adds nothing to total, but its
  // bytes are used up, so the loop still ends.
  while (total < textLength && Remaining(*r) >= 6) {
    pptTextRun run{};
    run.length = r->read_sint4();
    total += run.length;
    // Only the stored first run is shortened, after total took the full length: lengths 5 and 7
    // give runs of 4 and 7 at 0 and 4.
    if (paraRuns->empty()) run.length = Held(std::int64_t{run.length} - 1);
    run.indentLevel = r->read_sint2();
    if (Remaining(*r) < 4) break;
    readParaFormatAtom(r, &run.para);
    if (r->overrun()) break;
    run.start = start;
    start = Held(std::int64_t{start} + run.length);
    paraRuns->push_back(run);
  }
  total = 0;
  start = 0;
  // Character runs cover the same text from 0 again, unshortened: 5 and 7 start at 0 and 5.
  while (total < textLength && Remaining(*r) >= 4) {
    pptTextRun run{};
    run.length = r->read_sint4();
    total += run.length;
    if (Remaining(*r) < 4) break;
    readCharFormatAtom(r, &run.chars);
    if (r->overrun()) break;
    run.start = start;
    start = Held(std::int64_t{start} + run.length);
    charRuns->push_back(run);
  }
}

void ppt_read_style_runs95(ppt_iobuf* r, int textLength, bool paragraphs,
                           std::vector<pptTextRun95>* runs) {
  constexpr std::uint32_t kRunHeader = 16;
  std::int64_t total = 0;
  while (total < textLength && Remaining(*r) >= 4) {
    pptTextRun95 run{};
    run.length = r->read_sint4();
    // The run needs its 16 header bytes, skipped below, and at least 4 more for the format.
    if (Remaining(*r) < kRunHeader + 4) break;
    r->init_reader(r->mode(), r->index() + kRunHeader);
    if (paragraphs)
      readParaFormatAtom95(r, &run.para);
    else
      readCharFormatAtom95(r, &run.chars);
    if (r->overrun()) break;
    run.start = Held(total);
    total += run.length;
    runs->push_back(run);
  }
}

}  // namespace slideconv
