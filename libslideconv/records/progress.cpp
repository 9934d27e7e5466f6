// Progress reports (see progress.h). The per mille is bytes counted × 1000 /
// the file's size, in double precision, truncated.
#include "records/progress.h"

#include <string>

#include "graphics/ole_exports.h"
#include "records/ppt_info.h"

namespace slideconv {

int ppt_per_mille() {
  if (ppt->fileSize <= 0) return 0;
  return static_cast<int>(static_cast<double>(ppt->bytesDone) * 1000.0 / ppt->fileSize);
}

void ppt_report_progress(std::uint32_t bytes, const char* text) {
  ppt->bytesDone += bytes;
  ppt->OleReportStatus(static_cast<int>(ppt->bytesDone), ppt_per_mille(), text);
}

void ppt_report_error(const char* text) { ppt->OleReportError(0, text); }

void ppt_log_on_page(const char* text, int page) {
  const std::string line = text + std::to_string(page);
  if (OFEXPORT_OleLogString != nullptr) OFEXPORT_OleLogString(line.c_str());
}

void ppt_report_on_page(const char* text, int page) {
  const std::string line = text + std::to_string(page);
  ppt->OleReportError(0, line.c_str());
}

}  // namespace slideconv
