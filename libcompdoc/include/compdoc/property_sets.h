// Property sets of a compound file in the shape of the published
// structured-storage interfaces: the root storage answers QueryInterface for
// IPropertySetStorage, which enumerates the property-set streams ("\005..."),
// opens one by format id (the user-defined section by its own id inside the
// DocumentSummaryInformation stream) and gives an IPropertyStorage that
// enumerates and reads its properties. Read-only. Values are PROPVARIANTs
// that own what they point to until PropVariantClear; names in STATPROPSTG are
// freed with CoTaskMemFree. Strings of a set whose code page is not Unicode
// come as the stored bytes; names are turned into 16-bit units from the set's
// code page (1200 UTF-16, 65001 UTF-8, any other one byte per unit).
#pragma once

#include <cstdint>

#include "compdoc/storage.h"

namespace compdoc {

using PROPID = std::uint32_t;
using VARTYPE = std::uint16_t;
using FMTID = GUID;

inline constexpr FMTID FMTID_SummaryInformation{
    0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};
inline constexpr FMTID FMTID_DocSummaryInformation{
    0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};
inline constexpr FMTID FMTID_UserDefinedProperties{
    0xD5CDD505, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};
inline constexpr IID IID_IPropertyStorage{0x00000138, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IEnumSTATPROPSTG{0x00000139, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IEnumSTATPROPSETSTG{0x0000013B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

inline constexpr PROPID PID_DICTIONARY = 0;
inline constexpr PROPID PID_CODEPAGE = 1;
inline constexpr std::uint32_t PRSPEC_LPWSTR = 0;
inline constexpr std::uint32_t PRSPEC_PROPID = 1;

// Variant types (the low 12 bits) and the vector flag.
enum : VARTYPE {
  VT_EMPTY = 0x00,
  VT_NULL = 0x01,
  VT_I2 = 0x02,
  VT_I4 = 0x03,
  VT_R4 = 0x04,
  VT_R8 = 0x05,
  VT_CY = 0x06,
  VT_DATE = 0x07,
  VT_BSTR = 0x08,
  VT_ERROR = 0x0A,
  VT_BOOL = 0x0B,
  VT_VARIANT = 0x0C,
  VT_I1 = 0x10,
  VT_UI1 = 0x11,
  VT_UI2 = 0x12,
  VT_UI4 = 0x13,
  VT_I8 = 0x14,
  VT_UI8 = 0x15,
  VT_INT = 0x16,
  VT_UINT = 0x17,
  VT_LPSTR = 0x1E,
  VT_LPWSTR = 0x1F,
  VT_FILETIME = 0x40,
  VT_BLOB = 0x41,
  VT_STREAM = 0x42,
  VT_STORAGE = 0x43,
  VT_STREAMED_OBJECT = 0x44,
  VT_STORED_OBJECT = 0x45,
  VT_BLOB_OBJECT = 0x46,
  VT_CF = 0x47,
  VT_CLSID = 0x48,
  VT_VECTOR = 0x1000,
};

struct BLOB {
  std::uint32_t cbSize;
  std::uint8_t* pBlobData;
};

struct CLIPDATA {
  std::uint32_t cbSize;  // bytes of the format word and the data
  std::int32_t ulClipFmt;
  std::uint8_t* pClipData;
};

template <class T>
struct CountedArray {
  std::uint32_t cElems;
  T* pElems;
};

struct PROPVARIANT;

// A BSTR points at its 16-bit units; the 32-bit byte count sits right before them.
using BSTR = WCHAR16*;
inline std::uint32_t SysStringByteLen(BSTR s) {
  return s != nullptr ? reinterpret_cast<const std::uint32_t*>(s)[-1] : 0;
}

struct PROPVARIANT {
  VARTYPE vt;
  std::uint16_t wReserved1, wReserved2, wReserved3;
  union {
    std::int8_t cVal;
    std::uint8_t bVal;
    std::int16_t iVal;
    std::uint16_t uiVal;
    std::int32_t lVal;
    std::uint32_t ulVal;
    std::int64_t hVal;
    std::uint64_t uhVal;
    float fltVal;
    double dblVal;
    double date;
    std::int64_t cyVal;
    std::int16_t boolVal;  // -1 true, 0 false
    std::int32_t scode;
    FILETIME filetime;
    CLSID* puuid;
    CLIPDATA* pclipdata;
    BSTR bstrVal;
    BLOB blob;
    char* pszVal;
    WCHAR16* pwszVal;  // also the stored names of VT_STREAM to VT_STORED_OBJECT
    CountedArray<std::int8_t> cac;
    CountedArray<std::uint8_t> caub;
    CountedArray<std::int16_t> cai;
    CountedArray<std::uint16_t> caui;
    CountedArray<std::int32_t> cal;
    CountedArray<std::uint32_t> caul;
    CountedArray<std::int64_t> cah;
    CountedArray<std::uint64_t> cauh;
    CountedArray<float> caflt;
    CountedArray<double> cadbl;
    CountedArray<std::int64_t> cacy;
    CountedArray<double> cadate;
    CountedArray<BSTR> cabstr;
    CountedArray<std::int16_t> cabool;
    CountedArray<std::int32_t> cascode;
    CountedArray<char*> calpstr;
    CountedArray<WCHAR16*> calpwstr;
    CountedArray<FILETIME> cafiletime;
    CountedArray<CLIPDATA> caclipdata;
    CountedArray<CLSID> cauuid;
    CountedArray<PROPVARIANT> capropvar;
  };
};

// Frees what the value owns and makes it VT_EMPTY. S_OK.
HRESULT PropVariantClear(PROPVARIANT* value);

struct PROPSPEC {
  std::uint32_t ulKind;  // PRSPEC_LPWSTR or PRSPEC_PROPID
  union {
    PROPID propid;
    const WCHAR16* lpwstr;
  };
};

struct STATPROPSTG {
  WCHAR16* lpwstrName;  // null when the property has no name; else CoTaskMemFree
  PROPID propid;
  VARTYPE vt;
};

struct STATPROPSETSTG {
  FMTID fmtid;
  CLSID clsid;
  std::uint32_t grfFlags;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  std::uint32_t dwOSVersion;
};

class IEnumSTATPROPSTG : public IUnknown {
 public:
  virtual HRESULT Next(std::uint32_t count, STATPROPSTG* out, std::uint32_t* fetched) = 0;
  virtual HRESULT Skip(std::uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
};

class IEnumSTATPROPSETSTG : public IUnknown {
 public:
  virtual HRESULT Next(std::uint32_t count, STATPROPSETSTG* out, std::uint32_t* fetched) = 0;
  virtual HRESULT Skip(std::uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
};

class IPropertyStorage : public IUnknown {
 public:
  // Values of the properties named by `specs`; S_FALSE when none of them exists
  // (their values are then VT_EMPTY).
  virtual HRESULT ReadMultiple(std::uint32_t count, const PROPSPEC* specs, PROPVARIANT* values) = 0;
  // The properties in stored order, without the dictionary and the code page.
  virtual HRESULT Enum(IEnumSTATPROPSTG** out) = 0;
  virtual HRESULT Stat(STATPROPSETSTG* stat) = 0;
};

class IPropertySetStorage : public IUnknown {
 public:
  virtual HRESULT Open(const FMTID& fmtid, std::uint32_t mode, IPropertyStorage** out) = 0;
  virtual HRESULT Enum(IEnumSTATPROPSETSTG** out) = 0;
};

}  // namespace compdoc
