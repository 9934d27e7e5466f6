// The Java native methods of class `oleFilter` and the road of one import:
// input prepared (size to Java, an Apple header stripped into a temporary
// copy), root class id read, filter loaded and run, result mapped to one of
// three texts. One run at a time; the Java context lives from
// loadStatusFuncs to clearStatusFuncs. Byte paths for the file system are the
// UTF-8 form of the 16-bit paths, so every Java path names its own file.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "driver/class_id.h"
#include "driver/filter_table.h"
#include "driver/java_context.h"
#include "driver/java_text.h"
#include "driver/mac_header.h"
#include "driver/ole_services.h"
#include "runtime/glossary.h"
#include "runtime/temp_files.h"
#include "storage/wide_path.h"
#include "summary/summary_reader.h"

namespace compdoc::driver {
namespace {

int SummaryInfoAlreadyRead = 0;

std::string BytePath(const std::u16string& path) {
  return storage::Utf16ToUtf8(path).value_or(std::string());
}

// The file a run opens: the caller's, or a temporary copy of the data fork
// of a file with an Apple header, which goes when the run ends, whatever way.
class ValidOleFile {
 public:
  explicit ValidOleFile(const std::u16string& path) : path_(path) { get_valid_ole_file(); }
  ~ValidOleFile() {
    if (!temp_.empty()) unlink(temp_.c_str());
  }
  ValidOleFile(const ValidOleFile&) = delete;
  ValidOleFile& operator=(const ValidOleFile&) = delete;
  const std::u16string& path() const { return path_; }

 private:
  void get_valid_ole_file() {
    std::string bytes = BytePath(path_);
    struct stat st {};
    long size = 0;
    if (!bytes.empty() && stat(bytes.c_str(), &st) == 0) size = static_cast<long>(st.st_size);
    OleReportFileSize(static_cast<int>(std::min<long>(size, INT_MAX)));

    // Amktemp reserves the name by creating the file (exclusively, 0600);
    // from then on it is this run's to remove.
    std::string tmpl = std::string(AtempDir()) + "/iwmac%%.ole";
    char* temp = Amktemp(tmpl.data());
    if (temp != nullptr) temp_ = temp;
    if (strip_mac_header(bytes.c_str(), temp, size) == 1) path_ = storage::Utf8ToUtf16(temp_);
  }

  std::u16string path_;
  std::string temp_;
};

char* openStorage(const std::u16string& path) {
  IStorage* root = nullptr;
  HRESULT hr = StgOpenStorage(path.c_str(), nullptr, 0x10, nullptr, 0, &root);
  if (hr == STG_E_SHAREVIOLATION)
    hr = StgOpenStorage(path.c_str(), nullptr, 0x20, nullptr, 0, &root);
  if (hr != S_OK) {
    std::string name = BytePath(path).substr(0, 1024);
    OleReportStgError(hr, name.c_str(), "MS OLE Error detected... Invalid OLE FILE");
    return nullptr;
  }
  char* classId = nullptr;
  get_clsid_from_storage(root, &classId);
  std::string line = std::string("Class ID: ") + (classId != nullptr ? classId : "(null)");
  OleLogString(line.c_str());
  root->Release();
  return classId;
}

int RunFilter(JNIEnv* env, jstring input, jstring output) {
  int result = -1;
  OleLogString(XLT("Common Functions loaded"));
  std::optional<std::u16string> in = JavaStringUnits(env, input);
  std::optional<std::u16string> out = JavaStringUnits(env, output);
  if (!in || !out) return result;
  ValidOleFile file(*in);
  const std::u16string& path = file.path();
  char* classId = openStorage(path);
  if (classId != nullptr) {
    ofFilterEntry entry = nullptr;
    long extra = 0;
    if (char* error = wqLoadFilter(classId, &entry, &extra); error != nullptr) {
      OleReportError(0, error);
      std::free(error);
    }
    if (entry != nullptr) {
      if (SummaryInfoAlreadyRead == 0 && is_ppt97_filter(classId))
        summary::readSummaryStrs(path.c_str());
      result = entry(path.c_str(), out->c_str(), func_table);
      wqUnloadFilter(classId);
      delete_caches();
    }
    std::free(classId);
  }
  return result;
}

void RunSummary(JNIEnv* env, jstring input) {
  std::optional<std::u16string> in = JavaStringUnits(env, input);
  if (!in) return;
  ValidOleFile file(*in);
  summary::readSummaryStrs(file.path().c_str());
  SummaryInfoAlreadyRead = 1;
}

// What no step caught ends the run as a failure, with the reason logged.
void ReportEscaped(const char* what) {
  std::string line = std::string("Internal error: ") + what;
  OleLogString(line.c_str());
}

}  // namespace
}  // namespace compdoc::driver

extern "C" __attribute__((visibility("default"))) jstring JNICALL
Java_oleFilter_runFilter(JNIEnv* env, jobject self, jstring input, jstring output) {
  using namespace compdoc::driver;
  int result = -1;
  loadStatusFuncs(env, self);
  try {
    result = RunFilter(env, input, output);
  } catch (const std::exception& e) {
    ReportEscaped(e.what());
    delete_caches();
  }
  clearStatusFuncs();
  const char* text = result == 0   ? "Import completed."
                     : result == 9 ? "Fast save import aborted."
                                   : "Import failed.";
  return env->NewStringUTF(text);
}

extern "C" __attribute__((visibility("default"))) jstring JNICALL
Java_oleFilter_runSummary(JNIEnv* env, jobject self, jstring input) {
  using namespace compdoc::driver;
  loadStatusFuncs(env, self);
  try {
    RunSummary(env, input);
  } catch (const std::exception& e) {
    ReportEscaped(e.what());
  }
  clearStatusFuncs();
  return env->NewStringUTF("");
}
