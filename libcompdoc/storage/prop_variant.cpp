// PropVariantClear: a value read from a property set owns its strings,
// blobs, clipboard data, class id and vector elements (malloc blocks).
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "compdoc/property_sets.h"

namespace compdoc {
namespace {

// A BSTR points 4 bytes past the start of its block, behind the length prefix, so free needs the
// lower address. Null is tested first because null minus 4 would not be null.
void FreeBstr(BSTR s) {
  if (s != nullptr) std::free(reinterpret_cast<std::uint8_t*>(s) - 4);
}

// Leaves the CLIPDATA itself alone: in a vector it is part of the element array and goes with it.
void FreeClip(CLIPDATA* c) {
  if (c != nullptr) std::free(c->pClipData);
}

template <class T, class F>
void FreeElements(CountedArray<T>& a, F&& freeOne) {
  for (std::uint32_t i = 0; i < a.cElems; ++i) freeOne(a.pElems[i]);
}

}  // namespace

HRESULT PropVariantClear(PROPVARIANT* v) {
  if (v == nullptr) return S_OK;
  if ((v->vt & VT_VECTOR) != 0) {
    // The mask drops the vector flag: 0x101E, a vector of VT_LPSTR, gives 0x1E.
    switch (v->vt & 0x0FFF) {
      case VT_BSTR:
        FreeElements(v->cabstr, FreeBstr);
        break;
      case VT_LPSTR:
        FreeElements(v->calpstr, [](char* s) { std::free(s); });
        break;
      case VT_LPWSTR:
        FreeElements(v->calpwstr, [](WCHAR16* s) { std::free(s); });
        break;
      case VT_CF:
        FreeElements(v->caclipdata, [](CLIPDATA& c) { FreeClip(&c); });
        break;
      case VT_VARIANT:
        FreeElements(v->capropvar, [](PROPVARIANT& e) { PropVariantClear(&e); });
        break;
      default:
        break;
    }
    // Every vector keeps its element pointer at the same place of the union.
    void* elements = nullptr;
    std::memcpy(&elements,
                reinterpret_cast<const char*>(&v->cal) + offsetof(CountedArray<int>, pElems),
                sizeof elements);
    // Freed last, since the loops above read the elements from this block.
    std::free(elements);
  } else {
    switch (v->vt) {
      case VT_BSTR:
        FreeBstr(v->bstrVal);
        break;
      case VT_LPSTR:
        std::free(v->pszVal);
        break;
      case VT_LPWSTR:
      // For these types ReadTyped stores the name of the stream or storage, not an object, so a
      // plain free is enough.
      case VT_STREAM:
      case VT_STORAGE:
      case VT_STREAMED_OBJECT:
      case VT_STORED_OBJECT:
        std::free(v->pwszVal);
        break;
      case VT_BLOB:
      case VT_BLOB_OBJECT:
        std::free(v->blob.pBlobData);
        break;
      case VT_CF:
        FreeClip(v->pclipdata);
        std::free(v->pclipdata);
        break;
      case VT_CLSID:
        std::free(v->puuid);
        break;
      default:
        break;
    }
  }
  // Zeroing leaves VT_EMPTY and null pointers, so clearing the same value again frees nothing.
  std::memset(v, 0, sizeof *v);
  return S_OK;
}

}  // namespace compdoc
