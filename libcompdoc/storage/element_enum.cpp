// Enumeration of a storage's elements, in the order of the checked layout
// (the compound file's name order), one STATSTG per element with an
// allocated name. The list is fixed when the enumerator is made.
#include <cstring>

#include "storage/compound_file.h"

namespace compdoc::storage {
namespace {

class ElementEnum final : public RefCounted<IEnumSTATSTG, &IID_IEnumSTATSTG> {
 public:
  ElementEnum(FilePtr file, std::uint32_t storage)
      : file_(std::move(file)), elements_(file_->layout.children(storage)) {}

  HRESULT Next(std::uint32_t count, STATSTG* out, std::uint32_t* fetched) override {
    return Guarded([&] { return DoNext(count, out, fetched); });
  }

  HRESULT DoNext(std::uint32_t count, STATSTG* out, std::uint32_t* fetched) {
    if (fetched != nullptr) *fetched = 0;
    if (out == nullptr && count > 0) return STG_E_INVALIDPOINTER;
    std::uint32_t n = 0;
    while (n < count && cursor_ < elements_.size()) {
      HRESULT hr = FillStat(*file_, elements_[cursor_], 0, STATFLAG_DEFAULT, &out[n]);
      if (hr != S_OK) {
        for (std::uint32_t k = 0; k < n; ++k) CoTaskMemFree(out[k].pwcsName);
        return hr;
      }
      ++cursor_;
      ++n;
    }
    if (fetched != nullptr) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }

  HRESULT Skip(std::uint32_t count) override {
    std::size_t left = elements_.size() - cursor_;
    cursor_ += std::min<std::size_t>(left, count);
    return count <= left ? S_OK : S_FALSE;
  }

  HRESULT Reset() override {
    cursor_ = 0;
    return S_OK;
  }

 private:
  FilePtr file_;
  std::vector<std::uint32_t> elements_;
  std::size_t cursor_ = 0;
};

}  // namespace

IEnumSTATSTG* NewElementEnum(FilePtr file, std::uint32_t storage) {
  return new ElementEnum(std::move(file), storage);
}

}  // namespace compdoc::storage
