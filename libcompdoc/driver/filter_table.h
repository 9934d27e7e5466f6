// The filter table `libInfo`: which filter library and entry convert a
// document of a given root class id, with a use count per row. Libraries are
// opened by their full path in the driver's install folder (the folder of
// libcompdoc.so itself), never by a bare name through the loader's search
// path, so what runs is what was installed beside the driver.
#pragma once

#include <string>

#include "compdoc/filter_services.h"

namespace compdoc::driver {

struct FilterLibInfo {
  const char* class_id;
  const char* library;
  const char* entry_name;
  void* handle;
  int use_count;
  ofFilterEntry entry;
  long extra;
};

constexpr int kFilterRows = 6;
extern FilterLibInfo libInfo[kFilterRows];

// Returns null, or a malloc error text that the caller reports and frees.
char* wqLoadFilter(const char* classId, ofFilterEntry* entry, long* extra);
void wqUnloadFilter(const char* classId);
int oleValidClassId(const char* classId);
int is_ppt97_filter(const char* classId);

// The folder filters are loaded from; tests point it at their own folder.
std::string FilterDir();
void SetFilterDirForTesting(const std::string& dir);  // "" restores the default

}  // namespace compdoc::driver
