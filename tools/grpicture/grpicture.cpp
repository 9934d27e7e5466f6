// grpicture: the picture readers and writers from the command line.
//
//   grpicture IN OUT.gr             reads the picture IN (its kind told by its first bytes) onto a
//                                   page and writes the graphics text file OUT.gr
//   grpicture --png IN.gr OUT.png   writes the first image of the graphics text file as PNG
//   grpicture --jpeg Q IN.gr OUT.jpg  ... as JPEG of quality Q (0 to 100)
//   grpicture --render DPI IN.gr OUT.png
//                                   renders every page of the graphics text file whole (inside
//                                   its margins; a slide over its background and its master's
//                                   objects) at DPI pixels per inch and writes each image as
//                                   PNG: the first page as OUT.png, page n as OUT-n.png; the
//                                   glyphs of text boxes need the display of DISPLAY (without one
//                                   the boxes are left blank), the fonts and fill patterns come
//                                   from the install folder; a chart placeholder's chart is left
//                                   out, and said so; a page with nothing to draw inside its
//                                   margins (a slide of no size) is refused, and said why
//
// A failure prints the reader's or writer's result code and exits with 1; wrong arguments exit
// with 2.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/graphics_doc.h"
#include "graphics/model_alloc.h"
#include "graphics/pages.h"
#include "graphics/shape_paths.h"
#include "graphics/thing.h"
#include "pictures/bmp_io.h"
#include "pictures/font_access.h"
#include "pictures/jpeg_io.h"
#include "pictures/metafile_io.h"
#include "pictures/png_io.h"
#include "pictures/raster_frame.h"
#include "runtime/font_metrics.h"
#include "runtime/picture_kind.h"
#include "textformat/gr_text.h"

using namespace slideconv;

namespace {

using wqrt::PictureKind;

PictureKind kindOf(const char* path) {
  unsigned char b[wqrt::kPictureProbeBytes] = {};
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return PictureKind::kNone;
  const std::size_t n = std::fread(b, 1, sizeof b, f);
  std::fclose(f);
  return wqrt::PictureKindOf(b, n);
}

// One graphics document with one conversion record, whose file is named by a path.
struct Document : GraphicsDoc {
  void usePath(const char* path) {
    std::snprintf(rec->path_buf, sizeof rec->path_buf, "%s", path);
    rec->path = rec->path_buf;
  }
};

int fail(const char* what, const char* path, int code) {
  std::fprintf(stderr, "grpicture: %s %s: error %d\n", what, path, code);
  return 1;
}

int readPicture(Document& doc, PictureKind kind) {
  switch (kind) {
    case PictureKind::kPng:
      return pngRead(doc.ge, doc.rec);
    case PictureKind::kJpeg:
      return jpegRead(doc.ge, doc.rec);
    case PictureKind::kBmp:
      return bmpRead(doc.ge, doc.rec, nullptr);
    case PictureKind::kWmf:
      return WMFRead(doc.ge, doc.rec);
    case PictureKind::kEmf:
      return EMFRead(doc.ge, doc.rec);
    default:
      return 1;
  }
}

// The fonts of a reading or rendering: started before the file is read, so that the reader lays
// out and measures its text boxes; their glyphs need the display of DISPLAY (without one they are
// left blank, and only measuring needs no display).
struct RenderFonts {
  explicit RenderFonts(Document& d) : doc(d) {
    static char system[] = GW_INSTALL_DIR;
    DezoMorvexDir = system;
    doc.rec->display_name = std::getenv("DISPLAY");
    cvtInitFonts(doc.rec);
  }
  ~RenderFonts() { cvt_close_font_cache(doc.ge, doc.rec); }
  RenderFonts(const RenderFonts&) = delete;
  RenderFonts& operator=(const RenderFonts&) = delete;
  Document& doc;
};

int pictureToText(const char* in, const char* out) {
  const PictureKind kind = kindOf(in);
  if (kind == PictureKind::kNone) {
    std::fprintf(stderr, "grpicture: %s: not a PNG, JPEG, BMP, WMF or EMF picture\n", in);
    return 1;
  }
  Document doc;
  RenderFonts fonts(doc);  // a metafile's texts are laid out as they are read
  cvtAppendPage(doc.ge, doc.rec, &doc.ge->def_attrs);
  doc.usePath(in);
  if (const int failed = readPicture(doc, kind)) return fail("reading", in, failed);
  doc.usePath(out);
  if (const int failed = grWrite(doc.ge, doc.rec, nullptr, nullptr))
    return fail("writing", out, failed);
  return 0;
}

// The first IMAGE among the members of the group, depth first.
Thing* firstImage(Thing* group) {
  const GEgroup* g = groupData(group);
  for (int i = 0; g && i < g->count; ++i) {
    Thing* t = g->members[i];
    if (t && t->kind == ThingKind::IMAGE) return t;
    if (Thing* inner = firstImage(t)) return inner;
  }
  return nullptr;
}

int imageOut(const char* in, const char* out, int quality, bool png) {
  Document doc;
  doc.usePath(in);
  if (const int failed = grRead(doc.ge, doc.rec, nullptr, 0)) return fail("reading", in, failed);
  Thing* image = nullptr;
  for (int p = 0; p < doc.ge->page_count && !image; ++p) {
    image = firstImage(&doc.ge->pages[p].root);
    if (image) doc.ge->current_page = p;
  }
  if (!image) {
    std::fprintf(stderr, "grpicture: %s: no image\n", in);
    return 1;
  }
  doc.usePath(out);
  doc.rec->current_thing = image;
  int failed = 0;
  if (png) {
    failed = pngWrite(doc.ge, doc.rec);
  } else {
    // The JPEG writer writes the last member of the current page: a member of the page moves to
    // the end, an image inside a group is shown there for the write and then taken away again.
    Thing* root = &doc.ge->pages[doc.ge->current_page].root;
    GEgroup* list = groupData(root);
    Thing** end = list->members + list->count;
    Thing** at = std::find(list->members, end, image);
    if (at != end) {
      std::rotate(at, at + 1, end);
      failed = jpegWrite(doc.ge, doc.rec, quality);
    } else {
      tAddToGroup(doc.ge, root, image, -1);
      failed = jpegWrite(doc.ge, doc.rec, quality);
      --groupData(root)->count;  // the image belongs to its own group alone
    }
  }
  return failed ? fail("writing", out, failed) : 0;
}

// The fill of a slide's background: its own, else its master's; none when the page hides it or
// no background is given (a drawing that is not a presentation).
const std::int32_t* backgroundOf(const GEstate* ge, const GEpage& page) {
  if (ge->templ == nullptr || (page.flags & kPageHideBackground)) return nullptr;
  if (page.flags & kPageBackground) return page.scheme.background;
  const GEpage& master = ge->templ->master;
  return master.flags & kPageMaster ? master.scheme.background : nullptr;
}

// The page's frame: an outline of the page inside its margins, so that the bitmap the rasteriser
// sizes from the drawing's extent holds the whole page. It paints the slide's background (value,
// style, foreground and background colour), else nothing.
Thing* pageFrame(GEstate* ge, const std::int32_t* background) {
  const GEprint& p = ge->base_print;
  const GEbox page{p.page_x + p.margins[0], p.page_y + p.margins[1],
                   p.page_x + p.page_width - p.margins[2], p.page_y + p.page_height - p.margins[3]};
  GEattrs blank = ge->def_attrs;
  blank.fillType = blank.fillValue = 0;
  if (background != nullptr) {
    blank.fillValue = background[0];
    blank.fillType = background[1];
    blank.fillFore = background[2];
    blank.fillBack = background[3];
  }
  blank.lineType = blank.lineValue = 0;
  blank.thickness = 0;
  blank.shadowKind = 0;
  Thing* frame = makeThing(ge, ThingKind::RECTANGLE, &blank);
  if (frame == nullptr) return nullptr;
  auto* path = model::zeroedArray<GEpath>(ge, 1);
  auto* points = model::zeroedArray<GEpoint>(ge, 5);
  if (path == nullptr || points == nullptr) {
    gfree(ge, path);
    gfree(ge, points);
    disposeThing(ge, frame, 1);
    return nullptr;
  }
  boxFrame(page, points);
  *path = GEpath{5, 0, points, nullptr};
  frame->paths = path;
  frame->path_count = 1;
  calcExtents(ge, frame);
  return frame;
}

// Whether the group holds a chart placeholder (object type 4), whose chart the document keeps
// apart from its pages.
bool holdsChart(const Thing* group) {
  const GEgroup* g = groupData(group);
  for (int i = 0; g && i < g->count; ++i) {
    const Thing* t = g->members[i];
    if (const GEplaceholder* ph = placeholderData(t); ph && ph->obj_type == 4) return true;
    if (t && t->kind == ThingKind::GROUP && holdsChart(t)) return true;
  }
  return false;
}

// The file of page n (from 0): the name given for the first, NAME-n.png for page n + 1.
std::string pageFile(const char* out, int page) {
  if (page == 0) return out;
  std::string name = out;
  const std::size_t dot = name.rfind('.');
  const std::string suffix = dot == std::string::npos || name.find('/', dot) != std::string::npos
                                 ? std::string()
                                 : name.substr(dot);
  return name.substr(0, name.size() - suffix.size()) + "-" + std::to_string(page + 1) + suffix;
}

int render(int dpi, const char* in, const char* out) {
  Document doc;
  RenderFonts fonts(doc);
  doc.usePath(in);
  if (const int failed = grRead(doc.ge, doc.rec, nullptr, 0)) return fail("reading", in, failed);
  if (doc.ge->page_count < 1) {
    std::fprintf(stderr, "grpicture: %s: no page\n", in);
    return 1;
  }
  doc.rec->res_x = doc.rec->res_y = dpi;
  doc.rec->lang_dir = GW_INSTALL_DIR "/eng";
  for (int page = 0; page < doc.ge->page_count; ++page) {
    doc.ge->current_page = page;
    doc.rec->image_depth = 24;
    Thing* root = &doc.ge->pages[page].root;
    if (doc.ge->chart_count > 0 && holdsChart(root))
      std::fprintf(
          stderr,
          "grpicture: %s: page %d: its chart is left out (the rasteriser draws no charts)\n", in,
          page + 1);
    const GEpage& shown = doc.ge->pages[page];
    Thing* frame = pageFrame(doc.ge, backgroundOf(doc.ge, shown));
    if (frame == nullptr) return fail("rendering", in, kRasterNoMemory);
    tAddToGroup(doc.ge, root, frame, 0);
    // A slide shows its master's objects over its background, under its own objects.
    Thing* master = doc.ge->templ != nullptr && !(shown.flags & kPageHideObjects)
                        ? &doc.ge->templ->master.root
                        : nullptr;
    if (master != nullptr) tAddToGroup(doc.ge, root, master, 1);
    int failed = digitizeDrawing(doc.ge, doc.rec);
    GEgroup* list = groupData(root);
    if (master != nullptr && list->count > 1 && list->members[1] == master) {
      // The master's group belongs to the template: taken out, not disposed of.
      std::memmove(list->members + 1, list->members + 2, sizeof(Thing*) * (list->count - 2));
      --list->count;
    }
    if (list->count > 0 && list->members[0] == frame) removeFromGroup(doc.ge, root, 0);
    if (failed == kRasterNothingToExport) {
      const GEprint& p = doc.ge->base_print;
      std::fprintf(stderr,
                   "grpicture: %s: page %d: nothing to draw inside the page (%d x %d thousandths "
                   "of an inch inside its margins)\n",
                   in, page + 1, p.page_width - p.margins[0] - p.margins[2],
                   p.page_height - p.margins[1] - p.margins[3]);
      return 1;
    }
    if (failed) return fail("rendering", in, failed);
    const std::string file = pageFile(out, page);
    doc.usePath(file.c_str());
    failed = pngWrite(doc.ge, doc.rec);
    if (failed) return fail("writing", file.c_str(), failed);
  }
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: grpicture IN OUT.gr\n"
               "       grpicture --png IN.gr OUT.png\n"
               "       grpicture --jpeg QUALITY IN.gr OUT.jpg\n"
               "       grpicture --render DPI IN.gr OUT.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && argv[1][0] != '-') return pictureToText(argv[1], argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--png") == 0) return imageOut(argv[2], argv[3], 0, true);
  if (argc == 5 && std::strcmp(argv[1], "--jpeg") == 0) {
    char* end = nullptr;
    const long quality = std::strtol(argv[2], &end, 10);
    if (!*argv[2] || *end || quality < 0 || quality > 100) return usage();
    return imageOut(argv[3], argv[4], static_cast<int>(quality), false);
  }
  if (argc == 5 && std::strcmp(argv[1], "--render") == 0) {
    char* end = nullptr;
    const long dpi = std::strtol(argv[2], &end, 10);
    if (!*argv[2] || *end || dpi < 1 || dpi > 2400) return usage();
    return render(static_cast<int>(dpi), argv[3], argv[4]);
  }
  return usage();
}
