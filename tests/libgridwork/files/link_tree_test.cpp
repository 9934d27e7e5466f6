// The link tree over documents on disk and the background updates it starts:
// a chain whose end was saved last starts the middle document's sheet with
// its path as an argument of its own; a cycle is visited once.
#include "files/link_tree.h"

#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dump_fixture.h"
#include "host/files.h"
#include "host/suite_libs.h"
#include "host/tasks.h"
#include "model/doc_names.h"
#include "model/preferences.h"

namespace gridwork::testing {
namespace {

std::vector<std::vector<std::string>> g_started;

void FakeSheet(int argc, char** argv) { g_started.emplace_back(argv, argv + argc); }

const WqShlibFunc kFakeSheet[] = {{"SSruzudid", reinterpret_cast<void*>(&FakeSheet)},
                                  {nullptr, nullptr}};

class LinkTreeTest : public DumpTest {
 protected:
  void SetUp() override {
    DumpTest::SetUp();
    WqAddSuiteLibrary("link-tree-test sheet", kFakeSheet);
    g_started.clear();
    dir_ = std::filesystem::temp_directory_path() / ("links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    SSRecursiveUpdateExtLink = 1;
  }
  void TearDown() override {
    SSRecursiveUpdateExtLink = 0;
    std::filesystem::remove_all(dir_);
    DumpTest::TearDown();
  }
  static std::string LinkTo(const std::string& path, const char* alias) {
    return "Shadow Name, Spreadsheet: ~" + path + "~ DocId: 1 Name: .Src. Alias: ." + alias +
           ". Coordinate: A:A1..A:A1 UseExtAttrs: 1\n";
  }
  // A native file at the path, saved at the time (seconds from now).
  std::string Write(const std::string& name, const std::string& body, int age) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << Doc(Wrapped(body));
    struct timeval t[2];
    gettimeofday(&t[0], nullptr);
    t[0].tv_sec += age;
    t[1] = t[0];
    utimes(path.c_str(), t);
    return path;
  }
  void Open(const std::string& path, const std::string& body) {
    ssSetDocText(ctx(), textbuf::kFullPath, path.c_str());
    ASSERT_EQ(Load(Doc(Wrapped(body))), 0);
  }
  std::filesystem::path dir_;
};

TEST_F(LinkTreeTest, AChainStartsTheDocumentWhoseSourceIsNewer) {
  const std::string three = Write("three.ms", "", 0);
  const std::string two = Write("two.ms", LinkTo(three, "Two"), -100);
  const std::string one = Write("one.ms", LinkTo(two, "One"), -50);
  Open(one, LinkTo(two, "One"));
  EXPECT_EQ(CheckAllISR(ctx(), 0, 0), 1);
  WqDelay(20);  // the started task runs once this one waits
  ASSERT_EQ(g_started.size(), 1u);
  EXPECT_EQ(g_started[0], (std::vector<std::string>{"spreadsheet", "-d1", "-f", two}));

  // Up to date: nothing starts.
  g_started.clear();
  Write("three.ms", "", -200);
  EXPECT_EQ(CheckAllISR(ctx(), 0, 0), 0);
  WqDelay(20);
  EXPECT_TRUE(g_started.empty());
}

TEST_F(LinkTreeTest, DocumentsLinkingEachOtherAreVisitedOnce) {
  const std::string one = (dir_ / "one.ms").string();
  const std::string two = Write("two.ms", LinkTo(one, "Back"), 0);
  Write("one.ms", LinkTo(two, "One"), 0);
  Open(one, LinkTo(two, "One"));
  SSDocLinkList list;
  ASSERT_EQ(newGetLinksInSS(ctx(), one.c_str(), &list), 1);
  ASSERT_EQ(list.nodes.size(), 1u);
  EXPECT_STREQ(list.nodes[0].path, two.c_str());
  EXPECT_EQ(list.nodes[0].docType, kDocTypeSheet);
  ASSERT_NE(list.nodes[0].links, nullptr);
  ASSERT_EQ(list.nodes[0].links->nodes.size(), 1u) << "two's link back to one";
  EXPECT_EQ(list.nodes[0].links->nodes[0].links, nullptr) << "one is not read a second time";
  ssFreeDocLinks(ctx(), &list);
  EXPECT_EQ(addDocToList(ctx(), one.c_str()), 0);
  CheckAllISR(ctx(), 0, 0);
  EXPECT_EQ(addDocToList(ctx(), one.c_str()), 1) << "a check empties the visited list";
  CheckAllISR(ctx(), 0, 0);
}

}  // namespace
}  // namespace gridwork::testing
