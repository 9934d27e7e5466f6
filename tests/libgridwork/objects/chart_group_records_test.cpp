// The group records a chart hands to the graphics engine, met through a
// fake engine bound in place of the library: its heap counts live blocks
// and can be dumped, its charts have a kind and its groups a plot type.
// The records are decoded by decode_chart_records.py at the offsets of the
// format's document, as an outside reader would; the failure roads (a
// chart or group the engine lacks, no library at all) hand nothing over
// and leak nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../commands/command_fixture.h"
#include "../siblings/sibling_reset.h"
#include "host/testing/texts_testing.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "objects/chart_defs.h"
#include "objects/chart_groups.h"
#include "objects/chart_record.h"
#include "objects/chart_values.h"
#include "objects/chart_writers.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "restructure/object_moves.h"
#include "runtime/chart_group_records.h"
#include "siblings/sibling_stubs.h"

namespace gridwork::testing {
namespace {

namespace cr = chartrec;

// The fake engine: one document, charts by name.
struct FakeEngine {
  struct Chart {
    cr::EngineChartRecord record{};
    std::vector<cr::EngineGroupEntry> groups;
    bool pie = false;
  };
  struct Handed {
    std::string chart, group;
    int32_t type;
    void* record;
  };
  std::map<std::string, Chart> charts;
  std::map<void*, size_t> live;  // the heap's blocks
  std::vector<Handed> handed;
  std::vector<std::string> pieDeleted;
  int32_t answer = 0;  // what ssbgChartUpdateGroup answers

  void add(const std::string& name, int32_t kind, std::vector<std::pair<std::string, int32_t>> gs) {
    Chart& c = charts[name];
    c.record.flags = static_cast<uint32_t>(kind);
    for (auto& [g, t] : gs) {
      cr::EngineGroupEntry e{};
      e.flags = static_cast<uint32_t>(t) << 3;
      std::snprintf(e.name, sizeof e.name, "%s", g.c_str());
      c.groups.push_back(e);
    }
    c.record.groups = c.groups.data();
    c.record.groupCount = static_cast<int32_t>(c.groups.size());
  }
};
FakeEngine* engine = nullptr;
char theDoc;  // the one document's handle

void* FakeDoc(int32_t uid) { return uid == 7 ? &theDoc : nullptr; }
int FakeExtract(void* doc, MoxData name, void** chart, void**) {
  auto it = engine->charts.find(WqStrPtrFromDataPtr(name));
  if (doc != &theDoc || it == engine->charts.end()) return 1;
  *chart = &it->second.record;
  return 0;
}
int FakeGroupIndex(void*, void* chart, const char* group, int32_t* index) {
  const auto* r = static_cast<const cr::EngineChartRecord*>(chart);
  for (int32_t i = 0; i < r->groupCount; ++i)
    if (std::strcmp(r->groups[i].name, group) == 0) return *index = i, 0;
  return 1;
}
void* FakeGloc(void*, size_t size) {
  void* b = std::malloc(size);
  engine->live[b] = size;
  return b;
}
void* FakeRegloc(void*, void* block, size_t size) {
  engine->live.erase(block);
  void* b = std::realloc(block, size);
  engine->live[b] = size;
  return b;
}
void FakeGfree(void*, void* block) {
  engine->live.erase(block);
  std::free(block);
}
int FakeUpdate(int32_t, const char* chart, const char* group, int32_t type, void* record) {
  engine->handed.push_back({chart, group, type, record});
  return engine->answer;
}
int FakeIsPie(int32_t task, const char* chart) {
  auto it = engine->charts.find(chart);
  return task == 7 && it != engine->charts.end() && it->second.pie ? 1 : 0;
}
int FakeDeletePie(int32_t, const char* chart, const char* group) {
  engine->pieDeleted.push_back(std::string(chart) + "/" + group);
  return 0;
}

class ChartGroupRecordTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    engine = &fake_;
    GEEXPORT_WqGetGFXfromUID = &FakeDoc;
    GEEXPORT_extractChartIndexFromMOX = &FakeExtract;
    GEEXPORT_getGroupIndex = &FakeGroupIndex;
    GEEXPORT_gloc = &FakeGloc;
    GEEXPORT_regloc = &FakeRegloc;
    GEEXPORT_gfree = &FakeGfree;
    GEEXPORT_ssbgChartUpdateGroup = &FakeUpdate;
    GEEXPORT_GEIsPieChart = &FakeIsPie;
    GEEXPORT_GEDeletePieGroup = &FakeDeletePie;
    hosttest::ClearShownMessages();
  }
  void TearDown() override {
    for (auto& [block, size] : fake_.live) std::free(block);
    InitShlibImportFuncPtrs_GE();
    engine = nullptr;
    CommandTest::TearDown();
  }

  uint32_t Chart(const char* name, int32_t task = 7) {
    SSObject* o = SSAllocObj(ctx_, 0);
    std::snprintf(o->name, sizeof o->name, "%s", name);
    o->type = objtype::kChart;
    o->childTaskId = task;
    return SSInitBG(ctx_, name, "", "Bar", nullptr);
  }
  // Defines a group of one series per text; its number.
  int Group(uint32_t chart, const char* name, int type, std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int32_t i = 0;
    for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
    EXPECT_EQ(GrphDef(ctx_, chart, name, type, a), 0);
    WqFreeData(a);
    const SSChart* c = ChartRec(ctx_, chart);
    return c->groups[c->groupCount - 1].number;
  }
  const FakeEngine::Handed* Last() const {
    return fake_.handed.empty() ? nullptr : &fake_.handed.back();
  }
  // The handed records and every live block, for the decoder.
  void Dump(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u64 = [&](uint64_t v) { out.write(reinterpret_cast<const char*>(&v), 8); };
    out.write("CHRD", 4);
    u32(static_cast<uint32_t>(fake_.handed.size()));
    for (const auto& h : fake_.handed) {
      u32(static_cast<uint32_t>(h.type));
      u64(reinterpret_cast<uintptr_t>(h.record));
      u32(static_cast<uint32_t>(h.group.size()));
      out.write(h.group.data(), static_cast<std::streamsize>(h.group.size()));
    }
    u32(static_cast<uint32_t>(fake_.live.size()));
    for (const auto& [block, size] : fake_.live) {
      u64(reinterpret_cast<uintptr_t>(block));
      u64(size);
      out.write(static_cast<const char*>(block), static_cast<std::streamsize>(size));
    }
  }

  FakeEngine fake_;
};

TEST_F(ChartGroupRecordTest, RecordsDecodeAtTheDocumentedOffsets) {
  Type("A:A1", "text");
  Type("A:B1", "12");
  Type("A:C1", "10");
  Type("A:C2", "4");
  Type("A:D1", "1");
  Type("A:D2", "2");
  Type("A:D3", "3");
  Type("A:E1", "1");
  Type("A:E2", "two");
  Type("A:E3", "3");
  Type("A:E4", "4");
  Type("A:E5", "5");
  Type("A:F1", "Q1");
  Type("A:F3", "Q3");
  fake_.add("Bars", 1, {{"Short", 0}});
  fake_.add("Pairs", 2, {{"Text", 1}});
  fake_.add("Range", 1, {{"HiLo", 13}});
  fake_.add("Empty", 1, {});
  const uint32_t bars = Chart("Bars"), pairs = Chart("Pairs"), range = Chart("Range"),
                 empty = Chart("Empty");
  // In the decoder's order: the title, the empty title, the two data
  // groups, the high-low group, the labels and the long legend title.
  EXPECT_EQ(ssUpdateChartGroup(ctx_, bars, Group(bars, "Title", kGroupMainTitle, {"A:A1..A:B1"})),
            1);
  EXPECT_EQ(ssUpdateChartGroup(ctx_, empty, Group(empty, "Title", kGroupMainTitle, {"A:H9"})), 1);
  EXPECT_EQ(ssUpdateChartGroup(ctx_, bars,
                               Group(bars, "Short", kGroupData, {"A:D1..A:D3", "A:E1..A:E5"})),
            1);
  EXPECT_EQ(ssUpdateChartGroup(ctx_, pairs,
                               Group(pairs, "Text", kGroupData, {"A:E1..A:E3", "A:E1..A:E3"})),
            1);
  EXPECT_EQ(ssUpdateChartGroup(ctx_, range, Group(range, "HiLo", kGroupData, {"A:C1", "A:C2"})), 1);
  EXPECT_EQ(ssUpdateChartGroup(ctx_, bars, Group(bars, "Labels", kGroupAxisLabels, {"A:F1..A:F3"})),
            1);
  // A legend title longer than its field (no cell holds one so long).
  MoxData longTitle = WqAddStrToArray(0, 0, std::string(2000, 'L').c_str());
  longTitle = WqAddArrayToArray(WqMakeArray(0), 0, longTitle);
  int32_t message = -1;
  void* legend = ssbgChartWriteGroup(7, "Bars", "Legend", kGroupLegendTitle, longTitle, &message);
  WqFreeData(longTitle);
  EXPECT_EQ(message, 0);
  fake_.handed.push_back({"Bars", "Legend", kGroupLegendTitle, legend});
  ASSERT_EQ(fake_.handed.size(), 7u);
  EXPECT_TRUE(hosttest::ShownMessages().empty());

  const std::string dump = std::string(GW_BINARY_DIR) + "/chart_group_records.bin";
  Dump(dump);
  const std::string script =
      std::string(GW_SOURCE_DIR) + "/tests/libgridwork/objects/decode_chart_records.py";
  EXPECT_EQ(std::system(("python3 " + script + " " + dump).c_str()), 0);
}

TEST_F(ChartGroupRecordTest, NothingIsHandedOverWhereTheEngineLacksTheChartOrGroup) {
  Type("A:A1", "1");
  fake_.add("Known", 1, {{"Other", 0}});
  const uint32_t known = Chart("Known"), lost = Chart("Lost");
  // A chart the engine lacks: the message shows here with the chart's
  // name, once for all its groups; nothing goes over.
  EXPECT_EQ(ssUpdateChartGroup(ctx_, lost, Group(lost, "Data", kGroupData, {"A:A1"})), 1);
  EXPECT_EQ(ssUpdateChartGroup(ctx_, lost, Group(lost, "T", kGroupMainTitle, {"A:A1"})), 1);
  EXPECT_TRUE(fake_.handed.empty());
  ASSERT_EQ(hosttest::ShownMessages().size(), 1u);
  EXPECT_EQ(hosttest::ShownMessages()[0].code, 23584);
  EXPECT_EQ(hosttest::ShownMessages()[0].shown, "Chart not found: Lost");
  // A group the engine lacks: the record and every vector go back.
  EXPECT_EQ(ssUpdateChartGroup(ctx_, known, Group(known, "Data", kGroupData, {"A:A1", "A:A1"})), 1);
  EXPECT_TRUE(fake_.handed.empty());
  EXPECT_TRUE(fake_.live.empty());
  // The engine's refusal of a record is shown, and a chart it lacks again
  // after it had it is told again.
  fake_.answer = 23584;
  EXPECT_EQ(ssUpdateChartGroup(ctx_, known, Group(known, "T", kGroupMainTitle, {"A:A1"})), 1);
  EXPECT_EQ(fake_.handed.size(), 1u);
  ASSERT_EQ(hosttest::ShownMessages().size(), 2u);
  EXPECT_EQ(hosttest::ShownMessages()[1].shown, "Chart not found: Known");
  fake_.answer = 0;
  EXPECT_EQ(ssUpdateChartGroup(ctx_, known, Group(known, "T", kGroupMainTitle, {"A:A1"})), 1);
  fake_.answer = 23584;
  EXPECT_EQ(ssUpdateChartGroup(ctx_, known, Group(known, "T", kGroupMainTitle, {"A:A1"})), 1);
  EXPECT_EQ(hosttest::ShownMessages().size(), 3u);
  // A group without series, and an object a dialog holds.
  SSChart* c = ChartRec(ctx_, known);
  EXPECT_EQ(ssUpdateChartGroup(ctx_, known, 99), 0);
  GetNamedObj(ctx_, c->name)->flags |= objflag::kDialogLocked;
  const size_t handed = fake_.handed.size();
  EXPECT_EQ(ssUpdateChartGroup(ctx_, known, c->groups[0].number), 1);
  EXPECT_EQ(fake_.handed.size(), handed);
}

TEST_F(ChartGroupRecordTest, WithoutTheLibraryNothingIsHandedOverAndNothingCrashes) {
  Type("A:A1", "1");
  InitShlibImportFuncPtrs_GE();  // the stubs, which find no library
  hosttest::SetShlibFolder(std::string(GW_BINARY_DIR) + "/no-such-folder");
  ForgetSiblingLibraries();
  const uint32_t c = Chart("Alone");
  for (int type : {kGroupMainTitle, kGroupAxisLabels, kGroupData})
    EXPECT_EQ(ssUpdateChartGroup(ctx_, c, Group(c, "G", type, {"A:A1"})), 1);
  EXPECT_TRUE(fake_.handed.empty());
  EXPECT_TRUE(hosttest::ShownMessages().empty());
  hosttest::SetShlibFolder("");
}

TEST_F(ChartGroupRecordTest, SeriesAndVectorsReadEachCellByItsValue) {
  Type("A:A1", "1.5");
  Type("A:A2", "word");
  Type("A:A4", "=1/0");
  const SSRange r{0, 3, 0, 0, 0, 0};  // A1..A4
  const auto describe = [](MoxData v) {
    std::string s;
    for (int32_t i = 0; i < WqArraySize(v); ++i) {
      const MoxData e = WqArrayElement(v, i);
      s += (i ? "," : "") + (e == 0          ? std::string("-")
                             : WqIsString(e) ? std::string(WqStrPtrFromDataPtr(e))
                                             : std::to_string(WqFloatFromDataPtr(e)));
    }
    return s;
  };
  MoxData series = ssGetSeries(ctx_, &r), vector = ssGetVectorValues(ctx_, &r);
  EXPECT_EQ(describe(series), "1.500000,-,-,-");
  EXPECT_EQ(describe(vector), "1.5,word,-,-");
  WqFreeData(series);
  WqFreeData(vector);

  // An entry lost in deleted cells adds its size in unset elements.
  const uint32_t c = Chart("Lost");
  Group(c, "G", kGroupData, {"A:A1..A:A2", "A:A1"});
  SSChartGroup& g = ChartRec(ctx_, c)->groups[0];
  g.series[0].ranges[0].flags |= chartref::kInvalid;
  MoxData values = ssChartGroupValues(ctx_, &g);
  EXPECT_EQ(describe(WqArrayElement(values, 0)), "-,-");
  EXPECT_EQ(describe(WqArrayElement(values, 1)), "1.500000");
  WqFreeData(values);
}

TEST_F(ChartGroupRecordTest, LostGroupsOfPieChartsGoWithOneUndoRecord) {
  Type("A:A1", "1");
  fake_.add("Pie", 1, {{"Slices", 8}, {"Kept", 8}});
  fake_.charts["Pie"].pie = true;
  fake_.add("Bars", 1, {{"Lost", 0}});
  const uint32_t pie = Chart("Pie"), bars = Chart("Bars");
  Group(pie, "Slices", kGroupData, {"A:A1"});
  Group(pie, "Kept", kGroupData, {"A:A1"});
  Group(bars, "Lost", kGroupData, {"A:A1"});
  ChartRec(ctx_, pie)->groups[0].invalid = 1;
  ChartRec(ctx_, bars)->groups[0].invalid = 1;
  ssAddRemoveDataGroups(ctx_);
  ASSERT_EQ(fake_.pieDeleted, std::vector<std::string>{"Pie/Slices"});
  ASSERT_EQ(ChartRec(ctx_, pie)->groupCount, 1);
  EXPECT_STREQ(ChartRec(ctx_, pie)->groups[0].name, "Kept");
  EXPECT_EQ(ChartRec(ctx_, bars)->groupCount, 1);
}

}  // namespace
}  // namespace gridwork::testing
