// Image segments: size, compression and encoding, the RUN packing, pixels and masks in every
// compression, EPS texts, resolutions, the old form's 125 colours and damaged data.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "graphics/colours/colormap.h"
#include "graphics/filter_runtime.h"
#include "graphics/images/image_pixels.h"
#include "text_fixture.h"
#include "textformat/image_rows.h"
#include "textformat/run_packing.h"

namespace slideconv::testing {
namespace {

// An image of rows x width pixels at (0, 0) relative to the drawing origin, its pixels numbered.
Thing* image(TextDoc& doc, int width, int rows, int depth) {
  // Builds an image owned by the document but not yet on a page; the caller adds it. The outline
  // is always 100 by 50 units, whatever the pixel size.
  Thing* t = doc.make(ThingKind::IMAGE);
  GEimage* im = imageData(t);
  im->width = width, im->rows = rows, im->depth = depth;
  im->row_bytes = image::rowBytesOf(width, depth);
  im->pixels = model::zeroedArray<std::uint8_t>(doc.ge, rows * im->row_bytes);
  // The step of 7 is odd, so 256 bytes pass before a value repeats and a shifted or lost byte
  // shows up. Values wrap at 8 bits: byte 37 is 259 - 256 = 3.
  for (int i = 0; i < rows * im->row_bytes; ++i) im->pixels[i] = static_cast<std::uint8_t>(i * 7);
  // One-bit images get no mask. For the others each set bit shows a pixel, so 0xFF throughout
  // hides nothing.
  if (depth != 1) {
    im->mask_row_bytes = image::monoRowBytes(width);
    im->mask = model::zeroedArray<std::uint8_t>(doc.ge, rows * im->mask_row_bytes);
    std::memset(im->mask, 0xFF, std::size_t(rows * im->mask_row_bytes));
  }
  const int x = doc.ge->origin_x, y = doc.ge->origin_y;
  // The fifth point repeats the first to close the box. calcExtents takes the bounds from these
  // points, so it has to come after they are filled in.
  im->outline.points = model::resizeArray<GEpoint>(doc.ge, nullptr, 5);
  const GEpoint pts[5] = {{x, y}, {x + 100, y}, {x + 100, y + 50}, {x, y + 50}, {x, y}};
  std::copy(pts, pts + 5, im->outline.points);
  im->outline.point_count = 5;
  calcExtents(doc.ge, t);
  return t;
}

// Takes the object at index i on the first page, which must be an image.
const GEimage* readImage(TextDoc& doc, int i = 0) { return imageData(doc.members(0)->members[i]); }

std::vector<int> bytes(const std::uint8_t* p, int n) { return std::vector<int>(p, p + n); }

TEST(GraphicsTextImages, RawHexItemsDataAndMask) {
  TextDoc doc;
  doc.page();
  Thing* t = image(doc, 2, 2, 8);
  const std::uint8_t px[4] = {1, 2, 3, 4};
  std::memcpy(imageData(t)->pixels, px, 4);
  doc.add(t);
  // Under RAW each row ends with its own dot. A mask row for two pixels needs two bits but fills
  // two bytes, hence FFFF for each row.
  const std::string text = doc.write(CvtCompression::RAW, CvtEncoding::HEX);
  EXPECT_NE(text.find(" WIDTH 2 HEIGHT 2 DEPTH 8 COMPRESSION RAW ENCODING HEX\n"
                      " DATA 0102.0304.\n MASK FFFF.FFFF.\n"),
            std::string::npos)
      << text;
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  EXPECT_EQ(doc.errors, "");
  const GEimage* im = readImage(doc);
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(bytes(im->pixels, 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(bytes(im->mask, 4), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(GraphicsTextImages, EveryCompressionAndEncodingRoundTrips) {
  for (CvtCompression c : {CvtCompression::RAW, CvtCompression::RUN, CvtCompression::LZW})
    for (CvtEncoding e : {CvtEncoding::HEX, CvtEncoding::BIT6})
      for (int depth : {1, 8, 24}) {
        // A fresh document for each of the 18 combinations keeps a failure from spreading to the
        // next one.
        TextDoc doc;
        doc.page();
        Thing* t = image(doc, 37, 5, depth);
        if (depth == 24) imageData(t)->mask[3] = 0x0F;  // a hidden pixel: the mask is written
        doc.add(t);
        const GEimage& im0 = *imageData(t);
        // The pixels are copied out now because doc.read replaces the document that owns im0; the
        // reference must not be used after that.
        const std::vector<int> pixels = bytes(im0.pixels, 5 * im0.row_bytes);
        const std::string text = doc.write(c, e);
        SCOPED_TRACE(text);
        // LZW and BIT6 are the defaults and are left out of the text. The blank after ENCODING in
        // the next search keeps a header's ENCODING=7BIT from counting as a match.
        EXPECT_EQ(text.find("COMPRESSION") == std::string::npos, c == CvtCompression::LZW);
        EXPECT_EQ(text.find(" ENCODING ") == std::string::npos, e == CvtEncoding::BIT6);
        ASSERT_EQ(doc.read(text), 0) << doc.errors;
        const GEimage* im = readImage(doc);
        EXPECT_EQ(bytes(im->pixels, 5 * im->row_bytes), pixels);
        if (depth != 1) {
          EXPECT_EQ(im->mask[3], depth == 24 ? 0x0F : 0xFF);
        }
        // Writing the image just read must give the same text, which also covers size, depth and
        // outline without a check for each.
        EXPECT_EQ(doc.write(c, e), text);
      }
}

// Images that each fit but together pass the model's budget: the read fails as out of memory
// (lowered here from 1 GiB to 400 KB), and reads whole within it.
TEST(GraphicsTextImages, ImagesPastTheModelBudgetFailTheRead) {
  TextDoc doc;
  doc.page();
  // Each image has 256 * 128 * 3 = 98304 bytes of pixels. Four take 393216 and fit into 409600;
  // the fifth brings the sum to 491520 and passes the limit.
  for (int i = 0; i < 6; ++i) doc.add(image(doc, 256, 128, 24));
  const std::string text = doc.write(CvtCompression::RUN, CvtEncoding::BIT6);
  // modelBudgetLimit sets a limit and returns the one before it. The destructor puts that back
  // however the test ends, so a failed check does not leave later tests with the lowered limit.
  struct Limit {
    std::int64_t saved = modelBudgetLimit(400 << 10);
    ~Limit() { modelBudgetLimit(saved); }
  } limit;
  EXPECT_EQ(doc.read(text), kGrReadEnd);
  EXPECT_TRUE(modelBudgetExceeded());
  // The limit is raised by hand because the second read happens inside the scope. The destructor
  // then sets the same value again, which changes nothing.
  modelBudgetLimit(limit.saved);
  EXPECT_EQ(doc.read(text), 0) << doc.errors;
  // The mark left by the failed read must be gone after a read that fits.
  EXPECT_FALSE(modelBudgetExceeded());
  EXPECT_EQ(doc.members(0)->count, 6);
}

TEST(GraphicsTextImages, DefaultsAreOneLzwStream) {
  TextDoc doc;
  doc.page();
  doc.add(image(doc, 40, 30, 8));
  const std::string text = doc.write();
  const std::size_t data = text.find(" DATA ");
  ASSERT_NE(data, std::string::npos);
  // An 8-bit image writes its mask even when every pixel shows, so the MASK line is there to end
  // the piece.
  const std::string coded = text.substr(data, text.find("\n MASK ") - data);
  // The single dot shows that LZW codes all 30 rows as one stream, where RAW would end each row
  // with a dot.
  EXPECT_EQ(count(coded, "."), 1) << coded;
  EXPECT_EQ(text.find("COMPRESSION"), std::string::npos);
  // A 24-bit image whose mask shows every pixel writes none.
  doc.reset();
  doc.page();
  doc.add(image(doc, 4, 2, 24));
  EXPECT_EQ(doc.write().find("MASK"), std::string::npos);
}

TEST(GraphicsTextImages, RunPacking) {
  // A group starts with a control byte. From 0 to 127 it means that many plus one literal bytes;
  // 0x81 and up mean one byte repeated 257 minus the control. So 0xFE repeats three times, 0x81
  // gives 128, and 200 equal bytes split into 128 and 257 - 0xB9 = 72. A pair in the middle of
  // literals stays literal, as in 1 2 2 3, since a run of its own would save nothing.
  struct Case {
    std::vector<int> in, packed;
  };
  std::vector<int> twoHundred(200, 5), hundredTwentyNine(129, 9);
  const Case cases[] = {
      {{7, 7, 7, 1}, {0xFE, 7, 0, 1}},          {{1, 2, 2, 3}, {3, 1, 2, 2, 3}},
      {{1, 2, 2, 2, 3}, {0, 1, 0xFE, 2, 0, 3}}, {{1, 1, 2, 2}, {0xFF, 1, 0xFF, 2}},
      {twoHundred, {0x81, 5, 0xB9, 5}},         {hundredTwentyNine, {0x81, 9, 0, 9}}};
  std::uint8_t work[kRunWorkBytes];
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> src(c.in.begin(), c.in.end());
    // Twice the input is enough room: the worst group is a single literal, which takes a control
    // byte and the byte itself.
    std::vector<std::uint8_t> dst(2 * src.size());
    int length = 0;
    // The return value counts the source bytes used, while length receives the size of the packed
    // data. unpackRUN returns the number of bytes it produced.
    EXPECT_EQ(packRUN(nullptr, src.data(), dst.data(), int(src.size()), &length, work),
              int(src.size()));
    EXPECT_EQ(std::vector<int>(dst.begin(), dst.begin() + length), c.packed);
    std::vector<std::uint8_t> back(src.size());
    EXPECT_EQ(unpackRUN(nullptr, dst.data(), length, back.data(), int(back.size())),
              std::int64_t(src.size()));
    EXPECT_EQ(back, src);
  }
  // A literal group of 200 distinct bytes splits after 128.
  std::vector<std::uint8_t> distinct(200);
  for (int i = 0; i < 200; ++i) distinct[std::size_t(i)] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> dst(400);
  int length = 0;
  packRUN(nullptr, distinct.data(), dst.data(), 200, &length, work);
  // The 200 bytes need two control bytes. The first, 127, stands for 128 literals at positions 1
  // to 128; the second is therefore at 129 and holds 71 for the other 72.
  EXPECT_EQ(length, 202);
  EXPECT_EQ(dst[0], 127);
  EXPECT_EQ(dst[129], 71);
}

TEST(GraphicsTextImages, ResolutionGivesTheExtent) {
  TextDoc doc;
  // The data are 100 dots, one empty row for each of the 100 lines, so the image is complete
  // without a single pixel byte. Only the resolution and the pixel counts can give the size, since
  // no outline is listed.
  ASSERT_EQ(doc.read(TextDoc::document("PICTURE\n.IMG AT (100,200)\n XYRES 100 100 WIDTH 200 "
                                       "HEIGHT 100 DEPTH 8 COMPRESSION RAW ENCODING HEX\n DATA " +
                                       std::string(100, '.') + "\nEND PICTURE")),
            0)
      << doc.errors;
  const Thing* t = doc.members(0)->members[0];
  // 200 pixels at 100 come to 2000 drawing units, and x2 is the last unit inside, hence 1999. The
  // 100 rows give 1000 and 999 in the same way.
  EXPECT_EQ(t->bounds.x2, t->bounds.x1 + 1999);
  EXPECT_EQ(t->bounds.y2, t->bounds.y1 + 999);
}

TEST(GraphicsTextImages, EpsTexts) {
  // The second text has no final newline. The ender still has to start its own line, and the
  // reader must not add that line break to the text.
  for (const char* eps : {"%!PS\nshowpage\n", "%!PS\nno final newline"}) {
    TextDoc doc;
    doc.page();
    Thing* t = image(doc, 2, 1, 8);
    imageData(t)->eps = model::copyText(doc.ge, eps);
    // The length leaves out the terminating zero; the comparison below builds its string from
    // pointer and length.
    imageData(t)->eps_length = static_cast<std::int32_t>(std::strlen(eps));
    doc.add(t);
    const std::string text = doc.write();
    EXPECT_NE(text.find("\n END EPS\n"), std::string::npos) << text;
    ASSERT_EQ(doc.read(text), 0) << doc.errors;
    const GEimage* im = readImage(doc);
    ASSERT_NE(im->eps, nullptr);
    EXPECT_EQ(std::string(im->eps, std::size_t(im->eps_length)), eps);
    EXPECT_EQ(doc.write(), text);
  }
}

TEST(GraphicsTextImages, OldFormWritesThe125Colours) {
  TextDoc doc;
  doc.page();
  MakeNewCmap(doc.ge, doc.rec);  // map 0
  // The image uses this second map, index 1, so the writer has to look the colours up in the
  // image's own map and not in map 0.
  MakeNewCmap(doc.ge, doc.rec);
  const int white = LoadRGBCmapEntry(doc.ge, doc.rec, 1, 0, 255, 255, 255, 0, "w");
  const int violet = LoadRGBCmapEntry(doc.ge, doc.rec, 1, 0, 100, 50, 220, 0, "v");
  Thing* t = image(doc, 2, 1, 8);
  GEimage* im = imageData(t);
  im->cmap = 1;
  im->pixels[0] = static_cast<std::uint8_t>(white);
  im->pixels[1] = static_cast<std::uint8_t>(violet);
  doc.add(t);
  // The old form replaces each pixel by its number among the 125 colours: white is 124, violet 59.
  // BIT6 then writes each six-bit group as its value plus '0': 31 is 'O', 3 is '3' and 44 is the
  // backslash. The dot after it ends the row. Two zero bits fill the last group, as 16 bits do not
  // divide by six.
  const std::string text = doc.write(CvtCompression::LZW, CvtEncoding::BIT6, true);
  // 124 and 59 in BIT6: the groups 011111 000011 1011(00), 31 3 44.
  EXPECT_NE(text.find(" COMPRESSION RAW ENCODING BIT6\n DATA O3\\.\n\n"), std::string::npos)
      << text;
  // The conversion must work on a copy: the image keeps its own indexes after the write.
  EXPECT_EQ(im->pixels[0], white);
  EXPECT_EQ(im->pixels[1], violet);
  // Read back as version 1: the image gets the 125-colour map.
  ASSERT_EQ(doc.read(text), 0) << doc.errors;
  const GEimage* back = readImage(doc);
  // The pixel keeps the number from the file. It is an index into the map of 256 entries that the
  // read attached.
  EXPECT_EQ(back->pixels[0], 124);
  const GEcolormap& map = doc.ge->colormaps.maps[back->cmap];
  ASSERT_EQ(map.count, 256);
  EXPECT_STREQ(map.entries[59].name, "color059");
}

TEST(GraphicsTextImages, TheDefaultImageMapOf256Colours) {
  TextDoc doc;
  const int before = doc.ge->colormaps.count;
  // The flag is cleared first, so that finding it set afterwards shows that mlCmap256 set it.
  doc.rec->flags &= ~kCvtColormapsRead;
  mlCmap256(doc.ge, doc.rec);
  ASSERT_EQ(doc.ge->colormaps.count, before + 1);
  EXPECT_NE(doc.rec->flags & kCvtColormapsRead, 0u);
  const GEcolormap& map = doc.ge->colormaps.maps[before];
  ASSERT_EQ(map.count, 256);
  EXPECT_STREQ(map.entries[0].name, "Transparent");
  EXPECT_STREQ(map.entries[1].name, "Black");
  EXPECT_STREQ(map.entries[255].name, "color255");
}

TEST(GraphicsTextImages, LzwDataIsACompressFile) {
  TextDoc doc;
  doc.page();
  Thing* t = image(doc, 64, 16, 8);
  doc.add(t);
  const std::string text = doc.write(CvtCompression::LZW, CvtEncoding::HEX);
  // Six is the length of " DATA " with both blanks, so the index stands on the first hex digit.
  const std::size_t from = text.find(" DATA ") + 6;
  std::string z;
  // Each byte takes two digits: one step at the end of the body, one in the loop header. Blanks
  // and line breaks are skipped between bytes only, so the writer may not wrap a line inside a
  // pair. The dot ends the stream.
  for (std::size_t i = from; text[i] != '.'; ++i) {
    if (text[i] == ' ' || text[i] == '\n') continue;
    z.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    ++i;
  }
  char path[] = "/tmp/grtext-lzw-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, z.data(), z.size()), ssize_t(z.size()));
  close(fd);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  // The child sends gzip's output into the pipe. If gzip cannot be started, _exit ends the child
  // at once, without running the test program's exit handlers a second time, and status 127 fails
  // the check below.
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execlp("gzip", "gzip", "-dc", path, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent has to close its write end, or read would never report the end of the data. The
  // pipe is emptied before waitpid, because a child blocked on a full pipe would not exit.
  close(out[1]);
  std::string plain;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) plain.append(buf, std::size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  unlink(path);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const GEimage* im = imageData(t);
  // The stream holds the bare rows one after the other, 16 * 64 = 1024 bytes, with no marks
  // between them.
  EXPECT_EQ(plain, std::string(reinterpret_cast<const char*>(im->pixels),
                               std::size_t(im->rows * im->row_bytes)));
}

TEST(GraphicsTextImages, DamagedDataStaysInItsBuffers) {
  TextDoc doc;
  // Rows of two bytes: the first codes four (dropped, one report); a second DATA is error 25 and
  // leaves its data to be read as tokens (error 10); a MASK before DATA is reported (28) and
  // its data passed over; a RUN group past its row is cut (one report).
  ASSERT_EQ(doc.read(TextDoc::document(
                "PICTURE\n.IMG AT (0,0)\n WIDTH 2 HEIGHT 2 DEPTH 8 COMPRESSION RAW ENCODING HEX\n"
                " MASK 0000.0000.\n DATA 01020304.0506.\n DATA 0708.0908.\n"
                ".IMG AT (0,0)\n COMPRESSION RUN\n DATA 8105.0001.\nEND PICTURE")),
            0);
  EXPECT_EQ(count(doc.errors, "Err #28;"), 1) << doc.errors;
  EXPECT_EQ(count(doc.errors, "Err #25;"), 1) << doc.errors;
  EXPECT_EQ(count(doc.errors, "Err #10;"), 1) << doc.errors;
  // One report is for the overlong RAW row of the first image, the other for the RUN group in the
  // second.
  EXPECT_EQ(count(doc.errors, "Err #0;"), 2) << doc.errors;
  const GEimage* a = readImage(doc, 0);
  // The first row keeps 1 and 2 and drops 3 and 4. The dot moves on to the next row, so the
  // surplus does not shift 5 and 6.
  EXPECT_EQ(bytes(a->pixels, 4), (std::vector<int>{1, 2, 5, 6}));
  // The zeros of the early MASK were passed over, so the mask still shows every pixel.
  EXPECT_EQ(bytes(a->mask, 4), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF}));
  const GEimage* b = readImage(doc, 1);
  // The second image names no size or encoding and is read with those of the first. Its 0x81 asks
  // for 128 fives and the row takes two. In the next row 00 01 is one literal, and the byte after
  // it stays 0.
  EXPECT_EQ(bytes(b->pixels, 4), (std::vector<int>{5, 5, 1, 0}));
}

}  // namespace
}  // namespace slideconv::testing
