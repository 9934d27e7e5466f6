// Test helpers over the storage interface: open by UTF-8 path, walk a whole
// compound file into listing lines, and hold objects with automatic release.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compdoc/storage.h"

namespace compdoc::testing {

inline std::string FixtureDir() {
  return std::string(GW_SOURCE_DIR) + "/tests/libcompdoc/fixtures";
}
inline std::string Fixture(const std::string& name) { return FixtureDir() + "/" + name; }

template <class T>
struct Ref {
  T* p = nullptr;
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { reset(); }
  void reset() {
    if (p != nullptr) p->Release();
    p = nullptr;
  }
  T** out() {
    reset();
    return &p;
  }
  T* operator->() const { return p; }
};

std::u16string Wide(const std::string& utf8);
std::string Narrow(const WCHAR16* wide);
std::string ClsidText(const CLSID& id);
std::uint64_t Fnv64(const std::vector<std::uint8_t>& bytes);

HRESULT Open(const std::string& path, std::uint32_t mode, Ref<IStorage>* out);
// The names of a storage's elements in enumeration order.
std::vector<std::string> ElementNames(IStorage* storage);
// Lines as the fixture script writes them ("clsid ...", "d clsid path",
// "f size fnv path"), sorted by path; the first failing status, if any,
// goes to *status.
std::vector<std::string> Listing(IStorage* root, HRESULT* status);
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace compdoc::testing
