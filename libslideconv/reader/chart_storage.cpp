// The embedded chart storages and their workbook streams. See chart_storage.h. Storages and
// streams are opened share-exclusive for reading; element names are compared as single-byte
// texts.
#include "records/chart_storage.h"

#include <cstring>
#include <memory>
#include <string>

#include "reader/ch_record.h"
#include "records/picture_records.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"

namespace slideconv {
namespace {

using compdoc::HRESULT;
using compdoc::IEnumSTATSTG;
using compdoc::IStorage;
using compdoc::IStream;
using compdoc::STATSTG;
using compdoc::WCHAR16;

// Finds the workbook stream of an embedded chart and feeds its records to the chart methods. A
// storage opened by path, or by name inside ppt->storage, is enumerated until a stream is chosen;
// the stream is read whole into memory and walked twice, first for the records that fix the
// chart's type, then for all records in stream order. Both walks dispatch into state held by ppt.
// A 97 object is instead looked up by id and its kept atom processed.
constexpr std::uint32_t kShareExclusive = compdoc::STGM_SHARE_EXCLUSIVE;
constexpr int kNameRoom = 80;
// A chart's workbook is small; a stream that says it is larger than this is damaged.
constexpr std::uint64_t kMaxWorkbook = std::uint64_t{64} << 20;

constexpr const char* kNoStorage97 = "ExOleObjStg: Could not open IStorage. ";
constexpr const char* kNoEnum97 = "ExOleObjStg: Could not enum on IStorage. ";
constexpr const char* kEnumError = "EnumStorageElements error.";
constexpr const char* kNoChartStorage95 = "MS OLE Error detected... Invalid Chart";

// The records the first walk looks for. The range from 0x1017 (Bar) to 0x101C is inclusive and
// stops just before 0x101D, the Axis record.
enum ChartType : int {
  kMarkerFmt = 0x1009,
  kChartFormat = 0x1014,
  kFirstTypeRecord = 0x1017,
  kLastTypeRecord = 0x101C,
  kBegin = 0x1033,
  kOrient = 0x1055,
  kBarOfPie = 0x1067,
};

template <class T>
struct Released {
  void operator()(T* p) const {
    if (p) p->Release();
  }
};
template <class T>
using Ref = std::unique_ptr<T, Released<T>>;

// One element of an enumeration, its name freed with it.
struct Element {
  STATSTG stat{};
  ~Element() { CoTaskMemFree(stat.pwcsName); }
};

// The element's name as a single-byte text, cut to the name buffer.
std::string NameOf(const STATSTG& stat) {
  char name[kNameRoom] = {};
  if (stat.pwcsName == nullptr) return {};
  // The count includes the terminator: a name of 79 units makes 80 and fits, one of 80 makes 81
  // and is cut to 79.
  const int units = ppt->wcslen(stat.pwcsName) + 1;
  if (units <= kNameRoom) {
    ppt->wcstosbs(name, stat.pwcsName, units);
  } else {
    std::u16string cut(stat.pwcsName, kNameRoom - 1);
    ppt->wcstosbs(name, cut.c_str(), kNameRoom);
  }
  name[kNameRoom - 1] = '\0';
  return name;
}

bool IsStream(const STATSTG& stat) { return stat.type == compdoc::STGTY_STREAM; }

// The bytes of a stream opened from a storage by its 16-bit name; empty when it cannot be opened,
// measured or read.
std::string ReadStream(IStorage* storage, const WCHAR16* name) {
  IStream* raw = nullptr;
  if (storage->OpenStream(name, nullptr, kShareExclusive, 0, &raw) != compdoc::S_OK) return {};
  Ref<IStream> stream(raw);
  STATSTG stat{};
  if (stream->Stat(&stat, compdoc::STATFLAG_NONAME) != compdoc::S_OK) return {};
  const std::uint32_t size = static_cast<std::uint32_t>(stat.cbSize);
  if (size > kMaxWorkbook) return {};
  std::string bytes(size, '\0');
  std::uint32_t got = 0;
  if (!bytes.empty() &&
      stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got) != compdoc::S_OK)
    got = 0;
  // After a short read the zero filler must go, since four zero bytes would parse as a record of
  // type 0 with an empty body.
  bytes.resize(got);
  return bytes;
}

void Dispatch(pptChRecord* r) {
  if (r) r->processChartRecord();
}

}  // namespace

// Null means either the end of the data or a record cut short, and the walks stop on both: with 22
// bytes left, a header asking for 20 has only 18. The caller owns the record returned.
pptChRecord* GetNextChRecord(const std::uint8_t* bytes, std::uint32_t available) {
  if (available < kChartHeaderLength) return nullptr;
  auto r = std::make_unique<pptChRecord>(bytes);
  if (r->header->length > available - kChartHeaderLength) return nullptr;
  r->ReadRecordData(bytes + kChartHeaderLength);
  return r.release();
}

int pptGetChartType(const std::uint8_t* buffer, std::uint32_t length) {
  std::uint32_t offset = 0;
  while (offset < length) {
    std::unique_ptr<pptChRecord> r(GetNextChRecord(buffer + offset, length - offset));
    if (!r) break;
    const int t = r->type();
    // Moves at least the 4 header bytes, so a record with an empty body cannot stall the loop;
    // GetNextChRecord has checked that the sum stays within length.
    offset += kChartHeaderLength + r->length;
    if (t == kMarkerFmt || (t >= kFirstTypeRecord && t <= kLastTypeRecord) || t == kOrient ||
        t == kBarOfPie) {
      Dispatch(r.get());
    } else if (t == kChartFormat) {
      Dispatch(r.get());
      std::unique_ptr<pptChRecord> next(GetNextChRecord(buffer + offset, length - offset));
      if (!next) break;
      // The record after the format is consumed here whatever its type; when it is not a Begin,
      // this walk leaves it undispatched.
      offset += kChartHeaderLength + next->length;
      if (next->type() == kBegin) {
        // The type record that opens the format's block is dispatched here and again when the
        // loop reaches it.
        std::unique_ptr<pptChRecord> opened(GetNextChRecord(buffer + offset, length - offset));
        Dispatch(opened.get());
      }
    }
  }
  return 0;
}

void ppt_walk_book_stream(const std::uint8_t* buffer, std::uint32_t length) {
  // Reset once for both walks: the second starts with the type last dispatched by the first, until
  // its own first dispatch replaces it.
  ppt->chartLastType = 0;
  pptGetChartType(buffer, length);
  std::uint32_t offset = 0;
  while (offset < length) {
    std::unique_ptr<pptChRecord> r(GetNextChRecord(buffer + offset, length - offset));
    if (!r) break;
    r->processChartRecord();
    offset += kChartHeaderLength + r->length;
  }
}

int ppt_do_read_book_stream97(const WCHAR16* name, IStorage* storage) {
  const std::string bytes = ReadStream(storage, name);
  if (!bytes.empty())
    ppt_walk_book_stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         static_cast<std::uint32_t>(bytes.size()));
  return 0;
}

int reading::ppt_read_book_stream97(const WCHAR16* path) {
  IStorage* raw = nullptr;
  HRESULT hr = ppt->StgOpenStorage(path, nullptr, kShareExclusive, nullptr, 0, &raw);
  if (hr != compdoc::S_OK || raw == nullptr) {
    ppt->OleReportError(hr, kNoStorage97);
    return 1;
  }
  Ref<IStorage> storage(raw);
  IEnumSTATSTG* rawEnum = nullptr;
  hr = storage->EnumElements(0, nullptr, 0, &rawEnum);
  if (hr != compdoc::S_OK || rawEnum == nullptr) {
    ppt->OleReportError(hr, kNoEnum97);
    return 0;
  }
  Ref<IEnumSTATSTG> elements(rawEnum);
  for (;;) {
    Element e;
    std::uint32_t fetched = 0;
    hr = elements->Next(1, &e.stat, &fetched);
    if (hr == compdoc::S_FALSE || (hr == compdoc::S_OK && fetched == 0)) break;
    if (hr != compdoc::S_OK) {
      ppt->OleReportError(hr, kEnumError);
      break;
    }
    if (!IsStream(e.stat)) continue;
    const std::string name = NameOf(e.stat);
    // These names must match whole, and they end the search: a workbook enumerated after one of
    // them is not read.
    if (name == "PowerPoint Document" || name == "WordDocument") break;
    if (name.find("Workbook") != std::string::npos) {
      ppt_do_read_book_stream97(e.stat.pwcsName, storage.get());
      break;
    }
  }
  return 0;
}

// Leaves the enumerator just past the first stream whose name contains CompObj, the position
// ppt_read_book_stream depends on. That stream need only be non-empty; its content is not looked
// at.
int ppt_match_program_id(IEnumSTATSTG* elements, IStorage* storage) {
  for (;;) {
    Element e;
    std::uint32_t fetched = 0;
    if (elements->Next(1, &e.stat, &fetched) != compdoc::S_OK || fetched == 0) return 0;
    if (!IsStream(e.stat) || NameOf(e.stat).find("CompObj") == std::string::npos) continue;
    return ReadStream(storage, e.stat.pwcsName).empty() ? 0 : 1;
  }
}

// Takes exactly one element, the one after the CompObj stream, without checking its name; a
// storage in that place is passed over and no later element tried.
int ppt_read_book_stream(IEnumSTATSTG* elements, IStorage* storage) {
  Element e;
  std::uint32_t fetched = 0;
  if (elements->Next(1, &e.stat, &fetched) != compdoc::S_OK || fetched == 0) return 0;
  if (IsStream(e.stat)) ppt_do_read_book_stream97(e.stat.pwcsName, storage);
  return 0;
}

int reading::ppt_handle_chart_object(GEstate*, CvtFileRec*, const char* storageName, const char*) {
  if (storageName == nullptr || ppt->storage == nullptr) return 1;
  const int n = static_cast<int>(std::strlen(storageName));
  std::u16string name(static_cast<std::size_t>(n) + 1, u'\0');
  ppt->sbstowcs(name.data(), storageName, n);
  name[static_cast<std::size_t>(n)] = u'\0';
  IStorage* raw = nullptr;
  const HRESULT hr =
      ppt->storage->OpenStorage(name.c_str(), nullptr, kShareExclusive, nullptr, 0, &raw);
  if (hr != compdoc::S_OK || raw == nullptr) {
    ppt->OleReportError(hr, kNoChartStorage95);
    return 1;
  }
  Ref<IStorage> storage(raw);
  IEnumSTATSTG* rawEnum = nullptr;
  if (storage->EnumElements(0, nullptr, 0, &rawEnum) != compdoc::S_OK || rawEnum == nullptr)
    return 1;
  Ref<IEnumSTATSTG> elements(rawEnum);
  const int isChart = ppt_match_program_id(elements.get(), storage.get());
  if (isChart) ppt_read_book_stream(elements.get(), storage.get());
  // The CompObj stream alone decides the result, so a chart whose workbook cannot be read still
  // gives 0.
  return isChart ? 0 : 1;
}

// The two lists are paired by position: with object ids 5, 8 and 9, a request for 8 takes slot 1
// of objStorages. A repeated id resolves to its first entry, and an unknown one returns 0 with
// nothing done.
int reading::ppt_handle_chart97(GEstate*, CvtFileRec*, int objectId) {
  int position = -1;
  for (int i = 0; i < ppt->oleObjects.number_of_elements(); ++i)
    if (static_cast<pptOleObj*>(ppt->oleObjects.element(i))->objectId == objectId) {
      position = i;
      break;
    }
  if (position < 0 || position >= ppt->objStorages.number_of_elements()) return 0;
  // The slot keeps its place, empty, so that the pairing by position holds for later objects.
  std::unique_ptr<pptAtom> atom(static_cast<pptAtom*>(ppt->objStorages.replace(position, nullptr)));
  // Null when an earlier request for the same object emptied the slot, so its atom is processed
  // once.
  if (atom) atom->processAtom();
  return 0;
}

}  // namespace slideconv
