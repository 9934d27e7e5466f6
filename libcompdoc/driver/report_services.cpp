// Services that report to Java: errors, storage errors, progress, log lines,
// the input's size, the code page and summary lines.
#include <cstdio>
#include <cstdlib>

#include "driver/java_context.h"
#include "driver/ole_services.h"

namespace compdoc::driver {

void OleReportError(int status, const char* text) {
  if (java.err_mid == nullptr) return;
  if (text != nullptr) CallText(java.err_mid, text);
  if (status != 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Error Code: 0x%08x", static_cast<unsigned>(status));
    CallText(java.err_mid, buf);
  }
}

void OleReportStgError(int status, const char* name, const char* extra) {
  if (java.err_mid == nullptr) return;
  if (extra != nullptr) CallText(java.err_mid, extra);
  if (status != 0) {
    char* text = get_oleErrorString(status, name);
    CallText(java.err_mid, text);
    std::free(text);
  }
}

void OleReportStatus(int status, int taskStatus, const char* taskName) {
  if (status != 0) CallInt(java.stat_mid, status);
  if (taskName != nullptr) CallText(java.task_name_mid, taskName);
  if (taskStatus != 0) CallInt(java.task_stat_mid, taskStatus);
}

void OleLogString(const char* text) { CallText(java.log_mid, text); }

void OleReportFileSize(int size) {
  if (size != 0) CallInt(java.size_mid, size);
}

void OleSetCodePage(int codePage) {
  if (codePage != 0) CallInt(java.cp_mid, codePage);
}

void OleAddSummary(char** texts, int codePage) {
  if (texts == nullptr) return;
  for (char** t = texts; *t != nullptr; ++t) {
    if (codePage == 932) {
      std::size_t n = 0;
      while ((*t)[n] != 0) ++n;
      char* utf = static_cast<char*>(std::malloc(3 * n + 3));
      if (utf == nullptr) continue;
      MBsjis2utf(*t, utf);
      CallText(java.sum_mid, utf);
      std::free(utf);
    } else {
      CallText(java.sum_mid, *t);
    }
  }
}

}  // namespace compdoc::driver
