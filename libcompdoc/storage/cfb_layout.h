// The checked layout of one compound file: header, sector allocation tables,
// directory and the tree of each storage, read by the layer itself before
// libgsf is given the file. libgsf tolerates damage (looping chains, cycles
// in the directory tree, a cut file) by guessing; this layer refuses it with
// a status instead, so that a damaged file never yields invented bytes.
//
// Format (version 3 or 4, little-endian):
//   header    512 bytes: signature D0 CF 11 E0 A1 B1 1A E1, sector shift (9 or
//             12), mini sector shift 6, FAT sector count, first directory
//             sector, mini cutoff 4096, first mini FAT sector, first DIFAT
//             sector and count, 109 DIFAT entries
//   sector i  at (i + 1) << shift; chains follow the FAT to 0xFFFFFFFE
//   directory 128-byte entries: name (32 UTF-16 units), name length, type
//             (1 storage, 2 stream, 5 root), left/right sibling, child,
//             class id, start sector, size
//   streams   under the cutoff live in the mini stream (the root's chain) in
//             64-byte sectors chained by the mini FAT
// Invariants after Read(): every entry reachable from the root is visited
// once (no cycles), entry 0 is the root, and children() lists each storage's
// elements in the format's name order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compdoc/storage.h"

namespace compdoc::cfb {

constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;

struct DirEntry {
  std::u16string name;
  std::uint8_t type = 0;  // 1 storage, 2 stream, 5 root
  CLSID clsid{};
  std::uint32_t left = kNoEntry, right = kNoEntry, child = kNoEntry;
  std::uint32_t start = 0;
  std::uint64_t size = 0;
};

// Name order of the format: shorter first, then by upper-cased units.
bool NameLess(const std::u16string& a, const std::u16string& b);
bool NameEqual(const std::u16string& a, const std::u16string& b);

class Layout {
 public:
  // Reads and checks the structure of the file open on `fd`.
  // STG_E_INVALIDHEADER: not a compound file; STG_E_DOCFILECORRUPT: damaged.
  [[nodiscard]] HRESULT Read(int fd);

  // Checks that the stream's sector chain holds its bytes inside the file,
  // without loops. STG_E_DOCFILECORRUPT otherwise.
  [[nodiscard]] HRESULT CheckStream(std::uint32_t entry) const;
  // The same, giving the chain: the sectors that hold the stream's bytes in
  // order (64-byte mini sectors for a stream under the cutoff).
  [[nodiscard]] HRESULT StreamChain(std::uint32_t entry, std::vector<std::uint32_t>* chain) const;
  // Reads `count` bytes of the stream from `offset` (offset + count inside
  // its size) through the chain StreamChain gave.
  [[nodiscard]] HRESULT ReadStream(std::uint32_t entry, const std::vector<std::uint32_t>& chain,
                                   std::uint64_t offset, void* buffer, std::size_t count) const;

  const DirEntry& entry(std::uint32_t i) const { return entries_[i]; }
  const std::vector<std::uint32_t>& children(std::uint32_t storage) const {
    return children_[storage];
  }
  // The child of `storage` named `name` (compared without case), or kNoEntry.
  std::uint32_t Find(std::uint32_t storage, const std::u16string& name) const;

 private:
  [[nodiscard]] HRESULT ReadSector(std::uint32_t sector, std::vector<std::uint8_t>* out) const;
  [[nodiscard]] HRESULT Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                              std::uint64_t limit, std::size_t needed,
                              std::vector<std::uint32_t>* out) const;
  [[nodiscard]] HRESULT ReadTables(const std::vector<std::uint8_t>& header);
  [[nodiscard]] HRESULT ReadDirectory(std::uint32_t first);
  [[nodiscard]] HRESULT BuildTree();

  int fd_ = -1;
  std::uint64_t file_size_ = 0;
  std::uint32_t shift_ = 9;
  std::uint32_t sector_size_ = 512;
  std::uint64_t sector_count_ = 0;  // whole sectors inside the file
  int major_ = 3;
  std::uint32_t mini_cutoff_ = 4096;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> mini_fat_;
  std::uint64_t mini_sector_count_ = 0;    // 64-byte sectors held by the mini stream
  std::vector<std::uint32_t> mini_chain_;  // the mini stream's sectors
  std::vector<DirEntry> entries_;
  std::vector<std::vector<std::uint32_t>> children_;
};

}  // namespace compdoc::cfb
