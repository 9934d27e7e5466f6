// End to end over files on disk: a document holding every section kind but charts is written,
// read and written again, under every compression and encoding of its images, into
// byte-identical files; and the committed canonical copy (fixtures/graphics_text/
// every_section.gtx, written by this test with GRTEXT_REGENERATE=1) reads and writes back to
// itself. Text boxes are laid out by the model, as every importer's are, before they are written;
// the canonical copy holds their laid-out frames, so it is written again when text measuring
// changes. GRTEXT_REGENERATE=1 also writes the fuzz corpus's seeds of every section kind.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "disk_fixture.h"
#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"
#include "graphics/format_words.h"
#include "graphics/images/image_pixels.h"
#include "graphics/text/text_box_strings.h"

namespace slideconv::testing {
namespace {

// Lies in the source tree: the second test reads it on each run, and the first overwrites it when
// GRTEXT_REGENERATE is set.
const std::string kCanonical =
    std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures/graphics_text/every_section.gtx";

// Fills one TextDoc with a sample of each section kind under test. all() runs the steps in the
// order they depend on each other; the builder keeps a reference to the document and its state
// pointer, so the document must outlive it.
class Builder {
 public:
  explicit Builder(TextDoc& d) : doc(d), ge(d.ge) {}

  char* text(const char* s) { return model::copyText(ge, s); }

  // Widens byte by byte without decoding, so it suits plain ASCII. The array has one more zeroed
  // element as terminator, which *n leaves out: "Bricks" gives 7 elements and a length of 6. The
  // cast to unsigned char keeps high bytes from being sign-extended.
  TXStr* wide(const char* s, std::int32_t* n) {
    const std::size_t len = std::strlen(s);
    TXStr* w = model::zeroedArray<TXStr>(ge, std::int64_t(len) + 1);
    for (std::size_t i = 0; i < len; ++i) w[i] = static_cast<unsigned char>(s[i]);
    *n = static_cast<std::int32_t>(len);
    return w;
  }

  template <typename T>
  T& append(std::int32_t& count, T*& array) {
    // Resizing may move the array, so a reference returned earlier for the same array must not be
    // used after another append.
    array = model::resizeArray(ge, array, count + 1);
    T& e = array[count++];
    // Resets the new element whatever the resize left in it, so fields a caller does not set hold
    // their defaults.
    e = T{};
    return e;
  }

  void tables() {
    colormapInit(ge);
    mlLoadCmapEntry(ge, 0, "Teal", 3, 200, 0, 60, 20, 0);
    MakeNewCmap(ge, doc.rec);
    mlLoadWqImDefCmap(ge, doc.rec, 1);  // the 8-bit image's own map, complete
    // Registers three fonts before anything uses a face number; the attributes and header parts
    // set further down use faces 0 to 2.
    for (const char* f : {"Times", "Helvetica", "Courier"}) GetFontIndex(ge, f);
    GEfill& mono = append(ge->fill_count, ge->fills);
    mono.name = wide("Bricks", &mono.name_length);
    // Nine one-bit pixels need two bytes a row, so three rows take the 6 bytes allocated below.
    // The width is not a multiple of 8, which leaves unused bits in each row.
    mono.rows = 3, mono.width = 9, mono.cmap = 0;
    mono.pixels = model::zeroedArray<std::uint8_t>(ge, 6);
    for (int i = 0; i < 6; ++i) mono.pixels[i] = static_cast<std::uint8_t>(0x5A + i);
    GEfill& tile = append(ge->fill_count, ge->fills);
    tile.name = wide("Tiles", &tile.name_length);
    // At a byte a pixel, a row of 3 is padded to 4 bytes, hence 2 * 4 = 8 bytes in all. The fill
    // uses map 1, which must be loaded by then.
    tile.rows = 2, tile.width = 3, tile.cmap = 1;
    tile.pixels = model::zeroedArray<std::uint8_t>(ge, 8);
    for (int i = 0; i < 8; ++i) tile.pixels[i] = static_cast<std::uint8_t>(i * 3);
    GEgradient& g = append(ge->gradient_count, ge->gradients);
    g.name = wide("Dawn", &g.name_length);
    g.style = 1, g.angle = 30, g.offset1 = 20, g.offset2 = 80;
  }

  void references() {
    GEproperty& p = append(ge->property_count, ge->properties);
    p.name = text("Title");
    p.value = text("Every section");
    GEhook& h = append(ge->hook_count, ge->hooks);
    h.name = text("on open");
    // The value holds a newline and the text of the ender, so the file survives only if the writer
    // escapes it.
    h.value = text("run\n*END GRAPHICS");
    GElink& l = append(ge->link_count, ge->links);
    l.name = text("/shared/chart doc");
    l.info.text1 = text("sheet");
    l.info.value = 7;
    l.info.flags = 1;
    GEembed& e = append(ge->embed_count, ge->embeds);
    // A complete document with its own *BEGIN and *END lines, which the reader must not take for
    // the frame of the outer one.
    const std::string body =
        "*BEGIN WORDS VERSION=100 ENCODING=7BIT\nA nested letter.\n*END WORDS\n";
    e.text = text(body.c_str());
    // This length counts the terminating zero, unlike the eps_length set in image().
    e.text_length = static_cast<std::int32_t>(body.size()) + 1;
    GEcallback& cb = append(ge->callback_count, ge->callbacks);
    cb.name = text("slide_click");
    cb.flags = 0x5;
    cb.args = model::zeroedArray<char*>(ge, 2);
    cb.args[0] = text("1");
    // The inner quotes check that arguments are escaped when written and restored when read.
    cb.args[1] = text("next \"page\"");
    cb.arg_count = 2;
  }

  // Lays the texts out three to a line, as the parts of a header or footer line. The line count
  // rounds up: 3 texts give (3 + 2) / 3 = 1 line, 4 give 2.
  GEhfline* lines(std::initializer_list<const char*> texts, int face, int style) {
    GEhfline* l = model::zeroedArray<GEhfline>(ge, std::int64_t((texts.size() + 2) / 3));
    int i = 0;
    // The comma puts ++i after the assignment, so all the indexes in it use the old value. The
    // numbers vary with i: parts 0, 1 and 2 get 100000, 120000, 100000 and then 1, 2, 3, so
    // swapped parts would change the file.
    for (const char* t : texts)
      l[i / 3].parts[i % 3] = GEhfpart{text(t), face, 100000 + 20000 * (i % 2), 1 + i % 3, style},
                         ++i;
    return l;
  }

  // The seed makes the four blocks differ, so one read into another's place shows up in the second
  // file. For seed 2 the first style is 0x1 | 2 << 3 = 0x11 and the footer offset 202. Entry 2 of
  // pages is left untouched, which puts a gap among the filled ones.
  void fillHeaders(GEhdrftr& b, int seed) {
    b.flags = 0x7;
    b.pages[0].header_count = 1;
    b.pages[0].headers = lines({"Left", "", "Right"}, 1, 0x1 | seed << 3);
    b.pages[1].footer_offset = 200 + seed;
    b.pages[1].footer_count = 1;
    b.pages[1].footers = lines({"", "even", ""}, 2, 0x22);
    b.pages[3].header_count = 1;
    b.pages[3].headers = lines({"First", "", ""}, 0, 0x4);
    b.pages[4].footer_count = 1;
    b.pages[4].footers = lines({"", "", "The end"}, 0, 0x2);
  }

  void headers() {
    fillHeaders(ge->base_print.hdr_ftr, 0);
    fillHeaders(ge->notes_print->hdr_ftr, 1);
    fillHeaders(ge->handout_print->hdr_ftr, 2);
    fillHeaders(ge->outline_print->hdr_ftr, 3);
  }

  void session() {
    ge->window_size[2] = 6400, ge->window_size[3] = 4800;
    ge->view_flags = 0x8000 | 0x10000 | 0x80000;
    ge->output_flags |= 0x80000;
    ge->grid_res = 500, ge->grid_factor = 125;
    ge->line_widths[1] = 40;
    ge->slide_show_flags = 0x1, ge->slide_show[0] = 0, ge->slide_show[1] = 1;
    ge->slide_cycle = 1;
    ge->slide_style[0] = 4, ge->slide_style[1] = 3;
    ge->run_macro = wide("start", &ge->run_macro_length);
    ge->zoom_x = ge->zoom_y = 1500;
    // The guides and bleed come after this call so that its defaults cannot overwrite them, and
    // the origin below is worked out from the page position and margins it leaves.
    grInitBasePrint(ge, &ge->base_print, 1, 0);
    ge->base_print.guides[0] = 10;
    ge->base_print.bleed = 5;
    ge->outline_print->flags |= kPrintLandscape | 0x2;
    // Text boxes, images and paths are placed relative to this origin, so it has to be set before
    // masters(), pages() and palette() run.
    ge->origin_x = ge->zoom_origin_x = ge->base_print.page_x + ge->base_print.margins[0];
    ge->origin_y = ge->zoom_origin_y = ge->base_print.page_y + ge->base_print.margins[1];
    // masters() copies these default attributes into the extra title attributes, so a change made
    // after that would not reach them.
    ge->def_attrs.face = 1;
    ge->current_layer = 1;
  }

  Thing* shape(ThingKind kind, int x, int y, int w, int h) {
    Thing* t = doc.boxed(kind, x, y, w, h);
    t->layer = 1;
    return t;
  }

  Thing* run(const char* chars, int bold) {
    Thing* r = doc.make(ThingKind::TEXT);
    GEtext* t = textData(r);
    t->chars = wide(chars, &t->length);
    r->attrs.bold = bold;
    r->attrs.face = 2;
    return r;
  }

  // Adds the runs in list order, so " bold" follows "inside" in the text.
  Thing* textBox(int x, int y, std::initializer_list<Thing*> runs) {
    Thing* b = doc.make(ThingKind::TEXTBOX);
    // The box starts with no size at its top left corner; calcExtents then works out the extents
    // from the runs, which is why they are added first.
    b->bounds = GEbox{ge->origin_x + x, ge->origin_y + y, ge->origin_x + x, ge->origin_y + y};
    for (Thing* r : runs) addStrToTextBox(ge, b, r, -1);
    calcExtents(ge, b);  // laid out, as an importer's are
    b->layer = 1;
    return b;
  }

  // Builds a 23 by 7 image. The width is no multiple of 8, so one-bit rows and masks end in unused
  // bits.
  Thing* image(int depth, int x) {
    Thing* t = doc.make(ThingKind::IMAGE);
    t->attrs.fillType = t->attrs.fillValue = 0;  // an image is not filled
    GEimage* im = imageData(t);
    im->width = 23, im->rows = 7, im->depth = depth;
    im->row_bytes = image::rowBytesOf(im->width, depth);
    im->pixels = model::zeroedArray<std::uint8_t>(ge, im->rows * im->row_bytes);
    for (int i = 0; i < im->rows * im->row_bytes; ++i)
      im->pixels[i] = static_cast<std::uint8_t>(i % 5 == 0 ? 9 : i * 13);
    // One-bit images go without a mask, so both forms are written.
    if (depth != 1) {
      im->mask_row_bytes = image::monoRowBytes(im->width);
      im->mask = model::zeroedArray<std::uint8_t>(ge, im->rows * im->mask_row_bytes);
      std::memset(im->mask, 0xFF, std::size_t(im->rows * im->mask_row_bytes));
      // The third byte of the first row covers columns 16 to 22 and one unused bit. 0x7E clears
      // its two end bits, so the mask is not one uniform value.
      im->mask[2] = 0x7E;
    }
    // Map 1 is the one tables() loaded, so tables() has to run first.
    if (depth == 8) im->cmap = 1;
    if (depth == 24) {
      const char* eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 23 7\nshowpage";
      im->eps = text(eps);
      // The length leaves out the terminator, and the text ends without a newline, so the reader
      // cannot count on one.
      im->eps_length = static_cast<std::int32_t>(std::strlen(eps));
    }
    const int x1 = ge->origin_x + x, y1 = ge->origin_y + 3000;
    im->outline.points = model::resizeArray<GEpoint>(ge, nullptr, 5);
    // A closed outline: the fifth point repeats the first. Its 230 by 70 units give ten units to
    // each pixel.
    const GEpoint pts[5] = {{x1, y1}, {x1 + 230, y1}, {x1 + 230, y1 + 70}, {x1, y1 + 70}, {x1, y1}};
    std::copy(pts, pts + 5, im->outline.points);
    im->outline.point_count = 5;
    calcExtents(ge, t);
    return t;
  }

  void pageObjects() {
    Thing* rect = shape(ThingKind::RECTANGLE, 100, 100, 2000, 1000);
    rect->attrs.fillFore = 7, rect->attrs.fillType = 6, rect->attrs.fillValue = 0;
    // Refers to the callback appended by references().
    rect->attrs.callbackRef = 1;
    rectData(rect)->radius_x = rectData(rect)->radius_y = 50;
    Thing* child = textBox(200, 200, {run("inside", 0), run(" bold", 1)});
    textboxData(child)->v_align = 1;
    // The text box hangs on the rectangle as its child and is not added to the page itself, or it
    // would appear there twice.
    rectData(rect)->child = child;
    doc.add(rect);
    Thing* ell = shape(ThingKind::ELLIPSE, 2500, 100, 800, 800);
    ellipseData(ell)->end_angle = 2700;
    ellipseData(ell)->child = textBox(2600, 300, {run("round", 0)});
    doc.add(ell);
    doc.add(textBox(100, 1500, {run("Heading", 1), run(" and body", 0)}));
    Thing* poly = doc.make(ThingKind::POLYLINE);
    const int x = ge->origin_x, y = ge->origin_y;
    // Three points make two curve segments, and each takes two control points, hence the four in
    // the second list.
    doc.addPath(
        poly, {{x, y + 2000}, {x + 500, y + 2500}, {x + 900, y + 2100}},
        {{x + 100, y + 2100}, {x + 300, y + 2600}, {x + 600, y + 2600}, {x + 800, y + 2200}});
    poly->attrs.thickness = 14, poly->attrs.leftArrow = 2, poly->attrs.lineStyle = 1;
    calcExtents(ge, poly);
    doc.add(poly);
    Thing* group = doc.make(ThingKind::GROUP);
    // The members belong to the group alone, and its extents are worked out once both are in.
    tAddToGroup(ge, group, shape(ThingKind::LINE, 0, 2800, 400, 0), -1);
    tAddToGroup(ge, group, shape(ThingKind::RECTANGLE, 500, 2800, 100, 100), -1);
    calcExtents(ge, group);
    doc.add(group);
    Thing* inset = doc.make(ThingKind::INSET);
    GEinset* in = insetData(inset);
    in->area = GEbox{x + 4000, y + 100, x + 5000, y + 900};
    // This inset refers to a link and the one after it to an embedded document; references()
    // supplies one of each. The shift binds tighter than |, so only the reference kind is moved
    // up.
    in->flags = kRefLink << kInsetRefShift | 0x10 | 0x5;
    inset->bounds = in->area;
    doc.add(inset);
    Thing* embed = doc.make(ThingKind::INSET);
    insetData(embed)->area = GEbox{x + 4000, y + 1000, x + 5000, y + 1900};
    insetData(embed)->flags = kRefEmbed << kInsetRefShift;
    embed->bounds = insetData(embed)->area;
    doc.add(embed);
    for (int depth : {1, 8, 24}) doc.add(image(depth, 300 * depth));
  }

  void pages() {
    const int first = doc.page();
    // This reference points into the page array, which the second doc.page() may move, so its last
    // use comes before that call.
    GEpage& p = ge->pages[first];
    p.slide_style[0] = 4, p.slide_style[1] = 3;
    p.build_info.w[1] = 17, p.build_info.w[6] = 2, p.build_info.w[8] = 0x3;
    p.flags |= 0x20 | kPageHideBackground;
    p.text = wide("Outline of the first slide", &p.text_length);
    p.layers = model::zeroedArray<GElayer>(ge, 2);
    p.layer_count = 2;
    p.layers[0].name = wide("Back", &p.layers[0].name_length);
    p.layers[0].flags = 0x4;
    p.layers[1].name = wide("Front", &p.layers[1].name_length);
    p.layers[1].flags = 0x6;
    p.words[0] = 0x3, p.words[1] = 4, p.page_setting = 60;
    GEhfpage* own = model::zeroedArray<GEhfpage>(ge, 1);
    own->header_count = 1;
    own->headers = lines({"", "page header", ""}, 1, 0);
    // Gives the first page a header section of its own. writeSeeds() finds the start of the page
    // by its PHDRFTR line, so without it no page seed would be cut.
    p.hdr_ftr_group = own;
    // Must run before the second page is made, since doc.add() puts objects on the current page.
    pageObjects();
    // A presentation page comes with its notes group.
    tAddToGroup(ge, p.notes, textBox(100, 100, {run("Speaker notes", 0)}), -1);
    calcExtents(ge, p.notes);
    const int second = doc.page();
    ge->pages[second].slide_style[0] = 4, ge->pages[second].slide_style[1] = 3;
    doc.add(shape(ThingKind::RECTANGLE, 0, 0, 300, 300));
    ge->current_page = 1;
  }

  void masters() {
    // The template has to exist already; all() creates it before this step.
    GEtemplate* t = ge->templ;
    t->extra_page = model::zeroedArray<GEpage>(ge, 1);
    cvtInitPage(ge, doc.rec, t->extra_page, &ge->def_attrs, 0);
    t->extra_title_area = t->title_area;
    t->extra_body_area = t->body_area;
    for (GEattrs& a : t->extra_title_attrs) a = ge->def_attrs;
    t->title_attrs[0].size = 440000, t->title_attrs[0].bold = 1;
    t->body_attrs[2].italics = 1;
    t->notes_attrs[1].face = 2;
    Thing* ph = doc.make(ThingKind::TEMPLATE);
    GEplaceholder* pd = placeholderData(ph);
    pd->obj_type = 1, pd->kind = 2, pd->flags = 0x1 | 0x4;
    pd->rect = t->title_area;
    pd->build_info = model::zeroedArray<GEbuildinfo>(ge, 1);
    *pd->build_info = ge->default_slide;
    pd->build_info->w[2] = 9;
    // The content is held by the placeholder, and only the placeholder joins the master's root
    // group.
    pd->content = textBox(300, 300, {run("Title", 1)});
    ph->bounds = pd->rect;
    tAddToGroup(ge, &t->master.root, ph, -1);
    calcExtents(ge, &t->master.root);
    tAddToGroup(ge, &t->notes_master.root, shape(ThingKind::RECTANGLE, 0, 0, 500, 700), -1);
    calcExtents(ge, &t->notes_master.root);
  }

  void palette() {
    GEuserobject& u = append(ge->udo_count, ge->udos);
    // The shape belongs to the user object and is not put on a page.
    u.thing = shape(ThingKind::ELLIPSE, 0, 0, 100, 100);
    u.name = wide("Star", &u.name_length);
  }

  void all() {
    tables();
    references();
    cvtCreateTemplate(ge, doc.rec);
    // Set before pages(), because it is presentation pages that come with the notes group pages()
    // fills.
    ge->mode = kModePresentation;
    headers();
    session();
    masters();
    pages();
    palette();
  }

  TextDoc& doc;
  GEstate* ge;
};

// The fuzz corpus from a written document: its header lines, each top-level section (a line
// without a leading blank, up to the END line of its word), and the first page.
void writeSeeds(const std::string& text, const std::string& coding) {
  const std::size_t lines = text.find('\n') + 1;
  // Runs from the second line to the first blank line; the + 1 keeps the newline of the last
  // header line.
  writeSeed("section_header_lines", text.substr(lines, text.find("\n\n", lines) + 1 - lines));
  std::size_t at = text.find("\n\n") + 2;
  while (at < text.size() && text.compare(at, 13, "*END GRAPHICS") != 0) {
    const std::size_t eol = text.find('\n', at);
    std::string word = text.substr(at, eol - at);
    // A section line may carry values, so the first word alone names it and its END line.
    word = word.substr(0, word.find(' '));
    if (word == "PART") {
      // A PART section is cut at the next blank line rather than at an END line. The position then
      // rests on that blank line, which the empty-word case below steps over.
      const std::size_t end = text.find("\n\n", at) + 1;
      if (coding.empty()) writeSeed("section_PART", text.substr(at, end - at));
      at = end;
      continue;
    }
    if (word == "PHDRFTR") {
      // The 11 is the length of "\nEND NOTES\n", so the cut includes that line. The page holds the
      // images and is therefore saved for each coding; the loop stops here, leaving later pages
      // out.
      const std::size_t end = text.find("\nEND NOTES\n", at) + 11;
      writeSeed("section_page" + coding, text.substr(at, end - at));
      break;
    }
    const std::size_t end = text.find("\nEND " + word + "\n", at);
    // Blank lines and lines without a matching END, such as those of hooks and links, are passed
    // one at a time.
    if (word.empty() || end == std::string::npos) {
      at = eol + 1;
      continue;
    }
    // "\nEND " and the closing newline make 6 characters besides the word: for FONT the section
    // ends 10 past the match. An empty coding marks the canonical run, so these sections are saved
    // once, not for every coding.
    if (coding.empty()) writeSeed("section_" + word, text.substr(at, end + 6 + word.size() - at));
    at = end + 6 + word.size();
  }
}

TEST(GraphicsTextEverySection, WrittenReadAndWrittenAgainOnDisk) {
  TempDir dir;
  for (CvtCompression c : {CvtCompression::RAW, CvtCompression::RUN, CvtCompression::LZW})
    for (CvtEncoding e : {CvtEncoding::HEX, CvtEncoding::BIT6}) {
      TextDoc doc;
      Builder(doc).all();
      const std::string name = std::to_string(int(c)) + std::to_string(int(e));
      const std::string first = dir.file(name + "-first.gtx"),
                        second = dir.file(name + "-again.gtx");
      writeFile(doc, first, c, e);
      // The first file is read into a fresh document, so nothing in the second can come from the
      // builder directly.
      TextDoc again;
      ASSERT_EQ(readFile(again, first), 0);
      EXPECT_EQ(again.errors, "");
      writeFile(again, second, c, e);
      const std::string a = slurp(first), b = slurp(second);
      // Two empty files would compare equal, so that case is ruled out first.
      ASSERT_FALSE(a.empty());
      EXPECT_TRUE(a == b) << name;  // (the files are long: no listing)
      // Any value counts as set, even an empty one. Without the variable the test writes nothing
      // to the source tree.
      if (!std::getenv("GRTEXT_REGENERATE")) continue;
      const bool canonical = c == CvtCompression::LZW && e == CvtEncoding::BIT6;
      if (canonical) {
        writeFile(doc, kCanonical, c, e);
        // The old version-1.1 form has a header line of its own.
        std::ofstream(kCorpus + "section_old_form", std::ios::binary) << '0' << doc.writeOld();
      }
      // The canonical combination passes an empty suffix, which makes writeSeeds() save the single
      // sections too. The others save their page under a name ending in compression and encoding.
      // The cmp table is indexed one below the enum's value, enc by the value itself.
      writeSeeds(a, canonical ? "" : "_" + std::string(cmp[int(c) - 1]) + "_" + enc[int(e)]);
    }
}

TEST(GraphicsTextEverySection, TheCanonicalCopyWritesBackToItself) {
  const std::string canonical = slurp(kCanonical);
  ASSERT_FALSE(canonical.empty()) << kCanonical;
  // A section the writer drops would be missing from both files of the round trip and go unnoticed
  // there, so each is looked for by name. The leading newline matters: without it "HDRFTR " would
  // also match inside "NHDRFTR ".
  for (const char* section : {"\nCOLORMAP\n",
                              "\nFONT\n",
                              "\nCBACK\n",
                              "\nFILLNAMES\n",
                              "\nGRAD\n",
                              "\nHDRFTR ",
                              "\nNHDRFTR ",
                              "\nHHDRFTR ",
                              "\nOHDRFTR ",
                              "\nSESSION\n",
                              "\nSLIDE_MASTER\n",
                              "\nTITLE_MASTER\n",
                              "\nHANDOUT_MASTER\n",
                              "\nOUTLINE_MASTER\n",
                              "\nNOTES_MASTER\n",
                              "\nPART ",
                              "\nPHDRFTR\n",
                              "\nSLIDE_INFO\n",
                              "\nLAYERS\n",
                              "\nAUDIO1\n",
                              "\nNOTES\n",
                              "*HOOK ",
                              "*LINK ",
                              "\n*BEGIN WORDS",
                              " CTXT CAT ",
                              " .STR\n",
                              " MASK ",
                              " EPS ",
                              "BUILD_INFO <"})
    EXPECT_NE(canonical.find(section), std::string::npos) << section;
  TempDir dir;
  TextDoc doc;
  ASSERT_EQ(readFile(doc, kCanonical), 0);
  EXPECT_EQ(doc.errors, "");
  const std::string out = dir.file("back.gtx");
  // Must use the coding the canonical copy was written with, or the image data would differ
  // although nothing was lost.
  writeFile(doc, out, CvtCompression::LZW, CvtEncoding::BIT6);
  EXPECT_TRUE(slurp(out) == canonical);
}

}  // namespace
}  // namespace slideconv::testing
