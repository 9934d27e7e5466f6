// The road from a path to the summary lines in Java (see summary_reader.h).
// The list of lines grows as lines are made, so a set is read once however
// many properties it holds.
#include "summary/summary_reader.h"

#include <cstdlib>

#include "compdoc/property_sets.h"
#include "driver/class_id.h"
#include "driver/filter_table.h"
#include "driver/ole_services.h"
#include "storage/wide_path.h"
#include "summary/summary_names.h"
#include "summary/summary_values.h"

namespace compdoc::summary {
namespace {

constexpr HRESULT kUnsupportedClass = 0x20000002;
constexpr int kOleFailureLine = 236;

// A missing user-defined set is normal, since it is asked for without having been listed. The
// second test looks at the low 16 bits alone, whatever the upper half of the status holds.
bool Ignorable(HRESULT hr, bool userDefined) {
  return (userDefined && hr == STG_E_FILENOTFOUND) || (hr & 0xFFFF) == 0x0459;
}

// The driver's text is owned here and must be freed; a null text becomes an empty string.
std::string ErrorText(HRESULT hr, const std::string& name) {
  char* text = driver::get_oleErrorString(hr, name.c_str());
  std::string s = text != nullptr ? text : "";
  std::free(text);
  return s;
}

// A set without a usable code page yields 0 and is no failure. The cast undoes the sign of VT_I2:
// 65001 is stored as -535 and comes back as 65001. Each set read to its end writes `codePage`, so
// the last one decides.
HRESULT ReadCodePage(IPropertyStorage* set, int* codePage) {
  PROPSPEC spec{};
  spec.ulKind = PRSPEC_PROPID;
  spec.propid = PID_CODEPAGE;
  PROPVARIANT v{};
  HRESULT hr = set->ReadMultiple(1, &spec, &v);
  *codePage = hr == S_OK && v.vt == VT_I2 ? static_cast<std::uint16_t>(v.iVal) : 0;
  PropVariantClear(&v);
  return S_OK;
}

// One property set: a line for each property that has a label.
HRESULT ReadPropertySet(IPropertySetStorage* sets, const FMTID& fmtid,
                        std::vector<std::string>* lines, int* codePage) {
  IPropertyStorage* set = nullptr;
  if (HRESULT hr = sets->Open(fmtid, STGM_SHARE_EXCLUSIVE, &set); hr != S_OK) return hr;
  IEnumSTATPROPSTG* it = nullptr;
  HRESULT hr = set->Enum(&it);
  if (hr != S_OK) {
    driver::OleReportError(hr, "Could not enum Property Storage.");
    set->Release();
    return hr;
  }
  for (;;) {
    STATPROPSTG p{};
    hr = it->Next(1, &p, nullptr);
    // The normal end of the list. ReadCodePage returns S_OK, which replaces S_FALSE as the result
    // of the whole set.
    if (hr == S_FALSE) {
      hr = ReadCodePage(set, codePage);
      break;
    }
    if (hr != S_OK) break;
    PROPSPEC spec{};
    if (p.lpwstrName != nullptr) {
      spec.ulKind = PRSPEC_LPWSTR;
      spec.lpwstr = p.lpwstrName;
    } else {
      spec.ulKind = PRSPEC_PROPID;
      spec.propid = p.propid;
    }
    PROPVARIANT v{};
    hr = set->ReadMultiple(1, &spec, &v);
    // S_FALSE means that no value was found; the property still gets its line, made from an empty
    // value.
    if (hr != S_OK && hr != S_FALSE) {
      driver::OleReportError(hr, "Could not read Property Storage.");
      // The break skips the release at the end of the loop body, so the name is freed here as
      // well.
      CoTaskMemFree(p.lpwstrName);
      break;
    }
    std::string label;
    if (LabelOf(fmtid, p, &label)) lines->push_back(FormatValue(v, label));
    PropVariantClear(&v);
    CoTaskMemFree(p.lpwstrName);
  }
  // The names that Enum lists point into the set's dictionary, so the enumerator is released
  // before the set.
  it->Release();
  set->Release();
  return hr;
}

}  // namespace

// Appends the lines of the listed sets in stream order. After a failure `lines` may hold those
// already made; readSummaryStrs replaces them with its message.
HRESULT wqReadDocPropertySets(IStorage* storage, std::vector<std::string>* lines, int* codePage) {
  lines->clear();
  init_summary_names();
  IPropertySetStorage* sets = nullptr;
  HRESULT hr = storage->QueryInterface(IID_IPropertySetStorage, reinterpret_cast<void**>(&sets));
  if (hr != S_OK) {
    driver::OleReportError(hr, "Could not get Property Set Storage interface.");
    return hr;
  }
  IEnumSTATPROPSETSTG* it = nullptr;
  hr = sets->Enum(&it);
  if (hr != S_OK) {
    driver::OleReportError(hr, "Could not enum Property Set Storage.");
    sets->Release();
    return hr;
  }
  while (hr == S_OK) {
    STATPROPSETSTG st{};
    hr = it->Next(1, &st, nullptr);
    if (hr == S_FALSE) {
      hr = S_OK;
      break;
    }
    if (hr != S_OK) {
      char text[64];
      std::snprintf(text, sizeof text, "OLE failure at line %d", kOleFailureLine);
      driver::OleReportError(hr, text);
      break;
    }
    hr = ReadPropertySet(sets, st.fmtid, lines, codePage);
    if (Ignorable(hr, false)) hr = S_OK;
    // The enumeration gives one entry per stream, so the user-defined section of the document
    // stream is never listed and has to be opened by its own id.
    if (hr == S_OK && IsEqualGUID(st.fmtid, FMTID_DocSummaryInformation)) {
      hr = ReadPropertySet(sets, FMTID_UserDefinedProperties, lines, codePage);
      if (Ignorable(hr, true)) hr = S_OK;
    }
  }
  it->Release();
  sets->Release();
  return hr;
}

void readSummaryStrs(const WCHAR16* path) {
  int codePage = 0;
  std::vector<std::string> lines;
  // Used in messages only; the file is opened by the 16-bit path, so a path that does not convert
  // just leaves the name empty.
  const std::string name = storage::Utf16ToUtf8(storage::FromWide(path)).value_or("");
  IStorage* root = nullptr;
  HRESULT hr = StgOpenStorage(path, nullptr, 0x10, nullptr, 0, &root);
  // The first try asks for exclusive use, which any other reader holding its claim defeats. 0x20
  // denies only writing, so it succeeds beside such a reader unless that one denies reading.
  if (hr == STG_E_SHAREVIOLATION) hr = StgOpenStorage(path, nullptr, 0x20, nullptr, 0, &root);
  if (hr != S_OK) {
    driver::OleReportStgError(hr, name.c_str(), "MS OLE Error detected: ");
    lines = {"MS OLE Error detected: " + ErrorText(hr, name)};
  } else {
    char* classId = nullptr;
    driver::get_clsid_from_storage(root, &classId);
    hr = driver::oleValidClassId(classId) ? wqReadDocPropertySets(root, &lines, &codePage)
                                          : kUnsupportedClass;
    std::free(classId);
    // A document that was read without error but gave no lines also ends here, with the "Unable to
    // read" text.
    if (hr != S_OK || lines.empty()) {
      if (hr == kUnsupportedClass)
        lines = {"Unsupported OLE document.", "", ""};
      else
        lines = {"Unable to read summary information for " + name + ".", ErrorText(hr, name),
                 "You may proceed with the import."};
      driver::OleReportStgError(hr, name.c_str(), lines[0].c_str());
    }
    root->Release();
  }
  driver::OleSetCodePage(codePage);
  std::vector<char*> texts;
  // The pointers lead into the strings of `lines`, which must not change until OleAddSummary has
  // returned. The null added after the loop marks the end of the array.
  for (std::string& l : lines) texts.push_back(l.data());
  texts.push_back(nullptr);
  driver::OleAddSummary(texts.data(), codePage);
}

}  // namespace compdoc::summary
