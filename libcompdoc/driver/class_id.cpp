// Reading and guessing the root class id (see class_id.h). The guess takes
// the last matching stream in enumeration order; a failing enumeration step
// is reported and tried again, at most kMaxEnumFailures times, so that a
// damaged directory cannot keep the loop running.
#include "driver/class_id.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/ole_services.h"
#include "storage/wide_path.h"

namespace compdoc::driver {
namespace {

constexpr int kMaxEnumFailures = 16;

}  // namespace

char* get_classid_from_stg_elements(IStorage* storage) {
  IEnumSTATSTG* it = nullptr;
  HRESULT hr = storage->EnumElements(0, nullptr, 0, &it);
  if (hr != S_OK || it == nullptr) {
    OleReportStgError(hr, nullptr, "Could not enum storage elements.");
    return nullptr;
  }
  const char* guess = nullptr;
  int failures = 0;
  for (;;) {
    STATSTG st{};
    std::uint32_t fetched = 0;
    hr = it->Next(1, &st, &fetched);
    if (hr == S_FALSE) break;
    if (hr != S_OK) {
      OleReportStgError(hr, nullptr, "EnumStorageElements error.");
      if (++failures >= kMaxEnumFailures) break;
      continue;
    }
    if (st.type == STGTY_STREAM) {
      std::string name = storage::Utf16ToUtf8(storage::FromWide(st.pwcsName)).value_or("");
      if (name == "PowerPoint Document")
        guess = "64818d10-4f9b-11cf-86ea-00aa00b929e8";
      else if (name == "WordDocument")
        guess = "00020906-0000-0000-c000-000000000046";
      else if (name.find("Book") != std::string::npos || name.find("Workbook") != std::string::npos)
        guess = "00020810-0000-0000-c000-000000000046";
    }
    CoTaskMemFree(st.pwcsName);
  }
  it->Release();
  return guess != nullptr ? strdup(guess) : nullptr;
}

void get_clsid_from_storage(IStorage* storage, char** out) {
  STATSTG st{};
  HRESULT hr = storage->Stat(&st, STATFLAG_DEFAULT);
  if (hr != S_OK) {
    OleReportStgError(hr, nullptr, "MS OLE Error detected...could not stat storage");
    return;
  }
  if (IsEqualGUID(st.clsid, GUID_NULL)) {
    *out = get_classid_from_stg_elements(storage);
  } else {
    char* text = static_cast<char*>(std::malloc(80));
    if (text != nullptr) {
      const CLSID& c = st.clsid;
      std::snprintf(text, 80, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", c.Data1, c.Data2,
                    c.Data3, c.Data4[0], c.Data4[1], c.Data4[2], c.Data4[3], c.Data4[4], c.Data4[5],
                    c.Data4[6], c.Data4[7]);
      *out = text;
    }
  }
  CoTaskMemFree(st.pwcsName);
}

}  // namespace compdoc::driver
