// The filter table and the loading of filter libraries (see filter_table.h).
#include "driver/filter_table.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/dynamic_loader.h"

namespace compdoc::driver {
namespace {

constexpr char kPpt97[] = "64818d10-4f9b-11cf-86ea-00aa00b929e8";

std::string& TestDir() {
  static std::string dir;
  return dir;
}

FilterLibInfo* Row(const char* classId) {
  if (classId == nullptr) return nullptr;
  for (FilterLibInfo& row : libInfo)
    if (std::strcmp(row.class_id, classId) == 0) return &row;
  return nullptr;
}

// The error texts are formatted into 256 bytes; a longer loader text is cut.
__attribute__((format(printf, 1, 2))) char* ErrorText(const char* format, ...) {
  char* text = static_cast<char*>(std::malloc(256));
  if (text == nullptr) return nullptr;
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, 256, format, args);
  va_end(args);
  return text;
}

}  // namespace

FilterLibInfo libInfo[kFilterRows] = {
    {"00020900-0000-0000-c000-000000000046", "libwordconv.so", "wqmsw_main", nullptr, 0, nullptr,
     0},
    {"00020906-0000-0000-c000-000000000046", "libwordconv.so", "wqmsw_main", nullptr, 0, nullptr,
     0},
    {"ea7bae70-fb3b-11cd-a903-00aa00510ea3", "libslideconv.so", "wqppt_main", nullptr, 0, nullptr,
     0},
    {"00020810-0000-0000-c000-000000000046", "libsheetconv.so", "wqxls_main", nullptr, 0, nullptr,
     0},
    {"00020820-0000-0000-c000-000000000046", "libsheetconv.so", "wqxls_main", nullptr, 0, nullptr,
     0},
    {kPpt97, "libslideconv.so", "wqppt_main", nullptr, 0, nullptr, 0},
};

std::string FilterDir() {
  if (!TestDir().empty()) return TestDir();
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&FilterDir), &info) == 0 || info.dli_fname == nullptr)
    return ".";
  std::string self = info.dli_fname;
  std::size_t slash = self.rfind('/');
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

void SetFilterDirForTesting(const std::string& dir) { TestDir() = dir; }

char* wqLoadFilter(const char* classId, ofFilterEntry* entry, long* extra) {
  *entry = nullptr;
  FilterLibInfo* row = Row(classId);
  if (row == nullptr) {
    char* text = static_cast<char*>(std::calloc(80, 1));
    if (text != nullptr) std::strcpy(text, "Unsupported OLE Document type.");
    return text;
  }
  if (row->use_count < 1) {
    std::string path = FilterDir() + "/" + row->library;
    row->handle = Adlopen(path.c_str(), 5);
    if (row->handle == nullptr) return ErrorText("Could not load %s, %s", row->library, Adlerror());
    row->entry = reinterpret_cast<ofFilterEntry>(Adlsym(row->handle, row->entry_name));
    if (row->entry == nullptr)
      return ErrorText("Could not get function %s in %s, %s", row->entry_name, row->library,
                       Adlerror());
  }
  row->use_count += 1;
  *entry = row->entry;
  if (extra != nullptr) *extra = row->extra;
  return nullptr;
}

void wqUnloadFilter(const char* classId) {
  FilterLibInfo* row = Row(classId);
  if (row == nullptr) return;
  if (row->use_count < 1) {
    row->use_count = 0;
    row->handle = nullptr;
    return;
  }
  row->use_count -= 1;
  if (row->use_count == 0 && row->handle != nullptr) Adlclose(row->handle);
}

int oleValidClassId(const char* classId) { return Row(classId) != nullptr ? 1 : 0; }

int is_ppt97_filter(const char* classId) {
  return classId != nullptr && std::strcmp(classId, kPpt97) == 0 ? 1 : 0;
}

}  // namespace compdoc::driver
