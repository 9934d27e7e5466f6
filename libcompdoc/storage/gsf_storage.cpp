// A storage of an opened compound file: elements come from the checked layout
// (names compared without case, as the format does), their bytes from libgsf,
// or from the layout where libgsf does not have the element: libgsf drops
// every element below a directory entry it finds damaged (a size past its
// chain), while the layout checks each stream's chain on its own, so a
// sound stream reads whatever its neighbours in the tree hold.
// QueryInterface answers IStorage and the storage's property sets
// (IPropertySetStorage).
#include <unistd.h>

#include <cstring>

#include "storage/compound_file.h"
#include "storage/wide_path.h"

namespace compdoc::storage {
namespace {

// Read-only layer: any write access or an unknown bit is refused.
bool ValidChildMode(std::uint32_t mode) { return (mode & ~(0x70u | STGM_TRANSACTED)) == 0; }

class GsfStorage final : public RefCounted<IStorage, &IID_IStorage> {
 public:
  GsfStorage(FilePtr file, std::uint32_t entry, GsfInfile* gsf, std::uint32_t mode)
      : file_(std::move(file)), entry_(entry), gsf_(gsf), mode_(mode) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (out == nullptr || !IsEqualGUID(iid, IID_IPropertySetStorage))
      return RefCounted::QueryInterface(iid, out);
    return Guarded([&] {
      *out = NewPropertySetStorage(this);
      return S_OK;
    });
  }

  HRESULT OpenStream(const WCHAR16* name, void* reserved1, std::uint32_t mode,
                     std::uint32_t reserved2, IStream** out) override {
    return Guarded([&] { return DoOpenStream(name, mode, out); });
  }

  HRESULT OpenStorage(const WCHAR16* name, IStorage* priority, std::uint32_t mode,
                      WCHAR16** exclude, std::uint32_t reserved, IStorage** out) override {
    return Guarded([&] { return DoOpenStorage(name, mode, out); });
  }

  HRESULT EnumElements(std::uint32_t, void*, std::uint32_t, IEnumSTATSTG** out) override {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    return Guarded([&] {
      *out = NewElementEnum(file_, entry_);
      return S_OK;
    });
  }

  HRESULT Stat(STATSTG* stat, std::uint32_t flags) override {
    return Guarded([&] { return FillStat(*file_, entry_, mode_, flags, stat); });
  }

 private:
  ~GsfStorage() override {
    if (gsf_ != nullptr) g_object_unref(gsf_);
  }

  HRESULT DoOpenStream(const WCHAR16* name, std::uint32_t mode, IStream** out) {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (name == nullptr) return STG_E_INVALIDNAME;
    if (!ValidChildMode(mode)) return STG_E_INVALIDFLAG;
    std::uint32_t i = 0;
    if (HRESULT hr = Child(name, STGTY_STREAM, &i); hr != S_OK) return hr;
    std::vector<std::uint32_t> chain;
    if (HRESULT hr = file_->layout.StreamChain(i, &chain); hr != S_OK) return hr;
    GsfInput* in = GsfChild(i);
    if (in != nullptr && static_cast<std::uint64_t>(gsf_input_size(in)) != StreamSize(i)) {
      g_object_unref(in);
      in = nullptr;
    }
    *out = in != nullptr ? NewStream(file_, i, in, mode)
                         : NewLayoutStream(file_, i, std::move(chain), mode);
    return S_OK;
  }

  HRESULT DoOpenStorage(const WCHAR16* name, std::uint32_t mode, IStorage** out) {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (name == nullptr) return STG_E_INVALIDNAME;
    if (!ValidChildMode(mode)) return STG_E_INVALIDFLAG;
    std::uint32_t i = 0;
    if (HRESULT hr = Child(name, STGTY_STORAGE, &i); hr != S_OK) return hr;
    GsfInput* in = GsfChild(i);
    if (in != nullptr && !GSF_IS_INFILE(in)) {
      g_object_unref(in);
      in = nullptr;
    }
    *out = NewStorage(file_, i, in != nullptr ? GSF_INFILE(in) : nullptr, mode);
    return S_OK;
  }

  HRESULT Child(const WCHAR16* name, std::uint32_t type, std::uint32_t* out) const {
    std::uint32_t i = file_->layout.Find(entry_, FromWide(name));
    if (i == cfb::kNoEntry || file_->layout.entry(i).type != type) return STG_E_FILENOTFOUND;
    *out = i;
    return S_OK;
  }

  // libgsf's object for element i, found by its stored name; null when
  // libgsf does not have it.
  GsfInput* GsfChild(std::uint32_t i) const {
    if (gsf_ == nullptr) return nullptr;
    std::optional<std::string> name = Utf16ToUtf8(file_->layout.entry(i).name);
    if (!name) return nullptr;
    return gsf_infile_child_by_name(gsf_, name->c_str());
  }

  std::uint64_t StreamSize(std::uint32_t i) const { return file_->layout.entry(i).size; }

  FilePtr file_;
  std::uint32_t entry_;
  GsfInfile* gsf_;  // null: libgsf lost this storage
  std::uint32_t mode_;
};

}  // namespace

CompoundFile::~CompoundFile() {
  if (root != nullptr) g_object_unref(root);
  if (fd >= 0) close(fd);
}

IStorage* NewStorage(FilePtr file, std::uint32_t entry, GsfInfile* gsf, std::uint32_t mode) {
  return new GsfStorage(std::move(file), entry, gsf, mode);
}

HRESULT FillStat(const CompoundFile& file, std::uint32_t entry, std::uint32_t mode,
                 std::uint32_t flags, STATSTG* stat) {
  if (stat == nullptr) return STG_E_INVALIDPOINTER;
  std::memset(stat, 0, sizeof *stat);
  const cfb::DirEntry& e = file.layout.entry(entry);
  stat->type = e.type == 5 ? STGTY_STORAGE : e.type;
  stat->grfMode = mode;
  if (stat->type == STGTY_STREAM)
    stat->cbSize = e.size;
  else
    stat->clsid = e.clsid;
  if ((flags & STATFLAG_NONAME) == 0) {
    stat->pwcsName = MallocWide(entry == 0 ? file.path : e.name);
    if (stat->pwcsName == nullptr) return STG_E_INSUFFICIENTMEMORY;
  }
  return S_OK;
}

}  // namespace compdoc::storage
