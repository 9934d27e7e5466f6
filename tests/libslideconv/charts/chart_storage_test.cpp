// The roads of an embedded chart's workbook: a 97 object storage inflated from its ExOleObjStg
// atom into a temporary compound file, paired by position with the object atoms, and a 95
// object sub-storage of the presentation named by its embedding.
#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <set>
#include <string>

#include "../convert/convert_fixture.h"
#include "convert/container_handlers.h"
#include "convert/embedded_objects.h"
#include "convert/object_slots.h"
#include "graphics/model_alloc.h"
#include "records/chart_storage.h"
#include "records/picture_records.h"
#include "records/ppt_atom.h"
#include "records/ppt_info.h"
#include "runtime/temp_files.h"

namespace slideconv::testing {
namespace {

const std::string kDir = std::string(GW_SOURCE_DIR) + "/tests/libslideconv/charts/fixtures/";

Bytes FileBytes(const std::string& name) {
  const std::string s = ReadFile(kDir + name);
  return Bytes(s.begin(), s.end());
}

// The inflated storage's atom: u4 size, then the zlib stream.
Bytes StorageAtom(const Bytes& storage) {
  // compress takes size as the room available and overwrites it with the bytes written, so the
  // buffer starts at the worst case and is trimmed afterwards.
  uLongf size = compressBound(storage.size());
  Bytes packed(size);
  EXPECT_EQ(compress(packed.data(), &size, storage.data(), storage.size()), Z_OK);
  packed.resize(size);
  // The leading word holds the size before compression, not the length of the packed bytes.
  return Rec97(4113, Cat({U32s({static_cast<std::uint32_t>(storage.size())}), packed}), 1);
}

// Takes a whole record: the first 8 bytes are the header and the rest the body, so a shorter input
// would make the unsigned length wrap round. The atom comes from new, and the caller has to give
// it an owner.
pptAtom* Atom(const Bytes& whole) {
  auto* atom = new pptAtom(whole.data(), 0);
  atom->ReadRecordData(whole.data() + 8, static_cast<std::uint32_t>(whole.size()) - 8);
  return atom;
}

// Lists the names starting with "stg" in the temporary directory. Tests compare a listing taken
// before with one taken after, and the set makes the order of readdir irrelevant. A directory that
// cannot be opened gives an empty set.
std::set<std::string> TempStorages() {
  std::set<std::string> out;
  if (DIR* d = ::opendir(AtempDir())) {
    while (dirent* e = ::readdir(d))
      if (std::string(e->d_name).rfind("stg", 0) == 0) out.insert(e->d_name);
    ::closedir(d);
  }
  return out;
}

// What the storage open saw of the temporary file.
struct Seen {
  std::string path;
  unsigned mode = 0;
};
// WatchingOpen has no parameter for a context, so its findings and the function it forwards to are
// kept in globals.
Seen gSeen;
compdoc::StgOpenStorageFn gRealOpen = nullptr;

// Stands in for the storage open while the temporary file still exists, which is the only moment
// its path and permissions can be seen, then forwards the call unchanged. gRealOpen must be set
// before this is installed.
compdoc::HRESULT WatchingOpen(const compdoc::WCHAR16* path, compdoc::IStorage* priority,
                              std::uint32_t mode, compdoc::WCHAR16** exclude,
                              std::uint32_t reserved, compdoc::IStorage** out) {
  gSeen.path.clear();
  // Each 16-bit unit is cut to one char, which is exact for ASCII paths only.
  for (const compdoc::WCHAR16* p = path; *p; ++p) gSeen.path += static_cast<char>(*p);
  struct stat st {};
  // lstat looks at the name itself and does not follow a link. A mode of 0 means that nothing was
  // found there.
  gSeen.mode = ::lstat(gSeen.path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
  return gRealOpen(path, priority, mode, exclude, reserved, out);
}

class ChartStorage : public SlideTest {
 protected:
  int Read97(const std::string& name) {
    const std::u16string path = Wide(kDir + name);
    return ppt_read_book_stream97(path.c_str());
  }
  bool Reported(const std::string& text) { return fx.Has("error: " + text); }
};

// The return value tells only whether the storage could be read: the document gives 0 and adds no
// chart, so chart_count has to be checked beside it.
TEST_F(ChartStorage, A97StorageIsReadThroughItsWorkbookStream) {
  EXPECT_EQ(Read97("workbook.stg"), 0);
  ASSERT_EQ(ge->chart_count, 1);
  EXPECT_EQ(ge->charts[0].dataGroupCount, 3);
  EXPECT_EQ(Read97("suffixed.stg"), 0);  // a name that contains "Workbook"
  EXPECT_EQ(ge->chart_count, 2);
  EXPECT_EQ(Read97("worddoc.stg"), 0);  // a document, not a chart
  EXPECT_EQ(ge->chart_count, 2);
  EXPECT_EQ(Read97("missing.stg"), 1);
  EXPECT_TRUE(Reported("ExOleObjStg: Could not open IStorage. "));
}

TEST_F(ChartStorage, TheInflatedStorageGoesToAPrivateTemporaryFileThatIsRemoved) {
  const std::set<std::string> before = TempStorages();
  gRealOpen = info->StgOpenStorage;
  info->StgOpenStorage = WatchingOpen;
  std::unique_ptr<pptAtom> atom(Atom(StorageAtom(FileBytes("workbook.stg"))));
  atom->processAtom();
  // The real function goes back before the ASSERT below, which can leave the test early.
  info->StgOpenStorage = gRealOpen;
  EXPECT_EQ(ge->chart_count, 1);
  const std::string dir = std::string(AtempDir()) + "/";
  ASSERT_EQ(gSeen.path.rfind(dir + "stg", 0), 0u) << gSeen.path;
  // Nine characters follow the directory: "stg" and six more.
  EXPECT_EQ(gSeen.path.size(), dir.size() + 9);
  // Read and write for the owner, nothing for group or others.
  EXPECT_EQ(gSeen.mode, 0600u);
  EXPECT_EQ(TempStorages(), before);

  // Data that do not inflate read nothing and leave no file either.
  Bytes broken = StorageAtom(FileBytes("workbook.stg"));
  // Byte 20 lies past the 8-byte record header, the 4-byte size and the 2-byte zlib header, so the
  // damage falls in the compressed data while the size and the zlib header stay intact.
  broken[20] ^= 0xFF;
  std::unique_ptr<pptAtom>(Atom(broken))->processAtom();
  EXPECT_EQ(ge->chart_count, 1);
  EXPECT_EQ(TempStorages(), before);
}

// Ids 2, 4 and 6 sit at positions 0, 1 and 2, so id 6 must reach the third storage. Only that one
// holds a chart: a pairing off by one would read a document and leave chart_count at 0.
TEST_F(ChartStorage, ObjectsPairWithTheDeferredStoragesByPosition) {
  const Bytes book = StorageAtom(FileBytes("workbook.stg"));
  const Bytes document = StorageAtom(FileBytes("worddoc.stg"));
  for (const Bytes* s : {&document, &document, &book}) info->objStorages.add(Atom(*s));
  for (int id : {2, 4, 6}) {
    auto* o = new pptOleObj{};
    o->objectId = id;
    info->oleObjects.add(o);
  }
  EXPECT_EQ(ppt_handle_chart97(ge, rec, 6), 0);  // the third object, the third storage
  EXPECT_EQ(ge->chart_count, 1);
  // The used storage leaves a null at its position, which is why the second call for id 6 adds no
  // chart.
  EXPECT_EQ(info->objStorages.element(2), nullptr);
  EXPECT_EQ(ppt_handle_chart97(ge, rec, 6), 0);  // already read: nothing more
  EXPECT_EQ(ppt_handle_chart97(ge, rec, 8), 0);  // no such object
  EXPECT_EQ(ge->chart_count, 1);
}

// Works on a presentation file from the fixtures, because a 95 chart is looked up by name in the
// presentation's own storage. The version is set by hand after Begin, and ge and rec are valid
// only from then on.
class ChartStorage95 : public ::testing::Test {
 protected:
  void SetUp() override {
    info = fx.Begin(kDir + "chart95.ppt");
    info->version = kVersion95;
    ge = info->ge;
    rec = info->doc;
  }
  ImportFixture fx;
  pptInfo* info = nullptr;
  GEstate* ge = nullptr;
  CvtFileRec* rec = nullptr;
};

// Both failures return 1 and add no chart, but they differ in what is reported: OLE2 exists and is
// passed over silently, while a name that is not there logs an error.
TEST_F(ChartStorage95, AChartSubStorageNeedsACompObjStreamWithBytes) {
  ASSERT_NE(info->storage, nullptr);
  EXPECT_EQ(ppt_handle_chart_object(ge, rec, "OLE1", nullptr), 0);
  EXPECT_EQ(ge->chart_count, 1);
  const std::size_t lines = fx.lines().size();
  EXPECT_EQ(ppt_handle_chart_object(ge, rec, "OLE2", "MSGraph"), 1);
  EXPECT_EQ(fx.lines().size(), lines);  // no message
  EXPECT_EQ(ppt_handle_chart_object(ge, rec, "NOPE", nullptr), 1);
  EXPECT_TRUE(fx.Has("error: MS OLE Error detected... Invalid Chart"));
  EXPECT_EQ(ge->chart_count, 1);
}

// Drives the end of an embedding with a hand-made slot whose first name is the sub-storage to
// read. The names come from the model's allocators because the handler takes them off the slot,
// leaving a null pointer and a count of 0.
TEST_F(ChartStorage95, TheEmbeddingEndBindsItsChartToTheSlot) {
  pptObjectSlot slot{};
  slot.placeholder_id = 21;
  slot.names = model::zeroedArray<char*>(ge, 2);
  slot.names[0] = model::copyText(ge, "OLE1");
  slot.names[1] = model::copyText(ge, "MSGraph");
  slot.name_count = 2;
  rec->slot = &slot;
  EXPECT_EQ(pptEndExEmbed(ge, rec), 0);
  // The slot lives on this test's stack, so the record must let go of it before the test ends.
  rec->slot = nullptr;
  EXPECT_EQ(slot.chart, 1);
  EXPECT_EQ(slot.name_count, 0);
  EXPECT_EQ(slot.names, nullptr);
}

}  // namespace
}  // namespace slideconv::testing
