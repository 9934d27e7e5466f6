// Fuzz target over the presentation reader: the reading order and the record
// walk of both formats over streams held in memory. The first byte chooses
// the format (bit 0: a Header stream, so the 95 format), whether a Current
// User stream is there (bit 1), whose length the next two bytes give, and
// whether a Pictures stream is (bit 2), whose length the two bytes after
// that give; the streams follow in that order and the rest is the document
// stream. Embedded object storages inflate into temporary files that no
// storage opens. With bit 3 the document bytes are walked as an embedded
// chart's workbook stream instead, on a page of their own. Besides not
// crashing, the import state must let go of everything it kept.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "compdoc/filter_services.h"
#include "convert/container_handlers.h"
#include "records/chart_storage.h"
#include "records/ppt_info.h"
#include "records/reading_order.h"

namespace {

using namespace compdoc;

// A readable stream over its own copy of the bytes. It is born with one reference, which belongs
// to whoever opened it, and deletes itself when the last is released; the private destructor keeps
// it off the stack.
class MemStream final : public IStream {
 public:
  explicit MemStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  HRESULT QueryInterface(const IID&, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* read) override {
    // Seek may leave the position past the end, so it is compared before the subtraction, which
    // would otherwise wrap. With 10 bytes, a read of 4 at position 8 gives 2, and at position 12
    // gives 0. A short read still returns S_OK, so only the count tells the caller.
    std::uint64_t n =
        pos_ < bytes_.size() ? std::min<std::uint64_t>(count, bytes_.size() - pos_) : 0;
    if (n > 0) std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    if (read != nullptr) *read = static_cast<std::uint32_t>(n);
    return S_OK;
  }
  HRESULT Seek(std::int64_t move, std::uint32_t origin, std::uint64_t* newPos) override {
    const std::int64_t base = origin == STREAM_SEEK_SET ? 0
                              : origin == STREAM_SEEK_CUR
                                  ? static_cast<std::int64_t>(pos_)
                                  : static_cast<std::int64_t>(bytes_.size());
    // A target before the start is refused and the position stays as it was; one past the end is
    // accepted. From position 4, a move of -5 gives -1 and fails.
    if (base + move < 0) return STG_E_INVALIDFUNCTION;
    pos_ = static_cast<std::uint64_t>(base + move);
    if (newPos != nullptr) *newPos = pos_;
    return S_OK;
  }
  HRESULT Stat(STATSTG* st, std::uint32_t) override {
    std::memset(st, 0, sizeof *st);
    st->type = STGTY_STREAM;
    st->cbSize = bytes_.size();
    return S_OK;
  }

 private:
  ~MemStream() override = default;
  std::vector<std::uint8_t> bytes_;
  std::uint64_t pos_ = 0;
  std::uint32_t refs_ = 1;
};

// Lives on the stack of the fuzz entry, so AddRef and Release return a fixed 1 and never delete
// it. It has streams but no inner storages and cannot be enumerated.
class MemStorage final : public IStorage {
 public:
  std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>> streams;
  HRESULT QueryInterface(const IID&, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  HRESULT OpenStream(const WCHAR16* name, void*, std::uint32_t, std::uint32_t,
                     IStream** out) override {
    for (const auto& [n, bytes] : streams)
      if (n == name) {
        *out = new MemStream(bytes);
        return S_OK;
      }
    *out = nullptr;
    return STG_E_FILENOTFOUND;
  }
  HRESULT OpenStorage(const WCHAR16*, IStorage*, std::uint32_t, WCHAR16**, std::uint32_t,
                      IStorage** out) override {
    *out = nullptr;
    return STG_E_FILENOTFOUND;
  }
  HRESULT EnumElements(std::uint32_t, void*, std::uint32_t, IEnumSTATSTG** out) override {
    *out = nullptr;
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT Stat(STATSTG* st, std::uint32_t) override {
    std::memset(st, 0, sizeof *st);
    return S_OK;
  }
};

void Quiet2(int, const char*) {}
void Quiet3(int, int, const char*) {}
void QuietLog(const char*) {}
void NoText(char** text) { *text = nullptr; }
void NoInt(int* value) { *value = 0; }
void QuietStg(int, const char*, const char*) {}
// Widens byte by byte and returns the count without the terminator, which is written only if there
// is room: "abc" into 3 units gets none, into 4 it does. The unsigned cast keeps byte 0xE9 as
// 0x00E9 instead of sign-extending it to 0xFFE9.
int ToWide(WCHAR16* dest, const char* source, int count) {
  int i = 0;
  for (; i < count && source[i] != 0; ++i) dest[i] = static_cast<unsigned char>(source[i]);
  if (i < count) dest[i] = 0;
  return i;
}

HRESULT NoStorage(const WCHAR16*, IStorage*, std::uint32_t, WCHAR16**, std::uint32_t,
                  IStorage** out) {
  *out = nullptr;
  return STG_E_FILENOTFOUND;
}
// Ignores the code page, flags and source length and reads up to the zero. The added one counts
// the terminator: "ab" into 8 units returns 3.
int Widen(unsigned, unsigned long, const char* source, int, WCHAR16* dest, int count) {
  return ToWide(dest, source, count) + 1;
}

// Drops the signature so that unlike functions fit one table. The compiler can then no longer
// check a stub against its callers, so each stub's parameters must match what the service of that
// name is called with.
template <class F>
void* Fn(F* f) {
  return reinterpret_cast<void*>(f);
}

ofShlibFuncInfo* Services() {
  // Static, so the table outlives the call and serves every input. The entry with a null name
  // closes it; services with a null function are listed but not provided.
  static ofShlibFuncInfo table[kFilterServiceCount + 1] = {{"OleReportError", Fn(&Quiet2)},
                                                           {"OleReportStatus", Fn(&Quiet3)},
                                                           {"OleLogString", Fn(&QuietLog)},
                                                           {"OleGetUnknownFont", nullptr},
                                                           {"OleGetUnknownObject", nullptr},
                                                           {"OleGetUnknownFormula", nullptr},
                                                           {"OleGetUnknownLink", nullptr},
                                                           {"OleGetSystemDir", Fn(&NoText)},
                                                           {"OleGetUserDir", Fn(&NoText)},
                                                           {"OleGetWqLangDir", Fn(&NoText)},
                                                           {"OleGetDisplayName", Fn(&NoText)},
                                                           {"OleGetWqLang", Fn(&NoInt)},
                                                           {"OleGetNumSlides", Fn(&NoInt)},
                                                           {"OleGetFSBehavior", Fn(&NoInt)},
                                                           {"OleReportStgError", Fn(&QuietStg)},
                                                           {"StgOpenStorage", Fn(&NoStorage)},
                                                           {"sbstowcs", Fn(&ToWide)},
                                                           {"wcstosbs", nullptr},
                                                           {"wcslen", nullptr},
                                                           {"wcscpy", nullptr},
                                                           {"MultiByteToWideChar", Fn(&Widen)},
                                                           {nullptr, nullptr}};
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const bool is95 = (data[0] & 1) != 0;
  const bool withUser = (data[0] & 2) != 0;
  const bool withPictures = (data[0] & 4) != 0;
  // The Pictures length takes two more bytes ahead of the streams. The check for five bytes above
  // covers both cases, so size - at cannot wrap.
  std::size_t at = withPictures ? 5 : 3;
  const std::size_t userLength =
      withUser ? std::min<std::size_t>(data[1] | data[2] << 8, size - at) : 0;
  // Lengths are low byte first and cut to what is left. With 20 bytes and at = 5, a user length of
  // 10 leaves 5, so a Pictures length of 272 becomes 5 and the document stream is empty.
  const std::size_t picturesLength =
      withPictures ? std::min<std::size_t>(data[3] | data[4] << 8, size - at - userLength) : 0;
  MemStorage storage;
  if (is95) storage.streams.push_back({u"Header", std::vector<std::uint8_t>(16)});
  if (withUser)
    storage.streams.push_back(
        {u"Current User", std::vector<std::uint8_t>(data + at, data + at + userLength)});
  at += userLength;
  if (withPictures)
    storage.streams.push_back(
        {u"Pictures", std::vector<std::uint8_t>(data + at, data + at + picturesLength)});
  at += picturesLength;
  storage.streams.push_back(
      {u"PowerPoint Document", std::vector<std::uint8_t>(data + at, data + size)});
  slideconv::pptInfo* info = slideconv::InitPPT(Services());
  // Only borrowed: the storage is a local of this function.
  info->storage = &storage;
  if (data[0] & 8) {
    slideconv::pptStartSlide(info->ge, info->doc);
    // Walks the input bytes directly, not through the storage, after pptStartSlide has begun a
    // page for the chart.
    slideconv::ppt_walk_book_stream(data + at, static_cast<std::uint32_t>(size - at));
  } else {
    slideconv::pptReadPresentation(info);
  }
  // Detached first, so that the release cannot reach the local storage through info.
  info->storage = nullptr;
  slideconv::pptReleaseImport(info);
  // A global import state still set here would carry over into the next input, so it counts as a
  // failure.
  if (slideconv::ppt != nullptr) __builtin_trap();
  return 0;
}
