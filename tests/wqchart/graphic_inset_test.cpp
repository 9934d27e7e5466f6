// The graphics inset's documents without a display: a graphics task per
// document, pictures read by their leading bytes from a file or from the
// bytes an object embeds, the drawing's size in mils, the document's text
// written and read back, and the refusals.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "host/testing/print_testing.h"
#include "runtime/se_device.h"
#include "runtime/text_layout.h"
#include "wqchart_fixture.h"

namespace wqtest {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(InsetTest, PicturesOfEveryKindReadFromFilesAndBytesAndMeasureAlike) {
  const int32_t a = NewGraphic(), b = NewGraphic();
  EXPECT_NE(a, b);
  ASSERT_NE(DezoPidFromUID(a), 0) << "a real task holds the document";
  EXPECT_EQ(Measure(a), (std::pair<double, double>{0, 0})) << "an empty document";
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(a), WqMakeStrData(-1, Fixture("square.png").c_str())}),
            0);
  const auto png = Measure(a);
  EXPECT_EQ(png, (std::pair<double, double>{1600, 1067})) << "120 x 80 pixels at 75 dpi";
  for (const char* name : {"square.jpg", "square.bmp", "square.png"}) {
    const std::string bytes = ReadAll(Fixture(name));
    ASSERT_EQ(
        Call("READ_GRAPHIC_FILE@",
             {WqMakeIntData(b), WqMakeBinaryData(static_cast<int32_t>(bytes.size()), bytes.data()),
              WqMakeIntData(206)}),
        0)
        << name;
    const auto m = Measure(b);
    EXPECT_NEAR(m.first, png.first, 20) << name;
    EXPECT_NEAR(m.second, png.second, 20) << name;
  }

  // The document's text, read back as a graphics text document.
  MoxData text = 0;
  ASSERT_EQ(Call("WRITE_GRAPHIC_FILE@", {WqMakeIntData(a)}, &text), 0);
  ASSERT_TRUE(WqIsString(text));
  const std::string written(WqStrPtrFromDataPtr(text), static_cast<size_t>(WqDataLength(text)));
  WqFreeData(text);
  EXPECT_GT(written.size(), 100u);
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(b),
                  WqMakeBinaryData(static_cast<int32_t>(written.size()), written.data()),
                  WqMakeIntData(201)}),
            0);
  EXPECT_EQ(Measure(b), png);
}

TEST_F(InsetTest, RefusalsNameWhatFailedAndEndedTasksAreGone) {
  const int32_t a = NewGraphic();
  MoxData r = 0;
  EXPECT_EQ(
      Call("READ_GRAPHIC_FILE@", {WqMakeIntData(a), WqMakeStrData(-1, "/nonexistent/x.png")}, &r),
      4135);
  EXPECT_EQ(hosttest::DescribeValue(r),
            "[\"The graphics document could not be read\", \"/nonexistent/x.png\"]");
  WqFreeData(r);
  // A file named in a picture's place is read as a document is: a device or a FIFO is refused at
  // once (it would never end, or wait for a writer), not read.
  const std::string fifo = testing::TempDir() + "/graphic.fifo";
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    EXPECT_EQ(Call("READ_GRAPHIC_FILE@", {WqMakeIntData(a), WqMakeStrData(-1, path.c_str())}, &r),
              4135);
    EXPECT_EQ(hosttest::DescribeValue(r),
              "[\"The graphics document is not a regular file\", \"" + path + "\"]");
    WqFreeData(r);
  }
  ::unlink(fifo.c_str());
  EXPECT_EQ(Call("READ_GRAPHIC_FILE@", {WqMakeIntData(a), WqMakeBinaryData(5, "junk!")}), 4135);
  EXPECT_EQ(Measure(a), (std::pair<double, double>{0, 0}))
      << "a failed read leaves an empty document";

  // Scales of 0 are refused before anything is drawn.
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(a), WqMakeStrData(-1, Fixture("square.png").c_str())}),
            0);
  const int32_t rect[4] = {0, 0, 1000, 1000}, none[4] = {0, 0, 0, 0};
  EXPECT_EQ(Call("paint_inset_object$",
                 {DrawableValue(0), Description(a), Record(rect, none, 0, 1000)}, &r),
            4135);
  EXPECT_EQ(hosttest::DescribeValue(r),
            "[\"A drawing cannot be painted at a scale of 0\", \"0 1000\"]");
  WqFreeData(r);

  ASSERT_EQ(Call("DESTROY_GRAPHIC$", {WqAddIntToArray(0, 0, a)}), 0);
  const TaskId task = DezoPidFromUID(a);
  if (task != 0) {
    EXPECT_TRUE(hosttest::WaitTaskEnded(task, 10000));
  }
  EXPECT_EQ(Measure(a), (std::pair<double, double>{-1, -1}));
  EXPECT_EQ(Call("WRITE_GRAPHIC_FILE@", {WqMakeIntData(a)}, &r), 4135);
  EXPECT_EQ(hosttest::DescribeValue(r),
            "[\"No such graphics task\", \"" + std::to_string(a) + "\"]");
  WqFreeData(r);
  made_.clear();
}

TEST_F(InsetTest, WhilePrintingThePictureGoesIntoThePrintStream) {
  const int32_t a = NewGraphic();
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(a), WqMakeStrData(-1, Fixture("square.png").c_str())}),
            0);
  const std::string spool = ::testing::TempDir() + "inset_spool_" + std::to_string(getpid());
  ASSERT_EQ(SEinit(spool.c_str()), 0);
  TmAmSE = 1;
  se_newpage(0, 8500, 11000, 500, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
  const int32_t rect[4] = {1000, 2000, 3200, 2134}, none[4] = {0, 0, 0, 0};
  int32_t status = Call("paint_inset_object$",
                        {DrawableValue(0), Description(a), Record(rect, none, 2000, 2000)});
  // Only the visible part is recorded: the stream's images carry no clip.
  const int32_t left[4] = {0, 0, 2600, 9000};
  if (status == 0)
    status = Call("paint_inset_object$",
                  {DrawableValue(0), Description(a), Record(rect, left, 2000, 2000)});
  // A proportional picture keeps its shape (120 x 80) inside a wide
  // rectangle: the height decides, and centred it sits in the middle.
  const int32_t wide[4] = {1000, 5000, 6000, 1000};
  for (int32_t flags : {1 << 8, (1 << 8) | (1 << 9)})
    if (status == 0)
      status = Call("paint_inset_object$",
                    {DrawableValue(0), Description(a), Record(wide, none, 1000, 1000, flags)});
  ASSERT_EQ(SEterm(), 0);
  TmAmSE = 0;
  ASSERT_EQ(status, 0);
  const std::string bytes = ReadAll(spool);
  ::unlink(spool.c_str());
  bool complete = false;
  const std::string ps = hosttest::PrintSpoolAsPostScript(bytes, &complete);
  EXPECT_TRUE(complete);
  // The picture fills the rectangle, 300 pixels an inch: 960 x 640.
  EXPECT_NE(ps.find("gsave 1000 2000 translate 3200.00 2134.00 scale"), std::string::npos)
      << ps.substr(0, 2000);
  EXPECT_NE(ps.find("/Width 960 /Height 640 /BitsPerComponent 8"), std::string::npos);
  EXPECT_NE(ps.find("gsave 1000 2000 translate 1600.00 2134.00 scale"), std::string::npos);
  EXPECT_NE(ps.find("/Width 480 /Height 640 /BitsPerComponent 8"), std::string::npos);
  EXPECT_NE(ps.find("gsave 1000 5000 translate 1500.00 1000.00 scale"), std::string::npos);
  EXPECT_NE(ps.find("gsave 3250 5000 translate 1500.00 1000.00 scale"), std::string::npos);
  EXPECT_NE(ps.find("/Width 450 /Height 300 /BitsPerComponent 8"), std::string::npos);
}

TEST_F(InsetTest, WhenTheHostsTasksRunOutAPictureIsRefusedAndAnEndedOneFreesItsTask) {
  // Each document holds a host task: past the table's last free slot the
  // next is refused with a text, and nothing else is harmed.
  MoxData error = 0;
  int32_t status = 0;
  for (int i = 0; i < WQ_MAX_TASKS && status == 0; ++i) {
    MoxData r = 0;
    status = Call("CREATE_GRAPHIC@", {}, &r);
    if (status == 0)
      made_.push_back(WqIntFromDataPtr(r)), WqFreeData(r);
    else
      error = r;
  }
  ASSERT_EQ(status, 4135);
  EXPECT_LT(made_.size(), static_cast<size_t>(WQ_MAX_TASKS));
  EXPECT_EQ(std::string(WqStrPtrFromArray(error, 0)), "No graphics task could start");
  WqFreeData(error);
  const int32_t last = made_.back();
  made_.pop_back();
  const TaskId task = DezoPidFromUID(last);
  ASSERT_EQ(Call("DESTROY_GRAPHIC$", {WqMakeIntData(last)}), 0);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 10000));
  const int32_t again = NewGraphic();
  ASSERT_EQ(Call("READ_GRAPHIC_FILE@",
                 {WqMakeIntData(again), WqMakeStrData(-1, Fixture("square.png").c_str())}),
            0);
  EXPECT_EQ(Measure(again), (std::pair<double, double>{1600, 1067}));
}

}  // namespace
}  // namespace wqtest
