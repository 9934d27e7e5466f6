// The fill pattern glom file. See fill_patterns.h.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_streams.h"
#include "graphics/filter_runtime.h"
#include "pictures/fill_patterns.h"
#include "pictures/raster_records.h"
#include "runtime/colour_bits.h"
#include "runtime/profile.h"

namespace slideconv {

namespace {

// Reads fill patterns from a single file that packs many named members behind a text directory.
// open_glom_file parses the directory once into the conversion record, find_in_glom opens the file
// on demand and places the stream at a member, and readPatternMember then reads the tile from that
// position. The stream, directory and count live in the record until close_glom_file drops them,
// which also happens on each failed open. The directory, with its count line, has to fit in the
// first 40,000 bytes.
constexpr std::size_t kDirectoryLimit = 40000;
constexpr std::size_t kNameLimit = 15;

// The language suffix of the directory picks the file: one starting with "eng" gives datafile.dat,
// while "fra" would give datafile.fra. Without a language directory the current one is used.
std::string glomPath(const CvtFileRec* rec) {
  const char* dir = rec->lang_dir != nullptr ? rec->lang_dir : ".";
  char suffix[32] = {};
  getLangSuffixFromPath(dir, suffix);
  if (std::strncmp(suffix, "eng", 3) == 0) return std::string(dir) + "/datafile.dat";
  return std::string(dir) + "/datafile." + suffix;
}

// The message is used as a format and must hold exactly one %s, for the path. Closing here leaves
// the record as if nothing had been opened, so a later call tries again from the start.
int glomError(GEstate* ge, CvtFileRec* rec, const char* message, const std::string& path) {
  std::fprintf(stderr, message, path.c_str());
  close_glom_file(ge, rec);
  return kGlomFileError;
}

// A decimal number of the directory from `at` up to `end` (not included); false when it is none.
bool readNumber(const char* at, const char* end, long long* out) {
  if (at >= end) return false;
  long long v = 0;
  for (; at < end; ++at) {
    // Signs, blanks and a carriage return are refused too, so a directory line has to end in a
    // bare newline right after its number.
    if (*at < '0' || *at > '9') return false;
    v = v * 10 + (*at - '0');
    // Checked after each digit, which keeps v far below the range of long long: 2147483647 passes,
    // 2147483648 does not.
    if (v > INT32_MAX) return false;
  }
  *out = v;
  return true;
}

}  // namespace

std::uint8_t flip_bits(std::uint8_t byte) { return static_cast<std::uint8_t>(BitSpin(byte)); }

void close_glom_file(GEstate* ge, CvtFileRec* rec) {
  // The count goes to zero together with the directory, so no lookup can walk freed entries.
  rec->glom_count = 0;
  gfree(ge, rec->glom_dir);
  rec->glom_dir = nullptr;
  // A stream that is stdin is only forgotten, since it belongs to the process.
  if (rec->glom_stream != nullptr && rec->glom_stream != stdin) std::fclose(rec->glom_stream);
  rec->glom_stream = nullptr;
}

int open_glom_file(GEstate* ge, CvtFileRec* rec) {
  if (rec->glom_stream != nullptr) return 0;
  const std::string path = glomPath(rec);
  rec->glom_stream = cvtGetFP(ge, path.c_str(), "r");
  if (rec->glom_stream == nullptr)
    return glomError(ge, rec, "Could not open fill pattern glomfile: %s\n", path);
  // One read takes in the whole directory; in a short file it also picks up member data, which the
  // line count keeps from being parsed.
  std::vector<char> head(kDirectoryLimit);
  const std::size_t got = std::fread(head.data(), 1, head.size(), rec->glom_stream);
  const char* const begin = head.data();
  const char* const end = begin + got;
  const char* line = begin;
  const char* nl =
      static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
  long long count = 0;
  if (nl == nullptr || !readNumber(line, nl, &count))
    return glomError(ge, rec, "Fill pattern glomfile damaged: %s\n", path);
  // Every directory line takes at least four bytes within the first 40,000.
  if (count > static_cast<long long>(kDirectoryLimit / 4))
    return glomError(ge, rec, "Fill pattern glomfile too large: %s\n", path);
  // Entries are gathered here and copied to the record only when the whole directory is good.
  std::vector<GlomEntry> entries(static_cast<std::size_t>(count));
  std::vector<long long> sizes(entries.size());
  line = nl + 1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // True when the previous line's newline was the very last byte of the room, so that this line
    // would start outside it.
    if (static_cast<std::size_t>(line - begin) >= kDirectoryLimit)
      return glomError(ge, rec, "Fill pattern glomfile too large: %s\n", path);
    nl = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    if (nl == nullptr) {
      // A line cut at the 40,000th byte reaches past the directory's room; one cut by the end of
      // the file is a count beyond the directory.
      return glomError(ge, rec,
                       got == kDirectoryLimit ? "Fill pattern glomfile too large: %s\n"
                                              : "Fill pattern glomfile damaged: %s\n",
                       path);
    }
    const char* blank =
        static_cast<const char*>(std::memchr(line, ' ', static_cast<std::size_t>(nl - line)));
    if (blank == nullptr || !readNumber(blank + 1, nl, &sizes[i]))
      return glomError(ge, rec, "Fill pattern glomfile damaged: %s\n", path);
    GlomEntry& e = entries[i];
    std::memset(e.name, 0, sizeof e.name);
    // The name is cut to 15 bytes; the memset before it leaves zeros behind a shorter one.
    std::memcpy(e.name, line, std::min(static_cast<std::size_t>(blank - line), kNameLimit));
    line = nl + 1;
  }
  // Members lie back to back after the directory, in its order, so the offsets are running sums.
  // With a directory ending at byte 60 and sizes 134 and 70, the offsets are 60 and 194.
  long long start = line - begin;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (start > INT32_MAX) return glomError(ge, rec, "Fill pattern glomfile damaged: %s\n", path);
    entries[i].offset = static_cast<std::int32_t>(start);
    start += sizes[i];
  }
  // A count of zero is a valid file: the directory stays null and lookups find nothing.
  if (!entries.empty()) {
    rec->glom_dir = static_cast<GlomEntry*>(gloc(ge, entries.size() * sizeof(GlomEntry)));
    if (rec->glom_dir == nullptr)
      return glomError(ge, rec, "Fill pattern glomfile too large: %s\n", path);
    std::memcpy(rec->glom_dir, entries.data(), entries.size() * sizeof(GlomEntry));
  }
  rec->glom_count = static_cast<std::int32_t>(entries.size());
  return 0;
}

std::FILE* find_in_glom(GEstate* ge, CvtFileRec* rec, const char* name) {
  if (open_glom_file(ge, rec) != 0) return nullptr;
  for (int i = 0; i < rec->glom_count; ++i) {
    // The first entry wins when a name occurs twice.
    if (std::strcmp(rec->glom_dir[i].name, name) != 0) continue;
    if (std::fseek(rec->glom_stream, rec->glom_dir[i].offset, SEEK_SET) != 0) return nullptr;
    // This is the record's own stream, so the caller reads from it but must not close it.
    return rec->glom_stream;
  }
  return nullptr;
}

void readPatternMember(GEstate* ge, std::FILE* stream, int id, CvtBitPattern* p) {
  std::uint8_t head[6];
  if (std::fread(head, 1, sizeof head, stream) != sizeof head) return;
  // Up to this point a short or unknown header leaves the pattern as the caller passed it.
  if (head[0] != 0 || head[1] != 0) return;
  p->id = id;
  // Width and height are stored low byte first: 16, 0, 8, 0 means 16 by 8 pixels, which gives 2
  // bytes a row and 16 in all.
  p->width = head[2] + 256 * head[3];
  p->height = head[4] + 256 * head[5];
  p->row_bytes = (p->width + 7) / 8;
  const std::size_t bytes = static_cast<std::size_t>(p->row_bytes) * p->height;
  if (bytes == 0) return;
  // The tile cannot be larger than what the file still holds.
  struct stat st {};
  const long at = std::ftell(stream);
  if (fstat(fileno(stream), &st) != 0 || at < 0 ||
      bytes > static_cast<std::size_t>(st.st_size - at)) {
    *p = CvtBitPattern{0, p->name, 0, 0, 0, nullptr};
    return;
  }
  auto* bits = static_cast<std::uint8_t*>(gloc(ge, bytes));
  if (bits == nullptr || std::fread(bits, 1, bytes, stream) != bytes) {
    gfree(ge, bits);
    *p = CvtBitPattern{0, p->name, 0, 0, 0, nullptr};
    return;
  }
  for (std::size_t i = 0; i < bytes; ++i) bits[i] = flip_bits(bits[i]);
  // The pattern now owns the tile, which came from gloc and has to go back through gfree.
  p->bits = bits;
}

}  // namespace slideconv
