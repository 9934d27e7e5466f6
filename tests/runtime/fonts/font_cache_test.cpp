// The font cache: slots, loading, use counts, eviction order, limits and counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "font_fixture.h"

namespace {

// A cache made at run time, with load, copy and free functions of the test's own, is driven
// through getItem and the named calls. Each loaded item counts as 10 bytes, which makes limits and
// evictions easy to work out. These two globals are shared with the load function, which is a
// plain function pointer and cannot see the fixture; SetUp resets them before each test. The
// helpers look into the cache's slots directly, so checking for an item neither loads it nor
// changes its use count.
int getCalls = 0;
bool getFails = false;

int TestGet(const char* name, void** value, int* size, void*) {
  ++getCalls;
  // A failure leaves value and size as they were.
  if (getFails) return 0;
  *value = strdup(name);
  *size = 10;
  return 1;
}
int TestCopy(const char*, void** value, int*, void* source) {
  *value = source != nullptr ? strdup(static_cast<const char*>(source)) : nullptr;
  // The size is not set here; it stays what the caller of the store passed. The text is
  // duplicated, so the cache never frees a string literal.
  return 1;
}
void TestFree(void** value) {
  // Matches the strdup of both functions above; free accepts the null that a copy of a null source
  // leaves.
  std::free(*value);
  *value = nullptr;
}
const WqCacheFuncs kTestFuncs{TestGet, TestCopy, TestFree};

class FontCacheTest : public rttest::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    getCalls = 0;
    getFails = false;
    // Passing functions creates the cache if the name is new; with a null pointer the start-up
    // test uses the same call to find existing ones.
    cache_ = wqGetCache("TestItems", &kTestFuncs);
    ASSERT_GT(cache_, kBaseSetNamesCache);
  }
  // True for a hit as well as for a successful load, and a hit raises the item's use count.
  bool Fetch(const std::string& name) {
    void* value = nullptr;
    int size = 0;
    return getItem(kCacheFetch, cache_, name.c_str(), &value, &size, nullptr) == 1;
  }
  bool Present(const std::string& name) { return Slot(name) >= 0; }
  // The slot that holds the name, or -1.
  int Slot(const std::string& name) {
    // Walks the chains from the head, without going through the hash function.
    for (int s = 0; s < Cache().slotCount; ++s)
      for (const CacheItem* item = Cache().slots[s]; item != nullptr; item = item->next)
        if (std::strcmp(item->name, name.c_str()) == 0) return s;
    return -1;
  }
  // Looked up anew at each call, because FreeFontCache drops the caches array and a kept reference
  // would dangle.
  NamedCache& Cache() { return WqFontCacheRoot.caches[cache_]; }
  int cache_ = 0;
};

TEST_F(FontCacheTest, StartUpMakesTheCachesInOrderWithTheirLimits) {
  const struct {
    const char* name;
    int number;
    int limit;
  } cases[] = {{"TargetMetrics", 1, 2304000},
               {"ScreenMetrics", 2, 2304000},
               {"ScreenFontMetrics", 3, kCacheNoLimit},
               {"Letterforms", 5, 512000},
               {"FontFamilies", 6, 128000},
               {"FontRecords", 7, 512000},
               {"AdobeStandardEncoding", 12, kCacheNoLimit},
               {"wqBaseSetNames", 14, kCacheNoLimit}};
  for (const auto& c : cases) {
    EXPECT_EQ(wqGetCache(c.name, nullptr), c.number) << c.name;
    EXPECT_EQ(WqFontCacheRoot.caches[c.number].byteLimit, c.limit) << c.name;
  }
  EXPECT_EQ(WqFontCacheRoot.caches[0].byteLimit, 2304000);
  EXPECT_EQ(WqFontCacheRoot.caches[kBaseSetNamesCache].itemCount, 35);
}

TEST_F(FontCacheTest, TheMostNegativeHashLandsInSlotZero) {
  // 2h XOR c over these bytes ends at 0x80000000.
  const std::string name = R"(>""""""""""""""""""""""!"!")";
  ASSERT_TRUE(Fetch(name));
  // The value 0x80000000 has no positive counterpart in 32 bits, so negating it cannot give a
  // valid slot and it needs its own rule.
  EXPECT_EQ(Slot(name), 0);
  // A plain negative hash is negated: "\xff" hashes to -1, slot 1.
  ASSERT_TRUE(Fetch("\xff"));
  EXPECT_EQ(Slot("\xff"), 1);
}

TEST_F(FontCacheTest, AFailedLoadIsRememberedAndCallsGetOnce) {
  getFails = true;
  EXPECT_FALSE(Fetch("missing"));
  EXPECT_FALSE(Fetch("missing"));
  // The second fetch is answered from the remembered failure, which counts neither as an item nor
  // as bytes.
  EXPECT_EQ(getCalls, 1);
  EXPECT_EQ(Cache().itemCount, 0);
  EXPECT_EQ(Cache().bytesInUse, 0);
  char* error = nullptr;
  // A marker that is never dereferenced; it shows whether the call wrote to value. A failed item
  // leaves it alone, whereas an unknown cache sets it to null.
  void* value = reinterpret_cast<void*>(1);
  int size = 0;
  error = wqGetCacheItem("TestItems", "missing", &value, &size);
  EXPECT_STREQ(error, "Lookup failed for cache item named: missing\n");
  EXPECT_EQ(value, reinterpret_cast<void*>(1));  // left untouched
  freeErrString(error);
  error = wqGetCacheItem("NoSuchCache", "x", &value, &size);
  EXPECT_STREQ(error, "Could not find cache named: NoSuchCache\n");
  EXPECT_EQ(value, nullptr);
  freeErrString(error);
}

TEST_F(FontCacheTest, LimitZeroEvictsOnEveryInsertionAndCountsIt) {
  // Room is made before the new item goes in, so the newest one stays even above the limit: after
  // "c" the cache holds 10 bytes with a limit of 0.
  setFontCacheLimit(cache_, 0);
  ASSERT_TRUE(Fetch("a"));
  EXPECT_EQ(kickOutCounterValue(cache_), 0);  // nothing to evict yet
  ASSERT_TRUE(Fetch("b"));
  EXPECT_EQ(kickOutCounterValue(cache_), 1);
  EXPECT_FALSE(Present("a"));
  ASSERT_TRUE(Fetch("b"));  // a hit inserts nothing
  EXPECT_EQ(kickOutCounterValue(cache_), 1);
  ASSERT_TRUE(Fetch("c"));
  EXPECT_EQ(kickOutCounterValue(cache_), 2);
  EXPECT_FALSE(Present("b"));
  EXPECT_EQ(Cache().bytesInUse, 10);
  setFontCacheLimit(cache_, 5);
  // Setting a limit also restarts the eviction counter.
  EXPECT_EQ(kickOutCounterValue(cache_), 0);
  EXPECT_TRUE(Present("c"));  // setting a limit evicts nothing by itself
}

TEST_F(FontCacheTest, EqualCountsGiveUpTheLowerSlotThenTheItemNearerTheHead) {
  // "a" sits in slot 97, "b" in slot 98.
  ASSERT_TRUE(Fetch("b"));
  // "b" was loaded first, so choosing "a" follows from the slot and not from age.
  ASSERT_TRUE(Fetch("a"));
  EXPECT_STREQ(wqrt::NextVictim(cache_)->name, "a");
  // Two names of one slot: the later one sits at the head and goes first.
  std::string first, second;
  // Searches for two names with the same hash 2h XOR c. "cc" gives 198 XOR 99 = 165, and "dm"
  // gives 200 XOR 109 = 165.
  for (char x = 'c'; x <= 'z' && second.empty(); ++x)
    for (char y = 'c'; y <= 'z' && second.empty(); ++y) {
      std::string s{x, y};
      if (first.empty())
        first = s;
      else if (s != first && ((2 * first[0]) ^ first[1]) == ((2 * s[0]) ^ s[1]))
        second = s;
    }
  ASSERT_FALSE(second.empty());
  // "a" and "b" would still compete with the same use count, so the cache is started afresh. The
  // test cache vanishes with it and must be made again.
  FreeFontCache();
  ASSERT_EQ(initFontCache(), 1);
  cache_ = wqGetCache("TestItems", &kTestFuncs);
  ASSERT_TRUE(Fetch(first));
  ASSERT_TRUE(Fetch(second));
  ASSERT_EQ(Slot(first), Slot(second));
  EXPECT_STREQ(wqrt::NextVictim(cache_)->name, second.c_str());
  ASSERT_TRUE(Fetch(second));  // now used twice: the other goes
  EXPECT_STREQ(wqrt::NextVictim(cache_)->name, first.c_str());
}

TEST_F(FontCacheTest, TheEvictionOrderMatchesThePlainScan) {
  // A fixed seed makes each run the same. At 10 bytes an item the limit holds about 40 of the 300
  // possible names, so evictions are frequent.
  std::mt19937 random(7);
  setFontCacheLimit(cache_, 400);
  for (int i = 0; i < 5000; ++i) {
    // Compared before each fetch, starting with the empty cache; the loop stops at the first
    // difference and prints its step.
    ASSERT_EQ(wqrt::NextVictim(cache_), wqrt::ScanNextVictim(cache_)) << i;
    Fetch("k" + std::to_string(random() % 300));
  }
  EXPECT_GT(kickOutCounterValue(cache_), 0);
}

TEST_F(FontCacheTest, AFullCountRenumbersTheCacheAndIsNeverEvicted) {
  ASSERT_TRUE(Fetch("a"));
  ASSERT_TRUE(Fetch("b"));
  ASSERT_TRUE(Fetch("c"));
  CacheItem* a = Cache().slots[Slot("a")];
  // This is the largest int, so one more use would overflow. It is written straight into the item,
  // past the cache's own bookkeeping.
  a->useCount = 2147483647;
  EXPECT_STRNE(wqrt::NextVictim(cache_)->name, "a");
  ASSERT_TRUE(Fetch("a"));  // renumbered 0, 1, 2 in slot order; "a" takes the item count
  EXPECT_EQ(Cache().slots[Slot("a")]->useCount, 3);
  // The slots are 97, 98 and 99, so renumbering gives a 0, b 1 and c 2; the hit then sets "a" to
  // 3, the number of items.
  EXPECT_EQ(Cache().slots[Slot("b")]->useCount, 1);
  EXPECT_EQ(Cache().slots[Slot("c")]->useCount, 2);
  EXPECT_EQ(wqrt::NextVictim(cache_), wqrt::ScanNextVictim(cache_));
}

TEST_F(FontCacheTest, StoreReplacesTheValueAndItsSize) {
  ASSERT_EQ(wqLoadCacheItem("TestItems", "k", const_cast<char*>("one"), 7), 1);
  ASSERT_EQ(wqLoadCacheItem("TestItems", "k", const_cast<char*>("two"), 3), 1);
  // The 7 bytes of the first value are taken off before the 3 of the second are added.
  EXPECT_EQ(Cache().bytesInUse, 3);
  EXPECT_EQ(Cache().itemCount, 1);
  void* value = nullptr;
  int size = 0;
  ASSERT_EQ(wqGetCacheItem("TestItems", "k", &value, &size), nullptr);
  EXPECT_STREQ(static_cast<char*>(value), "two");
  EXPECT_EQ(size, 3);
  // A stored item is served without the load function.
  EXPECT_EQ(getCalls, 0);
  EXPECT_EQ(wqLoadCacheItem("NoSuchCache", "k", nullptr, 0), 0);
}

TEST_F(FontCacheTest, ListingEmptyingSizingAndFreeing) {
  char* text = reinterpret_cast<char*>(1);
  int count = -1;
  // An empty cache returns 0 but still overwrites both outputs.
  EXPECT_EQ(dumpCachelistNames("TestItems", &text, &count), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(count, 0);
  Fetch("x");
  Fetch("y");
  ASSERT_EQ(dumpCachelistNames("TestItems", &text, &count), 1);
  EXPECT_EQ(count, 2);
  // The order depends on the slots, so either is accepted.
  EXPECT_TRUE(std::string(text) == "x\ny\n" || std::string(text) == "y\nx\n") << text;
  freeCacheNameList(text);
  const int before = sizeCache();
  Fetch("z");
  EXPECT_EQ(sizeCache(), before);  // caches made at run time do not count
  EXPECT_EQ(emptyCacheList("TestItems"), 1);
  EXPECT_FALSE(Present("x"));
  EXPECT_EQ(Cache().bytesInUse, 0);
  EXPECT_EQ(emptyCacheList("NoSuchCache"), 0);
  FreeFontCache();
  EXPECT_EQ(WqFontCacheRoot.caches, nullptr);
  EXPECT_EQ(WqFontCacheRoot.cacheCount, 0);
  EXPECT_EQ(WqFontCacheRoot.getFuncs, nullptr);
  // After the cache is freed a fetch returns 0, even with null output pointers. TearDown then
  // frees once more, which has to be harmless.
  EXPECT_EQ(getItem(kCacheFetch, 1, "x", nullptr, nullptr, nullptr), 0);
}

TEST_F(FontCacheTest, ErrorStrings) {
  char* text = getErrString("Message", "detail");
  EXPECT_STREQ(text, "Message: detail\n");
  freeErrString(text);
  text = getErrString("Message", "");
  EXPECT_STREQ(text, "Message\n");
  freeErrString(text);
  // Without a message there is no text at all, whereas an empty detail only drops the colon.
  EXPECT_EQ(getErrString("", "detail"), nullptr);
  freeErrString(nullptr);
}

}  // namespace
