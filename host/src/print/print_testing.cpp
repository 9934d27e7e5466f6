// The print service's test API (host/testing/print_testing.h): a visitor of
// the spool reader that keeps what the pages hold.
#include "host/testing/print_testing.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "../x11/x_layer.h"
#include "print_internal.h"
#include "ps_writer.h"
#include "spool_reader.h"

namespace host::print {
namespace {

// Turns spool bytes into plain structures that tests can compare, and remembers what the latest
// recorded finish printed. Recorder collects pages, texts and polylines while ReadSpool walks the
// bytes, and ReadBack then adds the reader's outcome. NoteFinish counts finishes and, while
// recording is on, reads the spool file the same way; the exported functions read, switch and
// reset that state under its mutex. Texts and polylines belong to the latest page, so those that
// arrive before a page are dropped.
class Recorder final : public SpoolVisitor {
 public:
  explicit Recorder(hosttest::PrintedSpool* out) : out_(out) {}
  void Page(const SpoolPage& p) override {
    hosttest::PrintedPage page;
    page.width = p.width;
    page.height = p.height;
    page.landscape = p.landscape;
    page.leftMargin = p.leftMargin;
    out_->pages.push_back(page);
  }
  void Control(const SpoolControl& c) override {
    if (c.code == kControlColourDevice) out_->colourDevice = std::atoi(c.text.c_str());
  }
  void Text(const SpoolText& t) override {
    if (out_->pages.empty()) return;
    for (const SpoolRun& run : t.runs) {
      // The name is looked up once for the run, since its segments share it; a run without
      // segments yields no text and needs no lookup.
      bool symbolic = false;
      const std::string ps =
          run.segments.empty()
              ? std::string()
              : PostScriptFontName(run.fontName, run.family, run.weight, run.slant, &symbolic);
      for (const SpoolSegment& s : run.segments) {
        hosttest::PrintedText text;
        text.x = s.x;
        text.y = s.y;
        text.width = s.width;
        // One char per code keeps positions aligned with the spool: 65 gives "A", while 8364 is
        // above 255 and gives "?", as in PostScriptString.
        for (uint16_t c : s.chars) text.text += c > 255 ? '?' : static_cast<char>(c);
        text.font = run.fontName;
        text.postScript = ps;
        text.size = run.size;
        for (int i = 0; i < 4; ++i) text.ink[i] = run.ink[static_cast<size_t>(i)];
        for (int i = 0; i < 4; ++i) text.clip[i] = t.clip[static_cast<size_t>(i)];
        out_->pages.back().texts.push_back(text);
      }
    }
  }
  void Polylines(const SpoolPolylines& r) override {
    if (out_->pages.empty()) return;
    hosttest::PrintedPolyline p;
    for (const SpoolPath& path : r.paths) {
      // Coordinates are flattened in pairs: points (10, 20) and (30, 40) become 10, 20, 30, 40.
      std::vector<int32_t> points;
      for (const SpoolPoint& pt : path.points) {
        points.push_back(pt.x);
        points.push_back(pt.y);
      }
      p.paths.push_back(points);
    }
    p.fill = (r.attrs.flags & 0x2) != 0;
    p.stroke = (r.attrs.flags & 0x4) != 0;
    p.fillType = r.attrs.fill.kind;
    p.fillPattern = r.attrs.fill.value;
    p.lineWidth = r.attrs.lineWidth;
    p.dashStyle = r.attrs.lineStyle;
    p.drawMode = r.attrs.drawMode;
    const SpoolColour& f = r.attrs.fillFg;
    const SpoolColour& l = r.attrs.lineFg;
    const uint8_t fi[4] = {f.c, f.m, f.y, f.k}, li[4] = {l.c, l.m, l.y, l.k};
    for (int i = 0; i < 4; ++i) p.fillInk[i] = fi[i], p.lineInk[i] = li[i];
    // Only the first clip path is kept; without clips p.clip stays empty.
    if (!r.clips.empty())
      for (const SpoolPoint& pt : r.clips[0].points) {
        p.clip.push_back(pt.x);
        p.clip.push_back(pt.y);
      }
    out_->pages.back().polylines.push_back(p);
  }

 private:
  hosttest::PrintedSpool* out_;
};

// State shared by the finishing tasks and the test functions; mu guards the other fields.
struct Finishes {
  std::mutex mu;
  bool recording = false;
  int count = 0;
  hosttest::PrintedSpool last;
  std::string destination;
};

Finishes& TheFinishes() {
  static Finishes* f = new Finishes();  // never destroyed: tasks may print at exit
  return *f;
}

}  // namespace

hosttest::PrintedSpool ReadBack(const uint8_t* data, size_t size) {
  // Comes before ReadSpool because Recorder::Text looks up font names while the spool is being
  // read.
  x11::EnsureFontMap();
  hosttest::PrintedSpool spool;
  Recorder recorder(&spool);
  const SpoolResult r = ReadSpool(data, size, recorder);
  // Pages gathered before the reader stopped stay in the result, so a spool with ok false may
  // still hold some.
  spool.ok = r.ok;
  spool.reason = r.reason;
  return spool;
}

void NoteFinish(const std::string& spoolPath, const std::string& destination) {
  Finishes& f = TheFinishes();
  bool recording = false;
  {
    // The count and the flag are taken together, then the lock is released so that reading the
    // file does not hold up other finishes.
    std::lock_guard<std::mutex> guard(f.mu);
    ++f.count;
    recording = f.recording;
  }
  if (!recording) return;
  hosttest::PrintedSpool read = hosttest::ReadPrintSpool(spoolPath);
  // When recorded finishes overlap, the one that gets here last sets both last and destination, so
  // the two stay a pair.
  std::lock_guard<std::mutex> guard(f.mu);
  f.last = std::move(read);
  f.destination = destination;
}

}  // namespace host::print

namespace hosttest {

HOST_API PrintedSpool ReadPrintSpool(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that
  // cannot be opened gives empty bytes.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadPrintSpoolBytes(bytes);
}

HOST_API PrintedSpool ReadPrintSpoolBytes(const std::string& bytes) {
  return host::print::ReadBack(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

HOST_API std::string PrintSpoolAsPostScript(const std::string& bytes, bool* complete) {
  host::x11::EnsureFontMap();
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  if (out == nullptr) return {};
  bool failed = false;
  const host::print::SpoolResult r = host::print::SpoolToPostScript(
      reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, {}, &failed);
  // The memory stream settles text and size when it is closed, so both are read after this; the
  // buffer is then the caller's to free.
  std::fclose(out);
  std::string ps(text != nullptr ? text : "", size);
  std::free(text);
  if (complete) *complete = r.ok;
  return ps;
}

HOST_API int PrintFinishCount() {
  auto& f = host::print::TheFinishes();
  std::lock_guard<std::mutex> guard(f.mu);
  return f.count;
}

HOST_API const PrintedSpool& LastPrintedSpool() {
  auto& f = host::print::TheFinishes();
  std::lock_guard<std::mutex> guard(f.mu);
  return f.last;
}

HOST_API std::string LastPrintDestination() {
  auto& f = host::print::TheFinishes();
  std::lock_guard<std::mutex> guard(f.mu);
  return f.destination;
}

HOST_API void RecordPrintFinishes(bool on) {
  auto& f = host::print::TheFinishes();
  std::lock_guard<std::mutex> guard(f.mu);
  f.recording = on;
}

HOST_API void ResetPrintFinishes() {
  auto& f = host::print::TheFinishes();
  std::lock_guard<std::mutex> guard(f.mu);
  // The recording flag is left as it is, so a reset between two prints does not stop recording.
  f.count = 0;
  f.last = PrintedSpool{};
  f.destination.clear();
}

HOST_API void SetPrinterOneColour(bool oneColour) { host::x11::SetPrinterOneColour(oneColour); }

}  // namespace hosttest
