// One opened compound file and the objects that read it. The file's state
// (descriptor with its share locks, checked layout, libgsf root) is shared by
// every storage, stream and enumerator made from it and lives until the last
// of them is released. The objects are reference counted; each starts with
// one reference that belongs to the caller.
#pragma once

#include <gsf/gsf.h>

#include <memory>
#include <new>
#include <string>

#include "compdoc/property_sets.h"
#include "compdoc/storage.h"
#include "storage/cfb_layout.h"

namespace compdoc::storage {

struct CompoundFile {
  CompoundFile() = default;
  CompoundFile(const CompoundFile&) = delete;
  CompoundFile& operator=(const CompoundFile&) = delete;
  ~CompoundFile();

  int fd = -1;
  cfb::Layout layout;
  GsfInfile* root = nullptr;  // owned reference
  std::u16string path;        // the root storage's name in Stat
};

using FilePtr = std::shared_ptr<CompoundFile>;

// `gsf` is a new reference that the object takes over.
IStorage* NewStorage(FilePtr file, std::uint32_t entry, GsfInfile* gsf, std::uint32_t mode);
IStream* NewStream(FilePtr file, std::uint32_t entry, GsfInput* gsf, std::uint32_t mode);
IEnumSTATSTG* NewElementEnum(FilePtr file, std::uint32_t storage);
// The property sets of a storage; it holds a reference to the storage.
IPropertySetStorage* NewPropertySetStorage(IStorage* storage);

// Fills `stat` for an element; the root storage is named by the file's path.
HRESULT FillStat(const CompoundFile& file, std::uint32_t entry, std::uint32_t mode,
                 std::uint32_t flags, STATSTG* stat);

// Runs an operation that allocates; running out of memory becomes a status,
// since no exception may reach a caller through this C-style interface.
template <class F>
HRESULT Guarded(F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

// Base of the objects: the reference count and the interfaces they answer.
template <class Interface, const IID* kIid>
class RefCounted : public Interface {
 public:
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (out == nullptr) return STG_E_INVALIDPOINTER;
    *out = nullptr;
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, *kIid))
      return E_NOINTERFACE;
    AddRef();
    *out = static_cast<Interface*>(this);
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ~RefCounted() override = default;

 private:
  std::uint32_t refs_ = 1;
};

}  // namespace compdoc::storage
