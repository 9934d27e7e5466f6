// A stand-in filter library for the driver's tests. Its entry checks the
// service table (21 names in order, then the null pair), opens the input
// again through the table's StgOpenStorage, uses a few services so the tests
// see them reach Java, and returns the number that ends the output file's
// name before its extension ("out-9.gr" gives 9; none gives 0). Built without
// FAKE_FILTER_ENTRY it exports no entry at all.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compdoc/filter_services.h"

using namespace compdoc;

namespace {

[[maybe_unused]] const char* const kNames[kFilterServiceCount] = {"OleReportError",
                                                                  "OleReportStatus",
                                                                  "OleLogString",
                                                                  "OleGetUnknownFont",
                                                                  "OleGetUnknownObject",
                                                                  "OleGetUnknownFormula",
                                                                  "OleGetUnknownLink",
                                                                  "OleGetSystemDir",
                                                                  "OleGetUserDir",
                                                                  "OleGetWqLangDir",
                                                                  "OleGetDisplayName",
                                                                  "OleGetWqLang",
                                                                  "OleGetNumSlides",
                                                                  "OleGetFSBehavior",
                                                                  "OleReportStgError",
                                                                  "StgOpenStorage",
                                                                  "sbstowcs",
                                                                  "wcstosbs",
                                                                  "wcslen",
                                                                  "wcscpy",
                                                                  "MultiByteToWideChar"};

template <class F>
[[maybe_unused]] F Service(ofShlibFuncInfo* t, int i) {
  return reinterpret_cast<F>(t[i].func);
}

}  // namespace

#ifdef FAKE_FILTER_ENTRY
namespace {

int ResultFromName(const std::string& out) {
  std::size_t dot = out.rfind('.');
  std::size_t end = dot == std::string::npos ? out.size() : dot;
  std::size_t begin = end;
  while (begin > 0 && out[begin - 1] >= '0' && out[begin - 1] <= '9') --begin;
  return begin == end ? 0 : std::atoi(out.substr(begin, end - begin).c_str());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int wqppt_main(const WCHAR16* input,
                                                                 const WCHAR16* output,
                                                                 ofShlibFuncInfo* t) {
  auto log = Service<OleLogStringFn>(t, 2);
  bool ordered = t[kFilterServiceCount].name == nullptr && t[kFilterServiceCount].func == nullptr;
  for (int i = 0; i < kFilterServiceCount && ordered; ++i)
    ordered =
        t[i].name != nullptr && std::strcmp(t[i].name, kNames[i]) == 0 && t[i].func != nullptr;
  log(ordered ? "fake: 21 services in order" : "fake: service table out of order");
  if (!ordered) return 1;

  auto wlen = Service<wcslenFn>(t, 18);
  auto tobytes = Service<wcstosbsFn>(t, 17);
  std::string out(static_cast<std::size_t>(wlen(output)), '\0');
  tobytes(out.data(), output, static_cast<int>(out.size()));

  IStorage* root = nullptr;
  HRESULT hr = Service<StgOpenStorageFn>(t, 15)(input, nullptr, 0x10, nullptr, 0, &root);
  if (hr != S_OK) {
    Service<OleReportStgErrorFn>(t, 14)(hr, out.c_str(), "fake: cannot open the input");
    return 1;
  }
  IEnumSTATSTG* it = nullptr;
  int count = 0;
  if (root->EnumElements(0, nullptr, 0, &it) == S_OK) {
    STATSTG st;
    while (it->Next(1, &st, nullptr) == S_OK) {
      CoTaskMemFree(st.pwcsName);
      ++count;
    }
    it->Release();
  }
  root->Release();
  char line[64];
  std::snprintf(line, sizeof line, "fake: %d elements", count);
  log(line);

  Service<OleReportStatusFn>(t, 1)(100, 500, "Halfway");
  char* dir = nullptr;
  Service<OleGetTextFn>(t, 7)(&dir);
  std::string dir_line = std::string("fake: system dir ") + (dir != nullptr ? dir : "(none)");
  log(dir_line.c_str());
  std::free(dir);
  log("fake: please throw");  // the test's Java side throws here; the run goes on
  log("fake: after the throw");
  return ResultFromName(out);
}
#endif
