// Reading and checking the layout of a compound file (see cfb_layout.h for the
// format). Every table index is bounds-checked, every chain is followed with a
// record of the sectors seen so a loop ends the walk, and the directory tree is
// walked with an explicit stack and a visited mark per entry.
#include "storage/cfb_layout.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace compdoc::cfb {
namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kMaxRegular = 0xFFFFFFFAu;
constexpr std::uint32_t kMiniSector = 64;

std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

char16_t Upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // Latin-1 letters; the format upper-cases by the platform's rules, and the
  // names that occur in documents stay within this range.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t count) {
  auto* p = static_cast<std::uint8_t*>(buffer);
  while (count > 0) {
    ssize_t n = pread(fd, p, count, static_cast<off_t>(offset));
    if (n <= 0) return false;
    p += n;
    offset += static_cast<std::uint64_t>(n);
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool NameLess(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = Upper(a[i]), y = Upper(b[i]);
    if (x != y) return x < y;
  }
  return false;
}

bool NameEqual(const std::u16string& a, const std::u16string& b) {
  return !NameLess(a, b) && !NameLess(b, a);
}

HRESULT Layout::ReadSector(std::uint32_t sector, std::vector<std::uint8_t>* out) const {
  out->resize(sector_size_);
  std::uint64_t offset = (static_cast<std::uint64_t>(sector) + 1) << shift_;
  if (sector >= sector_count_ || offset + sector_size_ > file_size_) return STG_E_DOCFILECORRUPT;
  return ReadAt(fd_, offset, out->data(), sector_size_) ? S_OK : STG_E_READFAULT;
}

HRESULT Layout::Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                      std::uint64_t limit, std::size_t needed,
                      std::vector<std::uint32_t>* out) const {
  out->clear();
  if (needed == 0) return S_OK;  // nothing stored: the start sector means nothing
  std::uint32_t s = start;
  // The whole chain is followed, also past the sectors the caller needs, so
  // that a chain looping after its data is refused as well.
  while (s != kEndOfChain) {
    if (s > kMaxRegular || s >= table.size() || s >= limit) return STG_E_DOCFILECORRUPT;
    out->push_back(s);
    if (out->size() > table.size()) return STG_E_DOCFILECORRUPT;  // longer than the table: a loop
    s = table[s];
  }
  if (needed != SIZE_MAX && out->size() < needed) return STG_E_DOCFILECORRUPT;
  std::vector<std::uint32_t> sorted(*out);
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return STG_E_DOCFILECORRUPT;
  if (needed != SIZE_MAX) out->resize(needed);
  return S_OK;
}

HRESULT Layout::Read(int fd) {
  fd_ = fd;
  struct stat st {};
  if (fstat(fd, &st) != 0) return STG_E_READFAULT;
  file_size_ = static_cast<std::uint64_t>(st.st_size);
  std::vector<std::uint8_t> header(512);
  if (file_size_ < 512 || !ReadAt(fd, 0, header.data(), 512)) return STG_E_INVALIDHEADER;
  if (std::memcmp(header.data(), kSignature, 8) != 0) return STG_E_INVALIDHEADER;
  major_ = U16(&header[26]);
  shift_ = U16(&header[30]);
  if (U16(&header[28]) != 0xFFFE ||
      !((major_ == 3 && shift_ == 9) || (major_ == 4 && shift_ == 12)) || U16(&header[32]) != 6)
    return STG_E_INVALIDHEADER;
  sector_size_ = 1u << shift_;
  if (file_size_ < sector_size_) return STG_E_DOCFILECORRUPT;
  // Only whole sectors count: libgsf reads sectors whole, so data in a cut
  // last sector cannot be read and the file is taken as damaged there.
  sector_count_ = (file_size_ - sector_size_) >> shift_;
  mini_cutoff_ = U32(&header[56]);
  if (mini_cutoff_ != 4096) return STG_E_DOCFILECORRUPT;
  if (HRESULT hr = ReadTables(header); hr != S_OK) return hr;
  if (HRESULT hr = ReadDirectory(U32(&header[48])); hr != S_OK) return hr;
  // The mini FAT and the mini stream.
  std::vector<std::uint32_t> chain;
  if (HRESULT hr = Chain(fat_, U32(&header[60]), sector_count_, SIZE_MAX, &chain); hr != S_OK)
    return hr;
  mini_fat_.clear();
  std::vector<std::uint8_t> sector;
  for (std::uint32_t s : chain) {
    if (HRESULT hr = ReadSector(s, &sector); hr != S_OK) return hr;
    for (std::uint32_t i = 0; i < sector_size_; i += 4) mini_fat_.push_back(U32(&sector[i]));
  }
  const DirEntry& root = entries_[0];
  std::uint64_t mini_size = major_ == 3 ? (root.size & 0xFFFFFFFFu) : root.size;
  std::size_t needed = static_cast<std::size_t>((mini_size + sector_size_ - 1) >> shift_);
  if (needed > sector_count_) return STG_E_DOCFILECORRUPT;
  if (HRESULT hr = Chain(fat_, root.start, sector_count_, needed, &chain); hr != S_OK) return hr;
  mini_chain_ = chain;
  if (!chain.empty() && ((static_cast<std::uint64_t>(chain.back()) + 1) << shift_) +
                                (mini_size - ((needed - 1) << shift_)) >
                            file_size_)
    return STG_E_DOCFILECORRUPT;
  mini_sector_count_ = mini_size / kMiniSector;  // whole mini sectors, as libgsf reads them
  return BuildTree();
}

HRESULT Layout::ReadTables(const std::vector<std::uint8_t>& header) {
  std::uint32_t fat_count = U32(&header[44]);
  if (fat_count > sector_count_) return STG_E_DOCFILECORRUPT;
  std::vector<std::uint32_t> fat_sectors;
  for (int i = 0; i < 109 && fat_sectors.size() < fat_count; ++i)
    fat_sectors.push_back(U32(&header[76 + 4 * i]));
  // DIFAT sectors: entries then the next DIFAT sector in the last slot.
  std::uint32_t next = U32(&header[68]);
  std::vector<std::uint8_t> sector;
  std::vector<bool> seen(sector_count_, false);
  while (fat_sectors.size() < fat_count) {
    if (next >= sector_count_ || seen[next]) return STG_E_DOCFILECORRUPT;
    seen[next] = true;
    if (HRESULT hr = ReadSector(next, &sector); hr != S_OK) return hr;
    std::uint32_t per = sector_size_ / 4 - 1;
    for (std::uint32_t i = 0; i < per && fat_sectors.size() < fat_count; ++i)
      fat_sectors.push_back(U32(&sector[4 * i]));
    next = U32(&sector[4 * per]);
  }
  // FAT sectors usually follow each other: each run is read in one call.
  fat_.assign(static_cast<std::size_t>(fat_count) * (sector_size_ / 4), 0);
  std::vector<std::uint8_t> run;
  for (std::size_t k = 0; k < fat_sectors.size();) {
    std::size_t n = 1;
    while (k + n < fat_sectors.size() && fat_sectors[k + n] == fat_sectors[k] + n) ++n;
    std::uint64_t first = fat_sectors[k];
    if (first + n > sector_count_) return STG_E_DOCFILECORRUPT;
    run.resize(n * sector_size_);
    if (!ReadAt(fd_, (first + 1) << shift_, run.data(), run.size())) return STG_E_READFAULT;
    for (std::size_t i = 0; i < run.size(); i += 4)
      fat_[k * (sector_size_ / 4) + i / 4] = U32(&run[i]);
    k += n;
  }
  return S_OK;
}

HRESULT Layout::ReadDirectory(std::uint32_t first) {
  std::vector<std::uint32_t> chain;
  if (HRESULT hr = Chain(fat_, first, sector_count_, SIZE_MAX, &chain); hr != S_OK) return hr;
  if (chain.empty()) return STG_E_DOCFILECORRUPT;
  entries_.clear();
  std::vector<std::uint8_t> sector;
  for (std::uint32_t s : chain) {
    if (HRESULT hr = ReadSector(s, &sector); hr != S_OK) return hr;
    for (std::uint32_t off = 0; off < sector_size_; off += 128) {
      const std::uint8_t* d = &sector[off];
      DirEntry e;
      std::uint16_t name_bytes = std::min<std::uint16_t>(U16(d + 64), 64);
      for (int i = 0; i + 1 < name_bytes / 2; ++i) {
        char16_t c = U16(d + 2 * i);
        if (c == 0) break;
        e.name.push_back(c);
      }
      e.type = d[66];
      e.left = U32(d + 68);
      e.right = U32(d + 72);
      e.child = U32(d + 76);
      e.clsid.Data1 = U32(d + 80);
      e.clsid.Data2 = U16(d + 84);
      e.clsid.Data3 = U16(d + 86);
      std::memcpy(e.clsid.Data4, d + 88, 8);
      e.start = U32(d + 116);
      e.size = static_cast<std::uint64_t>(U32(d + 120)) |
               (major_ == 3 ? 0 : static_cast<std::uint64_t>(U32(d + 124)) << 32);
      entries_.push_back(std::move(e));
    }
  }
  if (entries_[0].type != 5) return STG_E_DOCFILECORRUPT;
  return S_OK;
}

HRESULT Layout::BuildTree() {
  // The root has no siblings and a stream no child; libgsf would follow such
  // links where this walk does not, so the two would see different trees.
  if (entries_[0].left != kNoEntry || entries_[0].right != kNoEntry) return STG_E_DOCFILECORRUPT;
  children_.assign(entries_.size(), {});
  std::vector<bool> visited(entries_.size(), false);
  visited[0] = true;
  std::vector<std::uint32_t> storages{0};
  while (!storages.empty()) {
    std::uint32_t parent = storages.back();
    storages.pop_back();
    std::vector<std::uint32_t> stack;
    if (entries_[parent].child != kNoEntry) stack.push_back(entries_[parent].child);
    while (!stack.empty()) {
      std::uint32_t i = stack.back();
      stack.pop_back();
      if (i >= entries_.size() || visited[i]) return STG_E_DOCFILECORRUPT;
      visited[i] = true;
      const DirEntry& e = entries_[i];
      if (e.type != STGTY_STORAGE && e.type != STGTY_STREAM) return STG_E_DOCFILECORRUPT;
      if (e.type == STGTY_STREAM && e.child != kNoEntry) return STG_E_DOCFILECORRUPT;
      if (e.name.empty()) return STG_E_DOCFILECORRUPT;  // every element is named
      children_[parent].push_back(i);
      if (e.type == STGTY_STORAGE) storages.push_back(i);
      if (e.left != kNoEntry) stack.push_back(e.left);
      if (e.right != kNoEntry) stack.push_back(e.right);
    }
    auto& kids = children_[parent];
    std::stable_sort(kids.begin(), kids.end(), [this](std::uint32_t a, std::uint32_t b) {
      return NameLess(entries_[a].name, entries_[b].name);
    });
    // Names are unique in a storage; two alike would make lookups ambiguous.
    for (std::size_t k = 1; k < kids.size(); ++k)
      if (NameEqual(entries_[kids[k - 1]].name, entries_[kids[k]].name))
        return STG_E_DOCFILECORRUPT;
  }
  return S_OK;
}

HRESULT Layout::CheckStream(std::uint32_t index) const {
  std::vector<std::uint32_t> chain;
  return StreamChain(index, &chain);
}

HRESULT Layout::StreamChain(std::uint32_t index, std::vector<std::uint32_t>* chain) const {
  const DirEntry& e = entries_[index];
  chain->clear();
  if (e.size == 0) return S_OK;
  if (e.size < mini_cutoff_) {
    std::size_t needed = static_cast<std::size_t>((e.size + kMiniSector - 1) / kMiniSector);
    return Chain(mini_fat_, e.start, mini_sector_count_, needed, chain);
  }
  if (((e.size + sector_size_ - 1) >> shift_) > sector_count_) return STG_E_DOCFILECORRUPT;
  std::size_t needed = static_cast<std::size_t>((e.size + sector_size_ - 1) >> shift_);
  if (HRESULT hr = Chain(fat_, e.start, sector_count_, needed, chain); hr != S_OK) return hr;
  std::uint64_t tail = e.size - (static_cast<std::uint64_t>(needed - 1) << shift_);
  if (((static_cast<std::uint64_t>(chain->back()) + 1) << shift_) + tail > file_size_)
    return STG_E_DOCFILECORRUPT;
  return S_OK;
}

HRESULT Layout::ReadStream(std::uint32_t index, const std::vector<std::uint32_t>& chain,
                           std::uint64_t offset, void* buffer, std::size_t count) const {
  const bool mini = entries_[index].size < mini_cutoff_;
  const std::uint64_t unit = mini ? kMiniSector : sector_size_;
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (count > 0) {
    const std::uint64_t k = offset / unit, inner = offset % unit;
    if (k >= chain.size()) return STG_E_READFAULT;
    std::uint64_t at = 0;
    if (mini) {
      // A mini sector lies in the mini stream, whose own sectors are the root's chain.
      const std::uint64_t in_mini = static_cast<std::uint64_t>(chain[k]) * kMiniSector + inner;
      const std::uint64_t s = in_mini >> shift_;
      if (s >= mini_chain_.size()) return STG_E_READFAULT;
      at = ((static_cast<std::uint64_t>(mini_chain_[s]) + 1) << shift_) +
           (in_mini & (sector_size_ - 1));
    } else {
      at = ((static_cast<std::uint64_t>(chain[k]) + 1) << shift_) + inner;
    }
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, unit - inner));
    if (!ReadAt(fd_, at, out, n)) return STG_E_READFAULT;
    out += n;
    offset += n;
    count -= n;
  }
  return S_OK;
}

std::uint32_t Layout::Find(std::uint32_t storage, const std::u16string& name) const {
  for (std::uint32_t i : children_[storage])
    if (NameEqual(entries_[i].name, name)) return i;
  return kNoEntry;
}

}  // namespace compdoc::cfb
