// Progress to the driver: bytes counted so far, the per mille of the input
// file they make (0 while the file's size is unknown), and a task text.
#pragma once

#include <cstdint>

namespace slideconv {

int ppt_per_mille();
// Counts `bytes` and reports with `text` (which may be null).
void ppt_report_progress(std::uint32_t bytes, const char* text);
// Reports an error text with status 0.
void ppt_report_error(const char* text);
// Reports "%s%d" of a text and a page index with status 0.
void ppt_report_on_page(const char* text, int page);
// The text followed by the page index, to the driver's log: what the import is doing, which is
// no fault of the document.
void ppt_log_on_page(const char* text, int page);

}  // namespace slideconv
