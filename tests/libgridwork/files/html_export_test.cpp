// HTML export through command 1318, into a folder of the test's own.
#include "files/html_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../commands/command_fixture.h"
#include "commands/cell_values.h"
#include "files/dump_reader.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"

namespace gridwork::testing {
namespace {

namespace fs = std::filesystem;

// Cells are filled with Put, a request array is built slot by slot, and Export passes it to
// command 1318, after which the page is read back from disk and compared as text. Slot 0 of the
// request is 1 for a page made from scratch and 0 for one built on a template, and the later slots
// change meaning with it. Each test has its own folder, so counting the files in it reveals
// anything left behind besides the expected output.
class HtmlExportTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/gwhtmlXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    CommandTest::TearDown();
    fs::remove_all(dir_);
  }

  void Put(int column, int row, const char* text) {
    MoxData v = WqMakeStrData(static_cast<int32_t>(std::strlen(text)), text);
    // Put takes the column first, but SSCoord takes the row first: Put(1, 0, ...) fills B1.
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    putMoxDatumToCell(ctx_, v, &at, 0);
    WqFreeData(v);
  }

  static MoxData Strings(std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int i = 0;
    // The add call returns the array to go on with, so its result is assigned back each time.
    for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
    return a;
  }

  // Operation 2 with the request; the status of the call.
  int32_t Export(MoxData request) {
    MoxData two = WqMakeIntData(2);
    MoxData result = 0;
    const int32_t status = Call(1318, {two, request}, &result);
    // The result is examined only after a status of 0; a failing call is judged by its status
    // alone.
    if (status == 0) {
      EXPECT_EQ(WqIntFromDataPtr(result), 1);
    }
    WqFreeData(result);
    WqFreeData(two);
    // The request is released here whether or not the call succeeded, so a caller builds a new one
    // for each export.
    WqFreeData(request);
    return status;
  }

  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  int Files() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_)) n += e.is_regular_file() ? 1 : 0;
    return n;
  }

  std::string dir_;
};

TEST_F(HtmlExportTest, PageWithHeaderTablesAndFooter) {
  // Text that would be live markup if it reached the page unescaped. C1 is left empty on purpose,
  // to see what an empty cell becomes.
  Put(0, 0, "<script>");
  Put(1, 0, "bold");
  SSCell* cell = CellPtr(ctx_, GetCell(ctx_, 1, 0, 0));
  ssSetCellFont(ctx_, cell, MakeFontWord(255, 255, 1, 1, 7));
  const std::string out = dir_ + "/page.html";
  MoxData request = WqMakeArray(0);
  request = WqAddIntToArray(request, 0, 1);
  // The list mixes a range with an entry of an unknown kind; the export still succeeds.
  request = WqAddArrayToArray(request, 1, Strings({"Range:A1..C1", "Other:x"}));
  request = WqAddStrToArray(request, 2, out.c_str());
  request = WqAddStrToArray(request, 3, "Q&A");
  request = WqAddStrToArray(request, 4, "");
  request = WqAddArrayToArray(request, 5, Strings({"a \"line\""}));
  request = WqAddIntToArray(request, 6, 1);
  request = WqAddIntToArray(request, 7, 0);
  request = WqAddStrToArray(request, 8, "");
  request = WqAddStrToArray(request, 9, "Me");
  request = WqAddStrToArray(request, 10, "a<b>@c");
  ASSERT_EQ(Export(request), 0);
  const std::string html = Read(out);
  // The title and the header line come from slots 3 and 5, and both are escaped: & becomes &amp;
  // and the quotes become &quot;.
  const std::string head =
      "<HTML>\n<HEAD>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
      "<TITLE>Q&amp;A</TITLE>\n</HEAD>\n<BODY>\n"
      "a &quot;line&quot;\n<HR>\n";
  EXPECT_EQ(html.substr(0, head.size()), head);
  EXPECT_EQ(html.find("<H1>"), std::string::npos);
  EXPECT_NE(html.find("\n&lt;script&gt;</FONT></TD>\n"), std::string::npos) << html;
  EXPECT_NE(html.find("<B><I>\nbold</B></I></FONT></TD>\n"), std::string::npos) << html;
  // The empty C1 is written as &nbsp; and, being the last cell of the only row, is followed
  // directly by the end of the table.
  EXPECT_NE(html.find("\">\n&nbsp;</FONT></TD>\n</TR>\n</Table>\n"), std::string::npos) << html;
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  // The address is escaped both inside the link and in the visible text.
  EXPECT_NE(html.find("<BR>By Me\n<BR>Email: <A HREF = \"mailto:a&lt;b&gt;@c\">a&lt;b&gt;@c</A>\n"
                      "<FONT SIZE=+0></I>\n</BODY>\n</HTML>\n"),
            std::string::npos)
      << html;
  // The page alone is left; a remaining temporary file would make this 2.
  EXPECT_EQ(Files(), 1);
}

TEST_F(HtmlExportTest, TemplatesAndTheirMarker) {
  Put(0, 0, "7");
  const std::string tmpl = dir_ + "/t.html";
  // The marker passed below is just the start of the middle line, without its "-->".
  std::ofstream(tmpl) << "<p>before & after</p>\n<!--HERE-->\n<p>end</p>\n";
  auto request = [&](const char* marker, const std::string& out) {
    MoxData r = WqMakeArray(0);
    r = WqAddIntToArray(r, 0, 0);
    r = WqAddArrayToArray(r, 1, Strings({"Range:A1"}));
    r = WqAddStrToArray(r, 2, out.c_str());
    r = WqAddStrToArray(r, 3, tmpl.c_str());
    r = WqAddStrToArray(r, 4, marker);
    return r;
  };
  ASSERT_EQ(Export(request("<!--HERE", dir_ + "/a.html")), 0);
  const std::string a = Read(dir_ + "/a.html");
  // rfind from position 0 tests for a prefix. The template's own & is copied as it is, unlike cell
  // text, and the table takes the place of the whole marker line, "-->" included.
  EXPECT_EQ(a.rfind("<p>before & after</p>\n<Table border>\n", 0), 0u) << a;
  EXPECT_NE(a.find("</Table>\n<p>end</p>\n"), std::string::npos) << a;
  EXPECT_EQ(a.find("HERE"), std::string::npos);

  ASSERT_EQ(Export(request("<!--NONE", dir_ + "/b.html")), 0);
  const std::string b = Read(dir_ + "/b.html");
  // When the marker does not occur, the template is copied in full and the table follows at its
  // end.
  EXPECT_EQ(b.rfind(Read(tmpl) + "<Table border>\n", 0), 0u) << b;
  // "</Table>" and its newline are 9 characters.
  EXPECT_EQ(b.substr(b.size() - 9), "</Table>\n");

  // The marker test, and a template that cannot be opened: no output, no
  // temporary file left.
  MoxData one = WqMakeIntData(1);
  MoxData found = 0;
  MoxData args = Strings({tmpl.c_str(), "<!--HERE"});
  // Operation 1 takes the template's path and the marker and answers 1 when the marker is there.
  ASSERT_EQ(Call(1318, {one, args}, &found), 0);
  EXPECT_EQ(WqIntFromDataPtr(found), 1);
  WqFreeData(found);
  WqFreeData(args);
  WqFreeData(one);
  // Counted before c.html is created, so the later before + 1 allows for that file and nothing
  // more.
  const int before = Files();
  // An existing output makes the failure visible: its old text must survive the export.
  std::ofstream(dir_ + "/c.html") << "old";
  MoxData r = request("<!--HERE", dir_ + "/c.html");
  // Writing slot 3 a second time replaces the template path set by the lambda.
  r = WqAddStrToArray(r, 3, (dir_ + "/missing.html").c_str());
  EXPECT_EQ(Export(r), 10254) << "the missing file's own error";
  EXPECT_EQ(Read(dir_ + "/c.html"), "old");
  EXPECT_EQ(Files(), before + 1);
}

std::string gPicture;

// Takes the converter's place and records the picture path, its second argument. It creates no
// file, and because it is registered as a plain function it hands the path over through a global.
MoxData RecordPicture(int32_t count, const MoxData* args) {
  if (count == 2) gPicture = WqStrPtrFromDataPtr(args[1]);
  return 0;
}

// A chart's picture is named from the output's base name and the chart's
// name with its path characters replaced, so it stays beside the page;
// other objects and unknown names write nothing.
TEST_F(HtmlExportTest, ChartPictureStaysInTheOutputFolder) {
  std::ifstream in(std::string(GW_SOURCE_DIR) + "/tests/corpus/dump_reader/charts.ss");
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  // Each "~Sales~" (7 characters) is replaced until none is found; the loop ends because the new
  // name does not contain the old one.
  for (size_t at; (at = text.find("~Sales~")) != std::string::npos;)
    text.replace(at, 7, "~../x y~");
  ssLoadDumpText(ctx_, text, 0);
  MoxRegisterFunction("filter_gr_to_gif@", &RecordPicture);
  const std::string out = dir_ + "/report.html";
  MoxData request = WqMakeArray(0);
  request = WqAddIntToArray(request, 0, 1);
  request = WqAddArrayToArray(request, 1, Strings({"Object:../x y", "Object:nothing"}));
  request = WqAddStrToArray(request, 2, out.c_str());
  ASSERT_EQ(Export(request), 0);
  // Unregistered at once, so a later export cannot reach this recorder.
  MoxRegisterFunction("filter_gr_to_gif@", nullptr);
  // In "../x y" the two dots, the slash and the space each become an underscore, giving "___x_y",
  // which is appended to "report" with no separator.
  EXPECT_EQ(gPicture, dir_ + "/report___x_y.gif");
  const std::string html = Read(out);
  // Only the file name is altered; the ALT text keeps the chart's real name.
  EXPECT_NE(html.find("<P>\n<IMG SRC=\"" + gPicture +
                      "\" ALT=\"ChartObject ../x y \" ALIGN=CENTER>\n</P>\n"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("nothing"), std::string::npos);
  EXPECT_EQ(Files(), 1);
}

}  // namespace
}  // namespace gridwork::testing
