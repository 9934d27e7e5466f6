// Reading the property-set stream format (see property_set_format.h). Every
// read goes through Cursor, which refuses to pass the end of its section;
// counts are checked against the bytes left before anything is allocated, and
// vectors of variants nest at most kMaxNesting deep.
#include "storage/property_set_format.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "storage/wide_path.h"

namespace compdoc::propset {
namespace {

// ReadValue starts at depth 0 and each vector of variants adds 1, so such vectors are read at
// depths 0 to 3 and refused at 4. This bounds the recursion a file can cause.
constexpr int kMaxNesting = 4;
constexpr std::uint16_t kUnicodeCodePage = 1200;
constexpr std::uint16_t kUtf8CodePage = 65001;

// Reads little-endian values from a range of the bytes through a pointer into them, so the bytes
// must outlive the cursor unchanged. The range is not checked here: callers must give begin <= end
// <= bytes.size(), because left() is an unsigned difference and would wrap.
class Cursor {
 public:
  Cursor(const Bytes& bytes, std::uint32_t begin, std::uint32_t end)
      : data_(bytes.data()), begin_(begin), pos_(begin), end_(end) {}

  std::uint32_t left() const { return end_ - pos_; }

  bool Take(std::size_t n, const std::uint8_t** out) {
    // Comparing with left() instead of adding n to pos_ keeps a huge length from wrapping. A
    // refused Take moves nothing and leaves `out` unset.
    if (n > left()) return false;
    *out = data_ + pos_;
    pos_ += static_cast<std::uint32_t>(n);
    return true;
  }
  template <class T>
  bool Read(T* out) {
    const std::uint8_t* p = nullptr;
    if (!Take(sizeof(T), &p)) return false;
    std::uint64_t v = 0;
    // Shifting byte by byte makes the result independent of the host's byte order and alignment:
    // FE FF gives 0xFFFE.
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    // A floating-point value needs its bits copied; a cast would convert the number, turning the
    // bits 0x3F800000 into 1065353216.0 instead of 1.0.
    if constexpr (std::is_floating_point_v<T>) {
      if constexpr (sizeof(T) == 4) {
        auto bits = static_cast<std::uint32_t>(v);
        std::memcpy(out, &bits, 4);
      } else {
        std::memcpy(out, &v, 8);
      }
    } else {
      *out = static_cast<T>(v);
    }
    return true;
  }
  // Values end on a multiple of 4 from the section's start; a value that
  // ends the section needs no padding.
  void Align() {
    // With 6 bytes passed since begin_, pad is (4 - 2) % 4 = 2; with 8, the outer remainder turns
    // 4 into 0.
    const std::uint32_t pad = (4 - (pos_ - begin_) % 4) % 4;
    pos_ += std::min(pad, left());
  }

 private:
  const std::uint8_t* data_;
  std::uint32_t begin_, pos_, end_;
};

bool ReadGuid(Cursor& c, GUID* g) {
  const std::uint8_t* p = nullptr;
  if (!c.Read(&g->Data1) || !c.Read(&g->Data2) || !c.Read(&g->Data3) || !c.Take(8, &p))
    return false;
  std::memcpy(g->Data4, p, 8);
  return true;
}

// A counted string of the set's code page as 16-bit units, up to its zero.
bool ReadUnitsOfCodePage(Cursor& c, std::uint16_t codePage, std::u16string* out) {
  std::uint32_t size = 0;
  const std::uint8_t* p = nullptr;
  if (!c.Read(&size) || !c.Take(size, &p)) return false;
  *out = DecodeName(p, size, codePage);
  c.Align();
  return true;
}

// Uses calloc because PropVariantClear releases with free, and because zeroed elements let a
// half-filled array be cleared. A count of 0 still allocates one element, so null means only that
// memory ran out.
template <class T>
T* MallocArray(std::size_t n) {
  return static_cast<T*>(std::calloc(n == 0 ? 1 : n, sizeof(T)));
}

WCHAR16* MallocUnits(const std::u16string& units) {
  WCHAR16* w = MallocArray<WCHAR16>(units.size() + 1);
  if (w != nullptr) std::memcpy(w, units.data(), units.size() * sizeof(WCHAR16));
  return w;
}

// Gives a zero-terminated char string. Under code page 1200 the units are narrowed and those from
// 256 up become '?'; otherwise the bytes stay in the set's own code page, cut at the first zero.
bool ReadLpstr(Cursor& c, std::uint16_t codePage, char** out) {
  std::uint32_t size = 0;
  const std::uint8_t* p = nullptr;
  if (!c.Read(&size) || !c.Take(size, &p)) return false;
  std::string text;
  if (codePage == kUnicodeCodePage) {
    for (std::u16string::value_type u : DecodeName(p, size, codePage))
      text += u < 256 ? static_cast<char>(u) : '?';
  } else {
    text.assign(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size));
  }
  c.Align();
  *out = MallocArray<char>(text.size() + 1);
  if (*out == nullptr) return false;
  std::memcpy(*out, text.data(), text.size());
  return true;
}

bool ReadBstr(Cursor& c, std::uint16_t codePage, BSTR* out) {
  std::u16string units;
  if (!ReadUnitsOfCodePage(c, codePage, &units)) return false;
  const std::uint32_t bytes = static_cast<std::uint32_t>(units.size() * sizeof(WCHAR16));
  // The prefix counts the text's bytes without the terminator: "abc" stores 6 in a block of 4 + 6
  // + 2 = 12 bytes. The caller gets the address behind the prefix, which FreeBstr undoes.
  auto* block = static_cast<std::uint8_t*>(std::calloc(1, 4 + bytes + sizeof(WCHAR16)));
  if (block == nullptr) return false;
  std::memcpy(block, &bytes, 4);
  std::memcpy(block + 4, units.data(), bytes);
  *out = reinterpret_cast<BSTR>(block + 4);
  return true;
}

// The length counts 16-bit units, not bytes as in ReadLpstr, so it is checked against half the
// bytes left before it is doubled. Four letters and a zero have length 5 and take 10 bytes, then
// padding.
bool ReadLpwstr(Cursor& c, WCHAR16** out) {
  std::uint32_t length = 0;
  const std::uint8_t* p = nullptr;
  if (!c.Read(&length) || length > c.left() / 2 || !c.Take(std::size_t{length} * 2, &p))
    return false;
  *out = MallocUnits(DecodeName(p, std::size_t{length} * 2, kUnicodeCodePage));
  c.Align();
  return *out != nullptr;
}

bool ReadBlob(Cursor& c, BLOB* out) {
  const std::uint8_t* p = nullptr;
  // Take comes before the allocation, so a size past the section's end fails without asking for
  // memory.
  if (!c.Read(&out->cbSize) || !c.Take(out->cbSize, &p)) return false;
  out->pBlobData = MallocArray<std::uint8_t>(out->cbSize);
  if (out->pBlobData == nullptr) return false;
  std::memcpy(out->pBlobData, p, out->cbSize);
  c.Align();
  return true;
}

bool ReadClip(Cursor& c, CLIPDATA* out) {
  const std::uint8_t* p = nullptr;
  // cbSize counts the 4-byte format along with the data: 20 means 16 bytes of data. Sizes under 4
  // are refused because cbSize - 4 would wrap.
  if (!c.Read(&out->cbSize) || out->cbSize < 4 || !c.Read(&out->ulClipFmt) ||
      !c.Take(out->cbSize - 4, &p))
    return false;
  out->pClipData = MallocArray<std::uint8_t>(out->cbSize - 4);
  if (out->pClipData == nullptr) return false;
  std::memcpy(out->pClipData, p, out->cbSize - 4);
  c.Align();
  return true;
}

bool ReadTyped(Cursor& c, VARTYPE vt, std::uint16_t codePage, int depth, PROPVARIANT* v);

// A vector: the array is allocated once its count is known to fit, and
// cElems counts the elements begun, so a failure half-way frees what was made.
template <class T, class F>
bool ReadVector(Cursor& c, CountedArray<T>* a, std::size_t minSize, F&& readOne) {
  std::uint32_t count = 0;
  // Bounds the count by the least space its elements can take: with 40 bytes left and minSize 8,
  // at most 5 elements are accepted.
  if (!c.Read(&count) || count > c.left() / minSize) return false;
  a->pElems = MallocArray<T>(count);
  if (a->pElems == nullptr) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const bool ok = readOne(&a->pElems[i]);
    ++a->cElems;  // counted also when it failed: what it made is freed with the rest
    if (!ok) return false;
  }
  c.Align();
  return true;
}

bool ReadVectorOf(Cursor& c, VARTYPE base, std::uint16_t cp, int depth, PROPVARIANT* v) {
  // For numeric elements sizeof(T) is both the width read and the minimum size, so the element
  // types of the union's arrays decide how the stream is read.
  auto fixed = [&](auto* array) {
    using T = std::remove_pointer_t<decltype(array->pElems)>;
    return ReadVector(c, array, sizeof(T), [&](T* e) { return c.Read(e); });
  };
  switch (base) {
    case VT_I1:
      return fixed(&v->cac);
    case VT_UI1:
      return fixed(&v->caub);
    case VT_I2:
      return fixed(&v->cai);
    case VT_BOOL:
      return fixed(&v->cabool);
    case VT_UI2:
      return fixed(&v->caui);
    case VT_I4:
    case VT_INT:
      return fixed(&v->cal);
    case VT_ERROR:
      return fixed(&v->cascode);
    case VT_UI4:
    case VT_UINT:
      return fixed(&v->caul);
    case VT_R4:
      return fixed(&v->caflt);
    case VT_R8:
      return fixed(&v->cadbl);
    case VT_DATE:
      return fixed(&v->cadate);
    case VT_I8:
      return fixed(&v->cah);
    case VT_CY:
      return fixed(&v->cacy);
    case VT_UI8:
      return fixed(&v->cauh);
    case VT_FILETIME:
      return ReadVector(c, &v->cafiletime, 8, [&](FILETIME* e) {
        return c.Read(&e->dwLowDateTime) && c.Read(&e->dwHighDateTime);
      });
    case VT_CLSID:
      return ReadVector(c, &v->cauuid, 16, [&](CLSID* e) { return ReadGuid(c, e); });
    case VT_BSTR:
      // An empty string still has its 4-byte length, hence the minimum of 4 here; clipboard data
      // below needs 8, for its size and format.
      return ReadVector(c, &v->cabstr, 4, [&](BSTR* e) { return ReadBstr(c, cp, e); });
    case VT_LPSTR:
      return ReadVector(c, &v->calpstr, 4, [&](char** e) { return ReadLpstr(c, cp, e); });
    case VT_LPWSTR:
      return ReadVector(c, &v->calpwstr, 4, [&](WCHAR16** e) { return ReadLpwstr(c, e); });
    case VT_CF:
      return ReadVector(c, &v->caclipdata, 8, [&](CLIPDATA* e) { return ReadClip(c, e); });
    case VT_VARIANT:
      if (depth >= kMaxNesting) return false;
      // An element has its own type word and 2 bytes after it, which make up the minimum of 4; a
      // VT_EMPTY element holds nothing more.
      return ReadVector(c, &v->capropvar, 4, [&](PROPVARIANT* e) {
        VARTYPE t = 0;
        std::uint16_t pad = 0;
        return c.Read(&t) && c.Read(&pad) && ReadTyped(c, t, cp, depth + 1, e);
      });
    default:
      return true;  // kept as its type, without data
  }
}

bool ReadTyped(Cursor& c, VARTYPE vt, std::uint16_t cp, int depth, PROPVARIANT* v) {
  // Cleared first, with the type set before any data is read, so that after a failure
  // PropVariantClear knows which member to free and finds null where nothing was allocated.
  std::memset(v, 0, sizeof *v);
  v->vt = vt;
  if ((vt & VT_VECTOR) != 0) return ReadVectorOf(c, vt & 0x0FFF, cp, depth, v);
  bool ok = true;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
      break;
    case VT_I1:
      ok = c.Read(&v->cVal);
      break;
    case VT_UI1:
      ok = c.Read(&v->bVal);
      break;
    case VT_I2:
      ok = c.Read(&v->iVal);
      break;
    case VT_BOOL:
      ok = c.Read(&v->boolVal);
      break;
    case VT_UI2:
      ok = c.Read(&v->uiVal);
      break;
    case VT_I4:
    case VT_INT:
      ok = c.Read(&v->lVal);
      break;
    case VT_ERROR:
      ok = c.Read(&v->scode);
      break;
    case VT_UI4:
    case VT_UINT:
      ok = c.Read(&v->ulVal);
      break;
    case VT_R4:
      ok = c.Read(&v->fltVal);
      break;
    case VT_R8:
      ok = c.Read(&v->dblVal);
      break;
    case VT_DATE:
      ok = c.Read(&v->date);
      break;
    case VT_CY:
      ok = c.Read(&v->cyVal);
      break;
    case VT_I8:
      ok = c.Read(&v->hVal);
      break;
    case VT_UI8:
      ok = c.Read(&v->uhVal);
      break;
    case VT_FILETIME:
      ok = c.Read(&v->filetime.dwLowDateTime) && c.Read(&v->filetime.dwHighDateTime);
      break;
    case VT_CLSID:
      // Stored in v before it is filled, so the block is freed with v if ReadGuid fails.
      v->puuid = MallocArray<CLSID>(1);
      ok = v->puuid != nullptr && ReadGuid(c, v->puuid);
      break;
    case VT_BSTR:
      ok = ReadBstr(c, cp, &v->bstrVal);
      break;
    case VT_LPSTR:
      ok = ReadLpstr(c, cp, &v->pszVal);
      break;
    case VT_LPWSTR:
      ok = ReadLpwstr(c, &v->pwszVal);
      break;
    case VT_BLOB:
    case VT_BLOB_OBJECT:
      ok = ReadBlob(c, &v->blob);
      break;
    case VT_CF:
      v->pclipdata = MallocArray<CLIPDATA>(1);
      ok = v->pclipdata != nullptr && ReadClip(c, v->pclipdata);
      break;
    case VT_STREAM:
    case VT_STORAGE:
    case VT_STREAMED_OBJECT:
    case VT_STORED_OBJECT: {
      std::u16string name;  // the name of the stream or storage that holds the value
      ok = ReadUnitsOfCodePage(c, cp, &name) && (v->pwszVal = MallocUnits(name)) != nullptr;
      break;
    }
    default:
      break;  // kept as its type, without data
  }
  return ok;
}

// Appends pairs of id and name. Each entry takes at least 8 bytes, its id and length, which bounds
// the count. Under code page 1200 the length counts units and every name is padded; otherwise it
// counts bytes and the next entry follows directly.
HRESULT ReadDictionary(const Bytes& bytes, Section* s, std::uint32_t offset) {
  Cursor c(bytes, offset, s->end);
  std::uint32_t count = 0;
  if (!c.Read(&count) || count > c.left() / 8) return STG_E_DOCFILECORRUPT;
  const bool unicode = s->codePage == kUnicodeCodePage;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t id = 0, length = 0;
    const std::uint8_t* p = nullptr;
    if (!c.Read(&id) || !c.Read(&length)) return STG_E_DOCFILECORRUPT;
    const std::size_t bytesOfName = unicode ? std::size_t{length} * 2 : length;
    if (!c.Take(bytesOfName, &p)) return STG_E_DOCFILECORRUPT;
    if (unicode) c.Align();
    s->dictionary.emplace_back(id, DecodeName(p, bytesOfName, s->codePage));
  }
  return S_OK;
}

// Records the section's bounds, code page, names and the place of each property. Apart from the
// code page, values are not decoded here; ReadValue does that later from the recorded offset.
HRESULT ReadSection(const Bytes& bytes, std::uint32_t offset, Section* s) {
  if (offset > bytes.size() || bytes.size() - offset < 8) return STG_E_DOCFILECORRUPT;
  Cursor head(bytes, offset, static_cast<std::uint32_t>(bytes.size()));
  std::uint32_t size = 0, count = 0;
  (void)head.Read(&size);
  (void)head.Read(&count);
  // The size includes its own 8-byte head, and each property takes 8 more in the table after it: a
  // size of 48 has room for (48 - 8) / 8 = 5 properties.
  if (size < 8 || size > bytes.size() - offset || count > (size - 8) / 8)
    return STG_E_DOCFILECORRUPT;
  s->begin = offset;
  s->end = offset + size;
  Cursor c(bytes, offset + 8, s->end);
  std::uint32_t dictionary = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t id = 0, at = 0;
    (void)c.Read(&id);
    (void)c.Read(&at);
    // A value must start inside the section with room for its type word.
    if (at < 8 || at > size - 4) continue;
    const std::uint32_t where = offset + at;
    // Only noted here and read after the loop, because its names need the code page, whose
    // property may come later in the table.
    if (id == PID_DICTIONARY) {
      dictionary = where;
    } else if (id == PID_CODEPAGE) {
      PROPVARIANT cp;
      // ReadValue needs s->end, set above. A code page over 32767 arrives as a negative VT_I2:
      // 65001 is read as -535, and the cast restores it. A value of another type leaves codePage
      // unchanged.
      if (ReadValue(bytes, *s, where, &cp) == S_OK && cp.vt == VT_I2)
        s->codePage = static_cast<std::uint16_t>(cp.iVal);
      PropVariantClear(&cp);
    }
    // The stored offset counts from the start of the whole stream, as ReadValue and StoredType
    // expect.
    s->properties.push_back({id, where});
  }
  // 0 can stand for "no dictionary" because an accepted offset is at least 8.
  return dictionary != 0 ? ReadDictionary(bytes, s, dictionary) : S_OK;
}

}  // namespace

// Decodes up to the first zero or `count` bytes, so the text need not be terminated. Code page
// 1200 joins byte pairs and ignores an odd last byte, 65001 is converted from UTF-8, and under any
// other page each byte becomes the unit of the same value, 0xE9 giving U+00E9.
std::u16string DecodeName(const std::uint8_t* p, std::size_t count, std::uint16_t codePage) {
  std::u16string out;
  if (codePage == kUnicodeCodePage) {
    for (std::size_t i = 0; i + 1 < count; i += 2) {
      char16_t u = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
      if (u == 0) break;
      out.push_back(u);
    }
  } else if (codePage == kUtf8CodePage) {
    const char* s = reinterpret_cast<const char*>(p);
    out = storage::Utf8ToUtf16(std::string(s, strnlen(s, count)));
  } else {
    for (std::size_t i = 0; i < count && p[i] != 0; ++i) out.push_back(p[i]);
  }
  return out;
}

// Checks the header, then reads the one or two sections it lists. Results go into `out` as they
// are read, so after a failure it may hold header fields and an earlier section.
HRESULT Parse(const Bytes& bytes, SetStream* out) {
  Cursor c(bytes, 0, static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), UINT32_MAX)));
  std::uint16_t order = 0, version = 0;
  std::uint32_t sets = 0;
  if (!c.Read(&order) || order != 0xFFFE || !c.Read(&version) || !c.Read(&out->osVersion) ||
      !ReadGuid(c, &out->clsid) || !c.Read(&sets) || sets < 1 || sets > 2)
    return STG_E_INVALIDHEADER;
  for (std::uint32_t i = 0; i < sets; ++i) {
    Section s;
    std::uint32_t offset = 0;
    if (!ReadGuid(c, &s.fmtid) || !c.Read(&offset)) return STG_E_INVALIDHEADER;
    if (HRESULT hr = ReadSection(bytes, offset, &s); hr != S_OK) return hr;
    out->sections.push_back(std::move(s));
  }
  return S_OK;
}

// Gives the type word without decoding the value. The offset must lie within the section, as those
// in its properties do; with fewer than 2 bytes left the answer is VT_EMPTY.
VARTYPE StoredType(const Bytes& bytes, const Section& section, std::uint32_t offset) {
  Cursor c(bytes, offset, section.end);
  VARTYPE vt = VT_EMPTY;
  return c.Read(&vt) ? vt : VARTYPE{VT_EMPTY};
}

// On success the caller owns the value and releases it with PropVariantClear. `out` is overwritten
// without being freed, so it must not own anything on entry; after a failure it is empty. An
// unsupported type succeeds, carrying its type and no data.
HRESULT ReadValue(const Bytes& bytes, const Section& section, std::uint32_t offset,
                  PROPVARIANT* out) {
  Cursor c(bytes, offset, section.end);
  VARTYPE vt = VT_EMPTY;
  std::uint16_t pad = 0;
  std::memset(out, 0, sizeof *out);
  if (!c.Read(&vt) || !c.Read(&pad)) return STG_E_DOCFILECORRUPT;
  if (ReadTyped(c, vt, section.codePage, 0, out)) return S_OK;
  PropVariantClear(out);
  return STG_E_DOCFILECORRUPT;
}

}  // namespace compdoc::propset
