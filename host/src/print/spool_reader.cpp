// The spool reader's entry and its records of pages, polylines, arcs and the
// device's commands (spool_reader.h); the text and image records are read in
// spool_records.cpp.
#include "spool_reader.h"

#include <cstring>

#include "spool_bytes.h"
#include "spool_records.h"

namespace host::print {
namespace {

// Decodes a whole spool file in one forward pass and hands each record to a visitor. ReadSpool
// checks the prelude, then loops: it reads an opcode word, lets the matching reader take the
// fields and the closing 0xFFFF, and calls the visitor only once the record is complete. All
// readers share one SpoolBytes cursor, so they must take the fields in exactly the file's order.
// Damage found at any depth is thrown as SpoolDamage and becomes the failed result in ReadSpool;
// records delivered before it stay delivered.
enum Opcode : uint16_t {
  kNewPage = 1,
  kTerminate = 2,
  kPolylines = 15,
  kArc = 16,
  kSetWindow = 20,
  kGraphicsMode = 31,
  kImage = 32,
  kTabStops = 34,
  kImageText = 35,
  kText = 37,
  kSave = 38,
  kRestore = 39,
  kClip = 40,
  kControl = 41,
};

constexpr uint16_t kEnd = 0xFFFF;

// Word aligns first, so a padding byte after an odd-length field is passed over before the
// comparison. On a mismatch the reported offset lies just after the word that was read.
void End(SpoolBytes& in, const char* record) {
  if (in.Word() != kEnd)
    in.Fail(std::string("a ") + record + " record does not end where it should");
}

SpoolPage ReadPage(SpoolBytes& in) {
  SpoolPage p;
  p.landscape = in.SWord();
  p.width = in.Int();
  p.height = in.Int();
  p.leftMargin = in.Int();
  for (int32_t& v : p.more) v = in.Int();
  in.Block(p.blocks.data(), p.blocks.size());
  for (int32_t& v : p.trailing) v = in.Int();
  End(in, "new page");
  return p;
}

SpoolPolylines ReadPolylines(SpoolBytes& in) {
  SpoolPolylines r;
  // The smallest path is two zero count words, 4 bytes, so with 100 bytes left at most 25 paths
  // are accepted. This bounds the resize before any path is read.
  const size_t n = in.Count(in.Word(), 4, "paths");
  r.paths.resize(n);
  for (SpoolPath& p : r.paths) ReadPath(in, p);
  ReadPathAttrs(in, r.attrs);
  in.Block(r.block.data(), r.block.size());
  const size_t clips = in.Count(in.Word(), 4, "clip paths");
  r.clips.resize(clips);
  for (SpoolPath& p : r.clips) ReadPath(in, p);
  End(in, "polylines");
  return r;
}

SpoolArc ReadArc(SpoolBytes& in) {
  SpoolArc a;
  a.x = in.SWord();
  a.y = in.SWord();
  a.width = in.SWord();
  a.height = in.SWord();
  a.start = in.SWord();
  a.extent = in.SWord();
  ReadPathAttrs(in, a.attrs);
  End(in, "arc");
  return a;
}

// Records whose fields are a fixed number of words, or a counted list of
// word groups for the tab stops.
std::vector<int16_t> ReadWords(SpoolBytes& in, uint16_t opcode) {
  std::vector<int16_t> words;
  auto take = [&](int n) {
    for (int i = 0; i < n; ++i) words.push_back(in.SWord());
  };
  switch (opcode) {
    case kSetWindow: {
      take(2);
      // Stored as its two halves, high one first: 0x00018000 gives 1 and -32768. The record thus
      // always yields 2 + 2 + 8 = 12 words.
      const int32_t v = in.Int();
      words.push_back(static_cast<int16_t>(v >> 16));
      words.push_back(static_cast<int16_t>(v & 0xFFFF));
      take(8);
      break;
    }
    case kGraphicsMode:
      take(5);
      break;
    case kImageText:
      take(9);
      break;
    case kTabStops: {
      const int16_t n = in.SWord();
      words.push_back(n);
      take(1);
      // A stop is four words, hence 8 bytes each. A count of 3 yields 2 + 12 = 14 words in all; a
      // negative count throws here.
      take(static_cast<int>(in.Count(n, 8, "tab stops")) * 4);
      break;
    }
    default:
      break;
  }
  End(in, "device command");
  return words;
}

SpoolControl ReadControl(SpoolBytes& in) {
  SpoolControl c;
  c.code = in.Int();
  // Text of odd length leaves the cursor at an odd offset; the Word inside End skips the padding
  // byte.
  c.text = ReadCounted(in);
  End(in, "printer control");
  return c;
}

}  // namespace

// Count runs before the string is built, so the n bytes from Here() lie within the data. Here()
// does not move the cursor, which is why Skip follows.
std::string ReadCounted(SpoolBytes& in) {
  const size_t n = in.Count(in.Int(), 1, "text bytes");
  std::string s(reinterpret_cast<const char*>(in.Here()), n);
  in.Skip(n);
  return s;
}

void ReadPath(SpoolBytes& in, SpoolPath& p) {
  p.points.resize(in.Count(in.Word(), 8, "points"));
  // Braces evaluate their items left to right, so x is read before y. Function arguments would not
  // guarantee that order.
  for (SpoolPoint& pt : p.points) pt = {in.Int(), in.Int()};
  p.ctrls.resize(in.Count(in.Word(), 8, "control points"));
  for (SpoolPoint& pt : p.ctrls) pt = {in.Int(), in.Int()};
}

namespace {

// Kept apart from the tail because the area fill has the three shadow words between the two parts,
// while the line fill has them back to back.
void ReadFillHead(SpoolBytes& in, SpoolFill& f) {
  f.kind = in.SWord();
  f.value = in.SWord();
  f.angle = in.SWord();
  f.offset1 = in.SWord();
  f.offset2 = in.SWord();
}

void ReadFillTail(SpoolBytes& in, SpoolFill& f) {
  f.rows = in.SWord();
  f.width = in.SWord();
  f.depth = in.SWord();
  int64_t bytes = 0;
  // Each row is padded to whole 16-bit words: 8 rows of width 17 and depth 1 take 8 x 4 = 32
  // bytes. The 64-bit product cannot overflow, and a dimension of zero or less means no pattern
  // bytes.
  if (f.rows > 0 && f.width > 0 && f.depth > 0)
    bytes = int64_t{f.rows} * (((int64_t{f.width} * f.depth + 15) / 16) * 2);
  f.bits.resize(in.Count(bytes, 1, "pattern bytes"));
  in.Block(f.bits.data(), f.bits.size());
  in.Align();
  f.colours.resize(in.Count(in.Word(), 12, "colour entries"));
  for (SpoolColour& c : f.colours) {
    uint8_t entry[12];
    in.Block(entry, sizeof entry);
    uint32_t value;
    // The first four bytes are a value in the machine's own byte order, unlike the big-endian ints
    // elsewhere; its top bit marks the entry transparent. Bytes 4 to 7 are the colour and 8 to 11
    // are dropped.
    std::memcpy(&value, entry, 4);
    c = {entry[4], entry[5], entry[6], entry[7], (value >> 31) != 0};
  }
  in.Align();
}

// Takes five words, 10 bytes; a component keeps only its word's low byte, so 0x01FF becomes 255.
SpoolColour ReadColour(SpoolBytes& in) {
  SpoolColour c;
  c.c = static_cast<uint8_t>(in.Word());
  c.m = static_cast<uint8_t>(in.Word());
  c.y = static_cast<uint8_t>(in.Word());
  c.k = static_cast<uint8_t>(in.Word());
  c.transparent = in.Word() != 0;
  return c;
}

}  // namespace

void ReadPathAttrs(SpoolBytes& in, SpoolPathAttrs& a) {
  a.fill.painted = in.Word() != 0;
  ReadFillHead(in, a.fill);
  a.shadowKind = in.SWord();
  a.shadowX = in.SWord();
  a.shadowY = in.SWord();
  ReadFillTail(in, a.fill);
  a.lineStyle = in.SWord();
  a.lineWidth = in.SWord();
  (void)in.Word();  // always 0
  a.line.painted = in.Word() != 0;
  ReadFillHead(in, a.line);
  ReadFillTail(in, a.line);
  a.fillFg = ReadColour(in);
  a.fillBg = ReadColour(in);
  a.lineFg = ReadColour(in);
  a.lineBg = ReadColour(in);
  a.shadow = ReadColour(in);
  a.drawMode = in.SWord();
  // The flag words do not come in bit order, and the two discarded ones must still be read to keep
  // the later ones in place. Bits 0x2 and 0x4 come from the painted words read earlier. For
  // example, words 1 0 0 0 1 0 0 0 0 with only the area painted give 0x8 + 0x1 + 0x2 = 0xB.
  uint16_t flags = 0;
  if (in.Word()) flags |= 0x8;
  if (in.Word()) flags |= 0x10;
  (void)in.Word();
  (void)in.Word();
  if (in.Word()) flags |= 0x1;
  for (uint16_t bit : {0x20, 0x40, 0x80, 0x100})
    if (in.Word()) flags |= bit;
  if (a.fill.painted) flags |= 0x2;
  if (a.line.painted) flags |= 0x4;
  a.flags = flags;
}

SpoolResult ReadSpool(const uint8_t* data, size_t size, SpoolVisitor& visitor) {
  SpoolResult result;
  SpoolBytes in(data, size);
  try {
    // The size test comes first so that memcmp never reads past short data; empty input fails here
    // at byte 0.
    if (size < kSpoolPreludeSize || std::memcmp(data, kSpoolPrelude, kSpoolPreludeSize) != 0)
      in.Fail("the file is no print stream (its first line is not \"SE serial file V4\")");
    in.Skip(kSpoolPreludeSize);
    for (;;) {
      if (in.atEnd()) in.Fail("the file ends before its end record");
      const size_t at = in.offset();
      const uint16_t opcode = in.Word();
      // Counted before decoding, so the total includes the end record and a record that turns out
      // damaged. Pages are counted only after delivery.
      ++result.records;
      switch (opcode) {
        case kTerminate:
          // Success needs the closing word too; bytes after it are not looked at.
          End(in, "end");
          result.ok = true;
          return result;
        case kNewPage:
          visitor.Page(ReadPage(in));
          ++result.pages;
          break;
        case kPolylines:
          visitor.Polylines(ReadPolylines(in));
          break;
        case kArc:
          visitor.Arc(ReadArc(in));
          break;
        case kText: {
          // A fresh object for each record, since ReadText appends to its runs.
          SpoolText t;
          ReadText(in, t);
          visitor.Text(t);
          break;
        }
        case kImage: {
          SpoolImage image;
          ReadImage(in, image);
          visitor.Image(image);
          break;
        }
        case kClip: {
          uint8_t block[16];
          in.Block(block, sizeof block);
          End(in, "clip");
          // These four values are in machine order, so they come through BlockInt and not Int.
          visitor.Clip({SpoolBytes::BlockInt(block, 0), SpoolBytes::BlockInt(block, 1),
                        SpoolBytes::BlockInt(block, 2), SpoolBytes::BlockInt(block, 3)});
          break;
        }
        case kSave:
          End(in, "save");
          visitor.Save();
          break;
        case kRestore:
          End(in, "restore");
          visitor.Restore();
          break;
        case kControl:
          visitor.Control(ReadControl(in));
          break;
        case kSetWindow:
        case kGraphicsMode:
        case kTabStops:
        case kImageText: {
          const std::vector<int16_t> words = ReadWords(in, opcode);
          visitor.Passed(opcode, words);
          break;
        }
        default:
          // Moves back so that the reported offset is where the record starts, not the byte after
          // its opcode.
          in.Seek(at);
          in.Fail("unknown record " + std::to_string(opcode));
      }
    }
  } catch (const SpoolDamage& d) {
    result.ok = false;
    result.reason = d.what + " (byte " + std::to_string(d.offset) + ")";
  }
  return result;
}

}  // namespace host::print
