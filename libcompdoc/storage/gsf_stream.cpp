// A stream of an opened compound file, read through libgsf, or through the
// checked layout's chain where libgsf lost the stream (a damaged directory
// entry makes it drop every element below that entry). The position is the
// stream's own (it may lie past the end, as the platform allows; reading
// there gives 0 bytes); libgsf's cursor is moved to it before each read.
#include <limits>

#include "storage/compound_file.h"

namespace compdoc::storage {
namespace {

class GsfStream final : public RefCounted<IStream, &IID_IStream> {
 public:
  GsfStream(FilePtr file, std::uint32_t entry, GsfInput* gsf, std::vector<std::uint32_t> chain,
            std::uint32_t mode)
      : file_(std::move(file)),
        entry_(entry),
        gsf_(gsf),
        chain_(std::move(chain)),
        mode_(mode),
        size_(file_->layout.entry(entry).size) {}

  HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* read) override {
    if (read != nullptr) *read = 0;
    if (buffer == nullptr && count > 0) return STG_E_INVALIDPOINTER;
    if (pos_ >= size_ || count == 0) return S_OK;
    std::uint64_t n = std::min<std::uint64_t>(count, size_ - pos_);
    if (gsf_ == nullptr) {
      if (HRESULT hr =
              file_->layout.ReadStream(entry_, chain_, pos_, buffer, static_cast<std::size_t>(n));
          hr != S_OK)
        return hr;
    } else if (static_cast<std::uint64_t>(gsf_input_tell(gsf_)) != pos_ &&
               gsf_input_seek(gsf_, static_cast<gsf_off_t>(pos_), G_SEEK_SET)) {
      return STG_E_READFAULT;
    } else if (gsf_input_read(gsf_, static_cast<std::size_t>(n), static_cast<guint8*>(buffer)) ==
               nullptr) {
      return STG_E_READFAULT;
    }
    pos_ += n;
    if (read != nullptr) *read = static_cast<std::uint32_t>(n);
    return S_OK;
  }

  HRESULT Seek(std::int64_t move, std::uint32_t origin, std::uint64_t* newPos) override {
    std::int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET:
        base = 0;
        break;
      case STREAM_SEEK_CUR:
        base = static_cast<std::int64_t>(pos_);
        break;
      case STREAM_SEEK_END:
        base = static_cast<std::int64_t>(size_);
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    if ((move > 0 && base > std::numeric_limits<std::int64_t>::max() - move) || base + move < 0)
      return STG_E_INVALIDFUNCTION;
    pos_ = static_cast<std::uint64_t>(base + move);
    if (newPos != nullptr) *newPos = pos_;
    return S_OK;
  }

  HRESULT Stat(STATSTG* stat, std::uint32_t flags) override {
    return FillStat(*file_, entry_, mode_, flags, stat);
  }

 private:
  ~GsfStream() override {
    if (gsf_ != nullptr) g_object_unref(gsf_);
  }

  FilePtr file_;
  std::uint32_t entry_;
  GsfInput* gsf_;                     // null: read through the layout
  std::vector<std::uint32_t> chain_;  // the layout's chain, when gsf_ is null
  std::uint32_t mode_;
  std::uint64_t size_;
  std::uint64_t pos_ = 0;
};

}  // namespace

IStream* NewStream(FilePtr file, std::uint32_t entry, GsfInput* gsf, std::uint32_t mode) {
  return new GsfStream(std::move(file), entry, gsf, {}, mode);
}

IStream* NewLayoutStream(FilePtr file, std::uint32_t entry, std::vector<std::uint32_t> chain,
                         std::uint32_t mode) {
  return new GsfStream(std::move(file), entry, nullptr, std::move(chain), mode);
}

}  // namespace compdoc::storage
