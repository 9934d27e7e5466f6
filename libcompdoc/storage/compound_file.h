// One opened compound file and the objects that read it. The file's state
// (descriptor with its share locks, checked layout, libgsf root) is shared by
// every storage, stream and enumerator made from it and lives until the last
// of them is released. The objects are reference counted; each starts with
// one reference that belongs to the caller.
#pragma once

#include <gsf/gsf.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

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

// `gsf` is a new reference that the object takes over. A storage without one
// (libgsf lost it under a damaged directory entry) finds its elements in the
// layout alone and reads its streams through the layout's chains.
IStorage* NewStorage(FilePtr file, std::uint32_t entry, GsfInfile* gsf, std::uint32_t mode);
IStream* NewStream(FilePtr file, std::uint32_t entry, GsfInput* gsf, std::uint32_t mode);
// A stream read through the layout: `chain` is its StreamChain.
IStream* NewLayoutStream(FilePtr file, std::uint32_t entry, std::vector<std::uint32_t> chain,
                         std::uint32_t mode);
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
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, *kIid)) return E_NOINTERFACE;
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

// An enumerator over a list fixed when it is made: Next hands out one record
// an item, made by `fill` (which may allocate what the caller frees, such as a
// name); when an item fails, `release` frees what this call handed out before.
template <class Interface, const IID* kIid, class Stat, class Item>
class ListEnum final : public RefCounted<Interface, kIid> {
 public:
  using Fill = std::function<HRESULT(const Item&, Stat*)>;
  using Release = void (*)(Stat*);
  ListEnum(std::vector<Item> items, Fill fill, Release release)
      : items_(std::move(items)), fill_(std::move(fill)), release_(release) {}

  HRESULT Next(std::uint32_t count, Stat* out, std::uint32_t* fetched) override {
    if (fetched != nullptr) *fetched = 0;
    if (out == nullptr && count > 0) return STG_E_INVALIDPOINTER;
    return Guarded([&] {
      std::uint32_t n = 0;
      for (; n < count && cursor_ < items_.size(); ++n, ++cursor_) {
        if (HRESULT hr = fill_(items_[cursor_], &out[n]); hr != S_OK) {
          for (std::uint32_t k = 0; k < n; ++k) release_(&out[k]);
          return hr;
        }
      }
      if (fetched != nullptr) *fetched = n;
      return n == count ? S_OK : S_FALSE;
    });
  }
  HRESULT Skip(std::uint32_t count) override {
    const std::size_t left = items_.size() - cursor_;
    cursor_ += std::min<std::size_t>(left, count);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    cursor_ = 0;
    return S_OK;
  }

 private:
  std::vector<Item> items_;
  Fill fill_;
  Release release_;
  std::size_t cursor_ = 0;
};

}  // namespace compdoc::storage
