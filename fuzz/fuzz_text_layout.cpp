// Fuzz target over text layout: the geometry and attributes an importer hands the text object from
// a file (bounder outlines, margins, widths, alignment, line height, zoom, field and run
// transforms, sizes, spacing) and the characters, measured and fitted with the URW metrics of the
// build's install folder, then walked by the extent, hit tests, line operations and an edit in lift
// mode. Besides not crashing or hanging, run lengths keep adding up to the character count and a
// successful measure leaves the text measured.
#include "runtime/text_layout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/text_geometry.h"
#include "runtime/text_xform.h"

namespace {

// A trap ends the process on the spot, so the input that broke a rule is the one reported.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A cursor over the input that yields zeros once the bytes run out, so a short input still gives
// every later setting a defined value. What a byte means depends on how many were drawn before it,
// so adding or moving a draw changes the meaning of existing corpus files.
struct Bytes {
  const uint8_t* p;
  size_t n;
  unsigned u8() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  unsigned u16() { return u8() | u8() << 8; }
  // Values from 0x8000 up turn negative: 0xFFFF gives -1, and the range is -32768 to 32767.
  int s16() { return static_cast<int16_t>(u16()); }
};

// Indexed below with u8() % 7, so the number of names and that modulus must change together.
const char* const kFamilies[] = {"Times",       "Helvetica",     "Courier",     "Palatino",
                                 "Avant Garde", "Zapf Dingbats", "NoSuchFamily"};

// Runs its body once per process. The string is static because DezoMorvexDir points into its
// storage, and HOME is replaced before wqtInitFonts so that results don't depend on who runs the
// target.
void StartFonts() {
  static bool started = false;
  if (started) return;
  started = true;
  static std::string install = std::string(GW_BINARY_DIR) + "/install";
  setenv("HOME", "/nonexistent-fuzz-home", 1);  // no user font map
  DezoMorvexDir = install.data();
  int result = 0;
  wqtInitFonts(&result);
}

// Adds up the lengths of the segCount runs and compares them with the character count. Empty text
// passes whatever its runs hold.
void CheckRuns(WqText* t) {
  long long covered = 0;
  const int n = segCount(t, -1, nullptr);
  for (int i = 0; i < n; ++i) covered += t->runs[i].length;
  Check(t->count == 0 || covered == t->count);
}

// A measure must either return an error string or set kStateMeasured; doing neither traps. The
// string is freed only after the test.
void Measure(WqText* t) {
  char* error = constructForPrint(t);
  Check(error != nullptr || (t->state & kStateMeasured));
  freeErrString(error);
}

}  // namespace

// Bits of the first byte switch the options: 1 polygon bounder, 2 field width, 4 line height, 8
// run angle and shear, 16 zoom, 32 field transform, 64 and 128 the two closing passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartFonts();
  Bytes in{data, size};
  const unsigned flags = in.u8();
  WqText text{};
  WqTextAttr defaults{};
  defaults.family = const_cast<char*>(kFamilies[in.u8() % 7]);
  defaults.size = (4 + in.u8() % 69) * 10000;
  setDefaultTextAttrs(&text, &defaults, kMaskFamily | kMaskSize);

  const int alignment = static_cast<int>(in.u8() % 4);
  const int margins[4] = {int(in.u8()) * 4, int(in.u8()) * 4, int(in.u8()) * 4, int(in.u8()) * 4};
  const GEpoint anchor{in.s16() * 4, in.s16() * 4};
  std::vector<GEpath> paths;
  std::vector<std::vector<GEpoint>> points;
  if (flags & 1) {
    const int polys = 1 + static_cast<int>(in.u8() % 3);
    for (int p = 0; p < polys; ++p) {
      // Three to eight points for each polygon.
      points.emplace_back(3 + in.u8() % 6);
      for (GEpoint& pt : points.back()) pt = GEpoint{in.s16() / 4, in.s16() / 4};
    }
    // The paths borrow the point storage, so the inner vectors must not be resized from here on.
    for (auto& pts : points)
      paths.push_back(GEpath{static_cast<int>(pts.size()), 0, pts.data(), nullptr});
  }
  const int width = static_cast<int>(in.u16() % 8000);
  const int height = 50 + static_cast<int>(in.u16() % 2000);
  // Height is at least 50, so 0 can stand for "not set" further down.
  const int line_height = (flags & 4) ? height : 0;
  const int zoom_x = 250 + static_cast<int>(in.u16() % 4000),
            zoom_y = 250 + static_cast<int>(in.u16() % 4000);
  WqTextAttr field{};
  field.angle = in.s16() * 100;
  field.x_scale = 2000 + static_cast<int>(in.u16() % 30000);
  field.y_scale = 2000 + static_cast<int>(in.u16() % 30000);
  field.shear = in.s16() % 10000;

  // The characters, then up to three attribute ranges over them.
  std::vector<TXStr> chars;
  const int count = static_cast<int>(in.u8() % 200);
  for (int i = 0; i < count; ++i) {
    const unsigned c = in.u8();
    // The tests run in order: 187 divides by both 11 and 17 and becomes a space, 34 a newline, 29
    // a tab. Byte 0 becomes a space too, so no zero character enters the text.
    chars.push_back(static_cast<TXStr>(c % 11 == 0 ? 32 : c % 17 == 0 ? 10 : c % 29 == 0 ? 9 : c));
  }
  if (!chars.empty()) insChars(&text, chars.data(), 0, static_cast<int>(chars.size()));
  for (int r = 0; r < 3 && text.count > 0; ++r) {
    WqTextAttr a{};
    a.family = const_cast<char*>(kFamilies[in.u8() % 7]);
    a.size = (4 + in.u8() % 69) * 10000;
    a.weight = in.u8() & 1;
    a.underline = static_cast<int>(in.u8() % 3);
    a.spacing_x = in.s16() % 200;
    a.disp_y = in.s16() % 200;
    // Drawn even when bit 8 is clear, so flipping that bit doesn't shift the bytes that follow.
    const int angle = in.s16() * 100, shear = in.s16() % 5000;
    a.angle = (flags & 8) ? angle : 0;
    a.shear = (flags & 8) ? shear : 0;
    a.x_scale = 2000 + static_cast<int>(in.u16() % 30000);
    a.y_scale = a.x_scale;
    const int start = static_cast<int>(in.u8()) % text.count;
    // Keeps the range inside the text: with 10 characters and start 7, n is 1 to 3.
    const int n = 1 + static_cast<int>(in.u8()) % (text.count - start);
    setTextAttrs(&text, &a,
                 kMaskFamily | kMaskSize | kMaskWeight | kMaskUnderline | kMaskSpacingX |
                     kMaskDispY | kMaskAngle | kMaskShear | kMaskXScale | kMaskYScale,
                 start, n);
    CheckRuns(&text);
  }

  setPos(&text, &anchor);
  if (!paths.empty()) {
    TxBounder bounder{0, static_cast<int>(paths.size()), paths.data()};
    wqtSetBounder(&text, &bounder, margins[0], margins[1], margins[2], margins[3], nullptr,
                  nullptr);
  }
  if (flags & 2) wqtSetFieldWidth(&text, width);
  if (line_height != 0) wqtSetLineHeight(&text, line_height);
  wqtSetAlignment(&text, alignment);
  if (flags & 16) wqtSetZoom(&text, zoom_x, zoom_y);
  if (flags & 32)
    wqtSetFieldTransform(&text, &field, kMaskAngle | kMaskXScale | kMaskYScale | kMaskShear);

  Measure(&text);
  std::int32_t rect[4];
  freeErrString(getOverallBounder(&text, 0, -1, rect));
  freeErrString(getMaxBounds(&text, 0, text.count, rect));
  GEpoint p{};
  for (int i = 0; i <= text.count; i += 7) pointAtIndex(&text, i, &p);
  for (int k = 0; k < 4; ++k) {
    const GEpoint at{anchor.x + in.s16(), anchor.y + in.s16()};
    const int index = indexAtPoint(&text, &at);
    // An index equal to the count is allowed, being the position after the last character.
    Check(index >= 0 && index <= text.count);
    wqtNRindexAtPoint(&text, &at);
  }
  GEpoint corners[4];
  wqtMinimumFormatRectSize(&text, 0, 0, &corners[0], &corners[1], &corners[2], &corners[3]);
  int ws = 0, we = 0, ls = 0, le = 0;
  getWordIndices(&text, static_cast<int>(in.u8()), &ws, &we, &ls, &le);

  // An edit in lift mode, fitted again from the snapshot.
  if (text.count > 0 && (text.state & kStateMeasured)) {
    text.edit.lift = 1;
    // The insertion point may equal the count, which appends; the deletion below always names an
    // existing character.
    const int at = static_cast<int>(in.u8()) % (text.count + 1);
    const TXStr c = static_cast<TXStr>('a' + in.u8() % 26);
    if (at >= text.edit.first_editable) insChars(&text, &c, at, 1);
    const int del = static_cast<int>(in.u8()) % text.count;
    if (del >= text.edit.first_editable) delChars(&text, del, 1);
    CheckRuns(&text);
    Measure(&text);
    if (text.snapshot != nullptr)
      for (int i = 0; i < text.count; ++i) getOldIndex(&text, text.snapshot, i);
    wqtClearOldText(&text);
  }
  if (flags & 64) wqtLineBreaksToNewlines(&text);
  if (flags & 128) wqtDeleteHiddenChars(&text);
  CheckRuns(&text);
  dwqtext(&text);
  return 0;
}
