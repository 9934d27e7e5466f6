// gridwork --inset and --inset-size: the launcher plays a document of
// another application that shows a sheet as an inset. The sheet is read
// into a windowless instance; --inset-size prints what the sheet reports as
// the source's natural size, --inset makes a pixmap of the inset's size at
// the screen's scale on the display, has the sheet draw the source into it
// through ssRenderAssociatedGraphic, and writes it as a PNG file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/interpreter_testing.h"
#include "host/x11.h"
#include "launcher.h"
#include "module.h"

namespace launcher {
namespace {

// Parse fills this from the command line, Inset then hands it to Source for the part of the sheet
// wanted and to Description for how to draw it. The defaults double as "not given": -1 for the
// percentages and the border, an empty clip or text, and 0 for both unit numbers. Description
// leaves out the entries of options still at these values.
struct InsetArgs {
  bool draw = false;
  int32_t width = 0, height = 0;
  std::string output, file;
  std::string view, range, object;
  double unitsPer = 0, inches = 0;
  std::vector<int> clip;  // x y w h, -1 where not given
  double xPercent = -1, yPercent = -1;
  std::string mode;
  bool proportions = false, centre = false, noClear = false, grey = false;
  int border = -1;
};

int Usage(const char* why) {
  std::fprintf(stderr, "gridwork: %s\n", why);
  std::fprintf(stderr,
               "usage: gridwork --inset [SOURCE] [OPTIONS] WxH OUT.png FILE\n"
               "       gridwork --inset-size [SOURCE] FILE\n"
               "  SOURCE   --view NAME, --range TEXT (both: the range through the view),\n"
               "           --object NAME; none: the sheet's current view\n"
               "  OPTIONS  --units PER INCHES, --clip X,Y,W,H (a field may be empty),\n"
               "           --scale-x P, --scale-y P, --mode TEXT|N, --proportions, --centre,\n"
               "           --no-clear, --border N, --grey\n");
  return 1;
}

// The whole text has to be a number: "12" passes, "12mm" fails because end stops at the m, and an
// empty text fails because end never moves. *out is written even on failure, so callers go by the
// return value.
bool Number(const char* text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

// Expects argv[1] to be the switch that main matched; everything after it may come in any order,
// with the plain arguments collected by position. On false, *why holds the text for Usage.
bool Parse(int argc, char** argv, InsetArgs* a, std::string* why) {
  a->draw = std::strcmp(argv[1], "--inset") == 0;
  std::string rest[3];
  size_t given = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string s = argv[i];
    // Taking a value moves the loop's own index, so the value is not looked at again as an
    // argument; it may therefore start with a dash.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (s == "--view" || s == "--range" || s == "--object" || s == "--mode") {
      // The comma operator stores the message first and then returns false; the same form serves
      // every refusal below.
      if ((v = value()) == nullptr) return *why = s + " needs a value", false;
      std::string* field = s == "--view"     ? &a->view
                           : s == "--range"  ? &a->range
                           : s == "--object" ? &a->object
                                             : &a->mode;
      field->assign(v);
    } else if (s == "--units") {
      // Both values are fetched before either is tested, in separate statements that fix their
      // order; if only one is left, inches is null and the option is refused.
      const char* per = value();
      const char* inches = value();
      if (!per || !inches || !Number(per, &a->unitsPer) || !Number(inches, &a->inches))
        return *why = "--units needs two numbers", false;
    } else if (s == "--scale-x" || s == "--scale-y") {
      double p = 0;
      if ((v = value()) == nullptr || !Number(v, &p))
        return *why = s + " needs a percentage", false;
      if (s == "--scale-x")
        a->xPercent = p;
      else
        a->yPercent = p;
    } else if (s == "--border") {
      double b = 0;
      if ((v = value()) == nullptr || !Number(v, &b))
        return *why = "--border needs a number", false;
      a->border = static_cast<int>(b);
    } else if (s == "--clip") {
      if ((v = value()) == nullptr) return *why = "--clip needs X,Y,W,H", false;
      std::string text = v;
      // Always four rounds, so clip gets exactly four entries, which Description relies on when it
      // indexes 0 to 3. "10,,200" gives 10, -1, 200, -1: the empty second field and the absent
      // fourth both become -1.
      for (int k = 0; k < 4; ++k) {
        const size_t comma = text.find(',');
        const std::string field = text.substr(0, comma);
        double n = 0;
        if (!field.empty() && !Number(field.c_str(), &n))
          return *why = "--clip needs X,Y,W,H", false;
        a->clip.push_back(field.empty() ? -1 : static_cast<int>(n));
        text = comma == std::string::npos ? std::string() : text.substr(comma + 1);
      }
    } else if (s == "--proportions") {
      a->proportions = true;
    } else if (s == "--centre") {
      a->centre = true;
    } else if (s == "--no-clear") {
      a->noClear = true;
    } else if (s == "--grey") {
      a->grey = true;
    } else if (!s.empty() && s[0] == '-') {
      // Comes after all known switches, so a plain argument cannot begin with a dash.
      return *why = "unknown argument " + s, false;
    } else if (given == 3) {
      return *why = "too many arguments: " + s, false;
    } else {
      rest[given++] = s;
    }
  }
  // For the size query the one plain argument is the document; of the options, only those that
  // Source reads have an effect there.
  if (!a->draw) {
    if (given != 1) return *why = "--inset-size needs one document", false;
    a->file = rest[0];
    return true;
  }
  if (given != 3) return *why = "--inset needs WxH, the output and the document", false;
  if (std::sscanf(rest[0].c_str(), "%dx%d", &a->width, &a->height) != 2 || a->width <= 0 ||
      a->height <= 0)
    return *why = "the size is WxH in mils: " + rest[0], false;
  a->output = rest[1];
  a->file = rest[2];
  return true;
}

// The array's index tells the kind of source: 1 a view, 2 an object, 3 a range, 5 a view and range
// pair. An object wins over the other two, and the pair has to be tested before the single cases.
// 0 means nothing was named, and the caller then adds no source.
MoxData Source(const InsetArgs& a) {
  if (!a.object.empty()) return WqAddStrToArray(WqMakeArray(0), 2, a.object.c_str());
  if (!a.view.empty() && !a.range.empty()) {
    MoxData pair = WqAddStrToArray(WqMakeArray(0), 0, a.view.c_str());
    pair = WqAddStrToArray(pair, 1, a.range.c_str());
    return WqAddDataToArray(WqMakeArray(0), 5, pair);
  }
  if (!a.view.empty()) return WqAddStrToArray(WqMakeArray(0), 1, a.view.c_str());
  if (!a.range.empty()) return WqAddStrToArray(WqMakeArray(0), 3, a.range.c_str());
  return 0;
}

// The inset description: the rectangle at 0, 0 and the options given.
MoxData Description(const InsetArgs& a) {
  MoxData d = WqMakeArray(0);
  // The two numbers go in together as one pair: --units 10 1 becomes [10.0, 1.0] at index 0.
  if (a.unitsPer != 0 || a.inches != 0) {
    MoxData u = WqAddFloatToArray(WqMakeArray(0), 0, a.unitsPer);
    d = WqAddDataToArray(d, 0, WqAddFloatToArray(u, 1, a.inches));
  }
  MoxData r = WqMakeArray(0);
  const int rect[4] = {0, 0, a.width, a.height};
  for (int i = 0; i < 4; ++i) r = WqAddIntToArray(r, i, rect[i]);
  d = WqAddDataToArray(d, 1, r);
  if (!a.clip.empty()) {
    MoxData c = WqMakeArray(4);
    for (int i = 0; i < 4; ++i)
      if (a.clip[i] >= 0) c = WqAddIntToArray(c, i, a.clip[i]);
    d = WqAddDataToArray(d, 2, c);
  }
  if (a.xPercent >= 0) d = WqAddFloatToArray(d, 6, a.xPercent);
  if (a.yPercent >= 0) d = WqAddFloatToArray(d, 7, a.yPercent);
  if (!a.mode.empty()) {
    double n = 0;
    // One index takes either form: --mode 2 is stored as the integer 2, while a text that is not a
    // number is stored as it stands.
    d = Number(a.mode.c_str(), &n) ? WqAddIntToArray(d, 8, static_cast<int32_t>(n))
                                   : WqAddStrToArray(d, 8, a.mode.c_str());
  }
  if (a.proportions) d = WqAddIntToArray(d, 9, 1);
  if (a.centre) d = WqAddIntToArray(d, 10, 1);
  // The switch is the negative of the entry, so it stores 0 where the other flags store 1.
  if (a.noClear) d = WqAddIntToArray(d, 13, 0);
  if (a.border >= 0) d = WqAddIntToArray(d, 15, a.border);
  if (a.grey) d = WqAddIntToArray(d, 16, 1);
  return d;
}

// Scales one colour of a pixel to 0..255 whatever the mask's width. With the mask 0x07e0 the shift
// is 5 and the mask becomes 63, so a field of 32 gives 32 * 255 / 63 = 129 and 63 gives 255.
int Channel(unsigned long pixel, unsigned long mask) {
  // An empty mask would keep the shift loop below from ending and then divide by zero.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1ul)) mask >>= 1, ++shift;
  const unsigned long v = (pixel >> shift) & mask;
  return static_cast<int>(v * 255 / mask);
}

// The pixmap as an 8-bit RGB PNG; an error text or empty.
std::string WritePng(Display* d, Pixmap pixmap, int w, int h, const std::string& path) {
  XImage* image = XGetImage(d, pixmap, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return "the drawing cannot be read back";
  // A pixmap has no visual of its own: its pixels are the screen's.
  const Visual* visual = DefaultVisual(d, DefaultScreen(d));
  // Three bytes a pixel with no padding between rows, which is what the row stride of 0 in the
  // write call below stands for. At a width of 100, pixel 5 of row 2 starts at (2 * 100 + 5) * 3 =
  // 615.
  std::vector<png_byte> rows(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      png_byte* out =
          &rows[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
      out[0] = static_cast<png_byte>(Channel(p, visual->red_mask));
      out[1] = static_cast<png_byte>(Channel(p, visual->green_mask));
      out[2] = static_cast<png_byte>(Channel(p, visual->blue_mask));
    }
  XDestroyImage(image);
  // libpng's simplified interface needs the structure zeroed and its version set before use.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(w);
  png.height = static_cast<png_uint_32>(h);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, path.c_str(), 0, rows.data(), 0, nullptr)) {
    const std::string why = png.message;
    png_image_free(&png);
    return why.empty() ? "the PNG file cannot be written" : why;
  }
  return {};
}

}  // namespace

int Inset(int argc, char** argv) {
  InsetArgs a;
  // The command line is checked before the host starts, so a mistake in it ends here with the
  // usage text.
  if (std::string why; !Parse(argc, argv, &a, &why)) return Usage(why.c_str());
  GridworkModule module;
  const TaskId self = StartGridwork(&module);
  if (self == 0) return 1;
  hosttest::SetMoxCallRecording(false);
  Display* display = nullptr;
  // Only drawing needs a display; --inset-size goes on without opening one. The test comes before
  // the instance is made, so this return leaves no instance behind.
  if (a.draw && (display = WqXOpenDisplay()) == nullptr) {
    std::fprintf(stderr, "gridwork: --inset needs an X display (DISPLAY)\n");
    return 1;
  }
  const int32_t uid = module.SSCreateSSX(self, 0);
  if (uid == 0) {
    std::fprintf(stderr, "gridwork: no sheet instance could be made\n");
    return 1;
  }
  int result = 0;
  // From here on failures set result instead of returning, so that the instance is freed at the
  // end.
  if (const int loaded = module.SSXReadFile(uid, a.file.c_str(), a.file.c_str()); loaded != 0) {
    PrintError(a.file, loaded);
    result = 1;
  } else {
    // Both calls into the module take this same array: the instance's uid at index 1 and, when one
    // was named, the source at index 2.
    MoxData data = WqAddIntToArray(WqMakeArray(0), 1, uid);
    if (MoxData source = Source(a)) data = WqAddDataToArray(data, 2, source);
    if (!a.draw) {
      MoxData units = 0, size = 0;
      module.ssMeasureInsetObject(data, &units, &size);
      std::printf("%d %d %s\n", WqIntFromArray(size, 0), WqIntFromArray(size, 1),
                  WqStrPtrFromArray(units, 3) ? WqStrPtrFromArray(units, 3) : "");
      WqFreeData(units);
      WqFreeData(size);
    } else {
      int w = 0, h = 0;
      // Takes the size in mils and gives back the pixmap's size in pixels through w and h, which
      // WritePng needs.
      const Pixmap pixmap = WqCreateDrawPixmap(a.width, a.height, &w, &h);
      MoxData description = Description(a);
      // The -1 only marks that no drawing call was made; the missing pixmap is reported first
      // below, so this code is never printed. The casts carry the two handles as values in pointer
      // parameters.
      const int rc = pixmap == 0
                         ? -1
                         : module.ssRenderAssociatedGraphic(
                               reinterpret_cast<void*>(static_cast<uintptr_t>(pixmap)), data,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(description)));
      WqSync();
      if (pixmap == 0) {
        std::fprintf(stderr, "gridwork: no drawing could be made\n");
        result = 1;
      } else if (const std::string failed = WritePng(display, pixmap, w, h, a.output);
                 !failed.empty()) {
        std::fprintf(stderr, "gridwork: %s: %s\n", a.output.c_str(), failed.c_str());
        result = 1;
      } else if (rc != 0) {
        // The drawing shows what the sheet drew (the error text); the code
        // tells why.
        PrintError(a.file, rc);
        result = 1;
      }
      WqFreeData(description);
      if (pixmap != 0) WqFreeDrawPixmap(pixmap);
    }
    WqFreeData(data);
  }
  module.SSFreeSSXbyUID(uid);
  return result;
}

}  // namespace launcher
