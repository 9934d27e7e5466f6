// The property-set interfaces over a storage (see compdoc/property_sets.h):
// IPropertySetStorage finds the property-set streams of a storage by name
// ("\005" first), IPropertyStorage holds one section of one stream, read and
// checked whole when it is opened, and decodes a value when it is read.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "storage/compound_file.h"
#include "storage/property_set_format.h"
#include "storage/wide_path.h"

namespace compdoc::storage {
namespace {

using propset::Bytes;

constexpr char16_t kSetMark = 0x0005;
const std::u16string kSummaryStream =
    u"\x0005"
    u"SummaryInformation";
// The literal is split because a hex escape takes in every hex digit that follows it: in one
// piece, "\x0005D" would be the single unit 0x5D and the name would lose its "D".
const std::u16string kDocSummaryStream =
    u"\x0005"
    u"DocumentSummaryInformation";
// 67,108,864 bytes; the limit fits 32 bits, so the size casts in ReadStream lose nothing.
constexpr std::uint32_t kMaxSetStream = 64u << 20;  // far above any real summary

// Ids that Enum leaves out: 0, 1 and the upper half of the range. ReadMultiple does not apply this
// test, so the code page can still be read by asking for property 1.
bool IsSpecial(PROPID id) {
  return id == PID_DICTIONARY || id == PID_CODEPAGE || id >= 0x80000000u;
}

// Compares a counted string with a zero-ended one, folding ASCII letters only. The zero test comes
// first in the loop so that `b` is not read past its end.
bool SameName(const std::u16string& a, const WCHAR16* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    if (b[i] == 0 || fold(a[i]) != fold(b[i])) return false;
  }
  // `a` is used up here, so the names match only if `b` ends too: "Ab" against "Abc" stops at the
  // "c" and fails.
  return b[i] == 0;
}

// Makes a copy that owns its name. The assignment alone would leave both records with one pointer,
// and ReleasePropStat would then free memory that belongs to the dictionary.
HRESULT CopyPropStat(const STATPROPSTG& from, STATPROPSTG* to) {
  *to = from;
  if (from.lpwstrName == nullptr) return S_OK;
  to->lpwstrName = MallocWide(FromWide(from.lpwstrName));
  return to->lpwstrName != nullptr ? S_OK : STG_E_INSUFFICIENTMEMORY;
}

void ReleasePropStat(STATPROPSTG* st) { CoTaskMemFree(st->lpwstrName); }

HRESULT CopySetStat(const STATPROPSETSTG& from, STATPROPSETSTG* to) {
  *to = from;
  return S_OK;
}

void ReleaseSetStat(STATPROPSETSTG*) {}

class PropertyStorage final : public RefCounted<IPropertyStorage, &IID_IPropertyStorage> {
 public:
  PropertyStorage(std::shared_ptr<const Bytes> bytes, const propset::SetStream& set,
                  propset::Section section)
      : bytes_(std::move(bytes)),
        clsid_(set.clsid),
        os_(set.osVersion),
        section_(std::move(section)) {}

  // Fills one value for each spec. A property that is not found is no error: its value stays all
  // zero, which is VT_EMPTY. With two specs of which one exists the result is S_OK, so a caller
  // must look at `vt`; when none is found, or `count` is 0, it is S_FALSE.
  HRESULT ReadMultiple(std::uint32_t count, const PROPSPEC* specs, PROPVARIANT* values) override {
    if (count > 0 && (specs == nullptr || values == nullptr)) return STG_E_INVALIDPOINTER;
    return Guarded([&] {
      bool any = false;
      for (std::uint32_t i = 0; i < count; ++i) {
        std::memset(&values[i], 0, sizeof values[i]);
        const propset::Section::Entry* e = Resolve(specs[i]);
        if (e == nullptr) continue;
        if (HRESULT hr = propset::ReadValue(*bytes_, section_, e->offset, &values[i]); hr != S_OK) {
          // The values decoded before the failing one are released here, so the caller has none of
          // them to clear. Entries after `i` have not been written at all.
          for (std::uint32_t k = 0; k < i; ++k) PropVariantClear(&values[k]);
          return hr;
        }
        any = true;
      }
      return any ? S_OK : S_FALSE;
    });
  }

  HRESULT Enum(IEnumSTATPROPSTG** out) override {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    return Guarded([&] {
      std::vector<STATPROPSTG> items;
      for (const auto& e : section_.properties) {
        if (IsSpecial(e.id)) continue;
        const std::u16string* name = NameOf(e.id);
        // The name is borrowed from the dictionary and cast only because the record's field is not
        // const; CopyPropStat makes the copy that may be freed.
        items.push_back({name != nullptr ? const_cast<WCHAR16*>(name->c_str()) : nullptr, e.id,
                         propset::StoredType(*bytes_, section_, e.offset)});
      }
      *out = new ListEnum<IEnumSTATPROPSTG, &IID_IEnumSTATPROPSTG, STATPROPSTG, STATPROPSTG>(
          std::move(items), CopyPropStat, ReleasePropStat);
      return S_OK;
    });
  }

  HRESULT Stat(STATPROPSETSTG* stat) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    std::memset(stat, 0, sizeof *stat);
    stat->fmtid = section_.fmtid;
    stat->clsid = clsid_;
    stat->dwOSVersion = os_;
    return S_OK;
  }

 private:
  // The names handed out point into the section's dictionary, which lives as
  // long as this object; the enumerator copies them for its caller.
  const std::u16string* NameOf(PROPID id) const {
    for (const auto& [did, name] : section_.dictionary)
      if (did == id) return &name;
    return nullptr;
  }

  // Finds the stored property for a spec. A name takes two steps, from dictionary to id and from
  // id to entry, so a name whose id has no stored value gives null just as an unknown name does.
  // The first match wins in both searches.
  const propset::Section::Entry* Resolve(const PROPSPEC& spec) const {
    PROPID id = spec.propid;
    if (spec.ulKind == PRSPEC_LPWSTR) {
      if (spec.lpwstr == nullptr) return nullptr;
      const auto& d = section_.dictionary;
      auto it = std::find_if(d.begin(), d.end(), [&](const auto& entry) {
        return SameName(entry.second, spec.lpwstr);
      });
      if (it == d.end()) return nullptr;
      id = it->first;
    } else if (spec.ulKind != PRSPEC_PROPID) {
      return nullptr;
    }
    for (const auto& e : section_.properties)
      if (e.id == id) return &e;
    return nullptr;
  }

  std::shared_ptr<const Bytes> bytes_;
  CLSID clsid_;
  std::uint32_t os_;
  propset::Section section_;
};

// Reads a whole stream of the storage.
HRESULT ReadStream(IStorage* storage, const std::u16string& name, Bytes* out) {
  IStream* s = nullptr;
  if (HRESULT hr = storage->OpenStream(name.c_str(), nullptr, STGM_SHARE_EXCLUSIVE, 0, &s);
      hr != S_OK)
    return hr;
  STATSTG st{};
  HRESULT hr = s->Stat(&st, STATFLAG_NONAME);
  // Checked before the resize, so that a damaged size cannot demand a huge buffer.
  if (hr == S_OK && st.cbSize > kMaxSetStream) hr = STG_E_DOCFILECORRUPT;
  if (hr == S_OK) {
    out->resize(static_cast<std::size_t>(st.cbSize));
    std::uint32_t got = 0;
    hr = s->Read(out->data(), static_cast<std::uint32_t>(out->size()), &got);
    // A short read counts as a failure even with S_OK, or Parse would take the zero-filled rest of
    // the buffer for stream data.
    if (hr == S_OK && got != out->size()) hr = STG_E_READFAULT;
  }
  s->Release();
  return hr;
}

class PropertySetStorage final : public RefCounted<IPropertySetStorage, &IID_IPropertySetStorage> {
 public:
  explicit PropertySetStorage(IStorage* storage) : storage_(storage) { storage_->AddRef(); }

  HRESULT Open(const FMTID& fmtid, std::uint32_t mode, IPropertyStorage** out) override {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    // Only read access is served: the two low bits ask for writing, and bits outside 0x73 are
    // refused. 0x10 passes, 0x12 fails the first test and 0x1010 the second.
    if ((mode & 0x3u) != 0 || (mode & ~0x73u) != 0) return STG_E_INVALIDFLAG;
    return Guarded([&] { return DoOpen(fmtid, out); });
  }

  HRESULT Enum(IEnumSTATPROPSETSTG** out) override {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    return Guarded([&] {
      std::vector<Found> sets;
      if (HRESULT hr = FindSets(&sets); hr != S_OK) return hr;
      std::vector<STATPROPSETSTG> items;
      for (const Found& f : sets) items.push_back(f.stat);
      *out = new ListEnum<IEnumSTATPROPSETSTG, &IID_IEnumSTATPROPSETSTG, STATPROPSETSTG,
                          STATPROPSETSTG>(std::move(items), CopySetStat, ReleaseSetStat);
      return S_OK;
    });
  }

 private:
  ~PropertySetStorage() override { storage_->Release(); }

  struct Found {
    STATPROPSETSTG stat;
    std::u16string stream;
  };

  // The sets of the storage in element order: the two summary streams by
  // their names, any other "\005" stream by the format id it holds.
  HRESULT FindSets(std::vector<Found>* out) const {
    IEnumSTATSTG* it = nullptr;
    if (HRESULT hr = storage_->EnumElements(0, nullptr, 0, &it); hr != S_OK) return hr;
    STATSTG st{};
    HRESULT hr = S_OK;
    while ((hr = it->Next(1, &st, nullptr)) == S_OK) {
      std::u16string name = FromWide(st.pwcsName);
      // Freed before the tests below, whose `continue` would otherwise leak the name.
      CoTaskMemFree(st.pwcsName);
      if (st.type != STGTY_STREAM || name.empty() || name[0] != kSetMark) continue;
      Found f{};
      f.stream = name;
      // The two summary streams are listed by name without being read, so a damaged one still
      // appears and its error comes from Open.
      if (cfb::NameEqual(name, kSummaryStream)) {
        f.stat.fmtid = FMTID_SummaryInformation;
      } else if (cfb::NameEqual(name, kDocSummaryStream)) {
        f.stat.fmtid = FMTID_DocSummaryInformation;
      } else {
        Bytes bytes;
        propset::SetStream set;
        // A stream that cannot be read or parsed is passed over, so that it does not hide the
        // other sets.
        if (ReadStream(storage_, name, &bytes) != S_OK || propset::Parse(bytes, &set) != S_OK)
          continue;
        f.stat.fmtid = set.sections[0].fmtid;
        f.stat.clsid = set.clsid;
      }
      out->push_back(std::move(f));
    }
    it->Release();
    // S_FALSE only says that the elements have run out; any other status that ends the loop is
    // passed on.
    return hr == S_FALSE ? S_OK : hr;
  }

  HRESULT DoOpen(const FMTID& fmtid, IPropertyStorage** out) const {
    std::u16string stream;
    // Both document sets are sections of one stream; the loop over the sections below tells them
    // apart by format id.
    if (IsEqualGUID(fmtid, FMTID_UserDefinedProperties) ||
        IsEqualGUID(fmtid, FMTID_DocSummaryInformation)) {
      stream = kDocSummaryStream;
    } else if (IsEqualGUID(fmtid, FMTID_SummaryInformation)) {
      stream = kSummaryStream;
    } else {
      std::vector<Found> sets;
      if (HRESULT hr = FindSets(&sets); hr != S_OK) return hr;
      for (const Found& f : sets)
        if (IsEqualGUID(f.stat.fmtid, fmtid)) stream = f.stream;
      if (stream.empty()) return STG_E_FILENOTFOUND;
    }
    auto bytes = std::make_shared<Bytes>();
    if (HRESULT hr = ReadStream(storage_, stream, bytes.get()); hr != S_OK) return hr;
    propset::SetStream set;
    if (HRESULT hr = propset::Parse(*bytes, &set); hr != S_OK) return hr;
    for (propset::Section& s : set.sections) {
      if (!IsEqualGUID(s.fmtid, fmtid)) continue;
      *out = new PropertyStorage(std::move(bytes), set, std::move(s));
      return S_OK;
    }
    // The stream exists but has no section with this id, as in a document summary without
    // user-defined properties. wqReadDocPropertySets relies on this status to carry on in that
    // case.
    return STG_E_FILENOTFOUND;
  }

  IStorage* storage_;
};

}  // namespace

IPropertySetStorage* NewPropertySetStorage(IStorage* storage) {
  return new PropertySetStorage(storage);
}

}  // namespace compdoc::storage
