// The structured-storage interface that the driver and the filters call: a
// compound file opened with StgOpenStorage is a tree of storages and streams
// reached through reference-counted objects with virtual operations, in the
// shape of the published structured-storage interfaces (IStorage, IStream,
// IEnumSTATSTG), read-only. Every object is released with Release(); a stream
// or child storage keeps its file open after its parent is released.
// Elements of a storage are enumerated in the compound file's name order:
// shorter names first, names of one length by their upper-cased 16-bit units.
// Names returned in STATSTG are allocated and freed with CoTaskMemFree.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace compdoc {

using HRESULT = std::int32_t;
using WCHAR16 = char16_t;

// Status codes (the structured-storage values; S_FALSE ends an enumeration).
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
constexpr HRESULT STG_E_PATHNOTFOUND = static_cast<HRESULT>(0x80030003u);
constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
constexpr HRESULT STG_E_SEEKERROR = static_cast<HRESULT>(0x80030019u);
constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
constexpr HRESULT STG_E_SHAREVIOLATION = static_cast<HRESULT>(0x80030020u);
constexpr HRESULT STG_E_INVALIDPARAMETER = static_cast<HRESULT>(0x80030057u);
constexpr HRESULT STG_E_INVALIDHEADER = static_cast<HRESULT>(0x800300FBu);
constexpr HRESULT STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FCu);
constexpr HRESULT STG_E_UNKNOWN = static_cast<HRESULT>(0x800300FDu);
constexpr HRESULT STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FFu);
constexpr HRESULT STG_E_DOCFILECORRUPT = static_cast<HRESULT>(0x80030109u);

// Open modes. Access is read only; the sharing bits decide what a second
// opening of the same file (in this or another process) may do.
constexpr std::uint32_t STGM_READ = 0x0;
constexpr std::uint32_t STGM_WRITE = 0x1;
constexpr std::uint32_t STGM_READWRITE = 0x2;
constexpr std::uint32_t STGM_SHARE_DENY_NONE = 0x40;
constexpr std::uint32_t STGM_SHARE_DENY_READ = 0x30;
constexpr std::uint32_t STGM_SHARE_DENY_WRITE = 0x20;
constexpr std::uint32_t STGM_SHARE_EXCLUSIVE = 0x10;
constexpr std::uint32_t STGM_TRANSACTED = 0x10000;

// Element types in STATSTG.type.
constexpr std::uint32_t STGTY_STORAGE = 1;
constexpr std::uint32_t STGTY_STREAM = 2;

constexpr std::uint32_t STATFLAG_DEFAULT = 0;
constexpr std::uint32_t STATFLAG_NONAME = 1;

constexpr std::uint32_t STREAM_SEEK_SET = 0;
constexpr std::uint32_t STREAM_SEEK_CUR = 1;
constexpr std::uint32_t STREAM_SEEK_END = 2;

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using CLSID = GUID;
using IID = GUID;

inline bool IsEqualGUID(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

inline constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_IUnknown{0x00000000, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IStorage{0x0000000B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IStream{0x0000000C, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IEnumSTATSTG{0x0000000D, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPropertySetStorage{0x0000013A, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct FILETIME {
  std::uint32_t dwLowDateTime;
  std::uint32_t dwHighDateTime;
};

struct STATSTG {
  WCHAR16* pwcsName;  // null with STATFLAG_NONAME; else freed by CoTaskMemFree
  std::uint32_t type;
  std::uint64_t cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  std::uint32_t grfMode;
  std::uint32_t grfLocksSupported;
  CLSID clsid;
  std::uint32_t grfStateBits;
  std::uint32_t reserved;
};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

class IStream : public IUnknown {
 public:
  // Reads up to `count` bytes at the position; *read (when given) gets the
  // number actually read, which is short only at the end of the stream.
  virtual HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* read) = 0;
  // Moves the position from the start, the current position or the end; the
  // new position goes to *newPos when given. A position before 0 fails.
  virtual HRESULT Seek(std::int64_t move, std::uint32_t origin, std::uint64_t* newPos) = 0;
  virtual HRESULT Stat(STATSTG* stat, std::uint32_t flags) = 0;
};

class IEnumSTATSTG : public IUnknown {
 public:
  // Fetches up to `count` elements; S_FALSE when fewer were left.
  virtual HRESULT Next(std::uint32_t count, STATSTG* elements, std::uint32_t* fetched) = 0;
  virtual HRESULT Skip(std::uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
};

class IStorage : public IUnknown {
 public:
  virtual HRESULT OpenStream(const WCHAR16* name, void* reserved1, std::uint32_t mode,
                             std::uint32_t reserved2, IStream** out) = 0;
  virtual HRESULT OpenStorage(const WCHAR16* name, IStorage* priority, std::uint32_t mode,
                              WCHAR16** exclude, std::uint32_t reserved, IStorage** out) = 0;
  virtual HRESULT EnumElements(std::uint32_t reserved1, void* reserved2, std::uint32_t reserved3,
                               IEnumSTATSTG** out) = 0;
  virtual HRESULT Stat(STATSTG* stat, std::uint32_t flags) = 0;
};

}  // namespace compdoc

// Opens the compound file at a 16-bit path (the units are UTF-16; the file
// system gets the path in UTF-8). Only `path`, `mode` and `out` are used; the
// others keep the platform's signature and must be null or 0. Filters reach
// it through the driver's service table, not by symbol.
extern "C" compdoc::HRESULT StgOpenStorage(const compdoc::WCHAR16* path,
                                           compdoc::IStorage* priority, std::uint32_t mode,
                                           compdoc::WCHAR16** exclude, std::uint32_t reserved,
                                           compdoc::IStorage** out);

// Frees what the storage objects allocated for the caller (element names);
// they are malloc blocks, so a filter frees them without linking the driver.
inline void CoTaskMemFree(void* block) { std::free(block); }
