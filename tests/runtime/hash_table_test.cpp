// WqhTable: creation on first lookup, removal, writing, listing, both key
// families, and the table without buckets.
#include "runtime/hash_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Counts the values made and keeps the values released, in order. The values are plain integers
// carried in pointers, so there is no memory behind them to free.
struct Calls {
  int created = 0;
  std::vector<intptr_t> freed;
};

// The value tells which key made it: "apple" gives 100 + 97 = 197. The argument is whatever the
// caller handed to the lookup.
void* CreateStr(const char* key, void* argument) {
  auto* calls = static_cast<Calls*>(argument);
  ++calls->created;
  return reinterpret_cast<void*>(intptr_t(100 + key[0]));
}

// Takes the key length as well, since a byte block has no terminator. The length is visible in the
// value: 3 bytes give 1003.
void* CreateBlock(const void* key, int length, void* argument) {
  auto* calls = static_cast<Calls*>(argument);
  ++calls->created;
  return reinterpret_cast<void*>(intptr_t(1000 + length));
}

// Stands in when a release comes without an argument. wqhWriteItem has no parameter for one, so
// the value it replaces is recorded here.
Calls* gFreeSink = nullptr;
void FreeValue(void* value, void* argument) {
  (argument != nullptr ? static_cast<Calls*>(argument) : gFreeSink)
      ->freed.push_back(reinterpret_cast<intptr_t>(value));
}

class HashTable : public ::testing::Test {
 protected:
  void SetUp() override { gFreeSink = &calls; }
  // The sink points into the fixture, which is gone after the test, so it must not outlive it.
  void TearDown() override { gFreeSink = nullptr; }
  Calls calls;
};

TEST_F(HashTable, CreatesOnceThenFinds) {
  WqhTable t;
  // Create functions of both key families go through this cast although their parameters differ. A
  // table must therefore be used with the family its create function was written for.
  wqhInitTable(&t, 7, reinterpret_cast<WqhCreateFunc>(CreateStr), FreeValue);
  void* v = nullptr;
  EXPECT_EQ(wqhGetItem("apple", &t, &calls, &v), 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(v), 100 + 'a');
  EXPECT_EQ(wqhGetItem("apple", &t, &calls, &v), 1);
  EXPECT_EQ(calls.created, 1);
  EXPECT_EQ(wqhTestItem("apple", &t), 1);
  EXPECT_EQ(wqhTestItem("pear", &t), 0);

  // Writing replaces a present value (releasing the old one) and never inserts.
  EXPECT_EQ(wqhWriteItem("apple", &t, reinterpret_cast<void*>(intptr_t(7))), 1);
  EXPECT_EQ(calls.freed, std::vector<intptr_t>{100 + 'a'});
  EXPECT_EQ(wqhWriteItem("pear", &t, nullptr), 0);
  EXPECT_EQ(wqhTestItem("pear", &t), 0);

  // Removal returns the table if the key was there and null if not. In the second case nothing is
  // released.
  EXPECT_EQ(wqhTossItem("pear", &t, &calls), nullptr);
  EXPECT_EQ(calls.freed.size(), 1u);
  EXPECT_EQ(wqhTossItem("apple", &t, &calls), &t);
  // 7 is the value put in by the write above, not the one first created.
  EXPECT_EQ(calls.freed.back(), 7);
  EXPECT_EQ(wqhTestItem("apple", &t), 0);
  wqhDeleteTable(&t, &calls);
}

TEST_F(HashTable, ChainsKeepOrderAndDeleteReleasesAll) {
  WqhTable t;
  wqhInitTable(&t, 1, nullptr, FreeValue);  // one chain: every key collides
  const char* keys[] = {"c", "a", "b"};
  for (const char* k : keys) {
    // Starts at 1 so that the null expected below must have been written by the lookup.
    void* v = reinterpret_cast<void*>(intptr_t(1));
    EXPECT_EQ(wqhGetItem(k, &t, nullptr, &v), 1);
    EXPECT_EQ(v, nullptr);  // no create function: value 0
  }
  // The chain is c, a, b in order of insertion. Removing a has to join c to b, which the listing
  // below confirms.
  EXPECT_EQ(wqhTossItem("a", &t, &calls), &t);  // unlinks from the middle
  char** names = nullptr;
  int count = -1;
  EXPECT_EQ(wqhListNames(&t, &names, &count), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names[0], "c");
  EXPECT_STREQ(names[1], "b");
  wqhFreeListNames(names);
  wqhDeleteTable(&t, &calls);
  // One release from the removal and two from deleting the table. The values are null here, so the
  // free function is called for null values too.
  EXPECT_EQ(calls.freed.size(), 3u);
  EXPECT_EQ(t.buckets, nullptr);
}

TEST_F(HashTable, ByteBlockKeys) {
  WqhTable t;
  wqhInitTable(&t, 7, reinterpret_cast<WqhCreateFunc>(CreateBlock), FreeValue);
  const unsigned char k12[] = {1, 2};
  EXPECT_EQ(hashIndexI(&t, k12, 2), 4);  // (2 * 1 + 2) mod 7
  EXPECT_EQ(hashIndex(&t, "\x01\x02"), 4);
  const unsigned char hi[] = {0xFF, 0xFF, 0xFF};
  // Bytes count as 0 to 255 and the remainder is taken at each step: 765 mod 7 = 2, then 2 * 2 +
  // 255 = 259, which gives index 0. Read as signed, 0xFF would be -1.
  EXPECT_EQ(hashIndexI(&t, hi, 3), int((2 * ((2 * 255 + 255) % 7) + 255) % 7));

  const char a[] = "abcX", b[] = "abcY";
  void* v = nullptr;
  EXPECT_EQ(wqhGetItemI(a, 3, &t, &calls, &v), 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(v), 1003);
  EXPECT_EQ(wqhTestItemI(b, 3, &t), 1);  // equal in their first 3 bytes
  EXPECT_EQ(wqhTestItemI(b, 4, &t), 0);
  // Looking up b with length 3 finds the entry made for a, so no second value is created.
  EXPECT_EQ(wqhGetItemI(b, 3, &t, &calls, &v), 1);
  EXPECT_EQ(calls.created, 1);
  const unsigned char zeros[] = {0, 0, 1};  // blocks may hold zero bytes
  EXPECT_EQ(wqhGetItemI(zeros, 3, &t, &calls, &v), 1);
  EXPECT_EQ(wqhTestItemI(zeros, 3, &t), 1);
  EXPECT_EQ(wqhWriteItemI(zeros, 3, &t, nullptr), 1);
  EXPECT_EQ(wqhTossItemI(zeros, 3, &t, &calls), &t);
  EXPECT_EQ(wqhTossItemI(zeros, 3, &t, &calls), nullptr);
  wqhDeleteTable(&t, &calls);
}

TEST_F(HashTable, WithoutBuckets) {
  WqhTable t;
  wqhInitTable(&t, 0, reinterpret_cast<WqhCreateFunc>(CreateStr), FreeValue);
  // Starts at 5 to show that a failed lookup clears the result.
  void* v = reinterpret_cast<void*>(intptr_t(5));
  EXPECT_EQ(wqhGetItem("a", &t, &calls, &v), 0);
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(calls.created, 0);
  EXPECT_EQ(wqhTestItem("a", &t), 0);
  EXPECT_EQ(wqhWriteItem("a", &t, nullptr), 0);
  EXPECT_EQ(wqhTossItem("a", &t, &calls), nullptr);
  EXPECT_EQ(wqhGetItem("a", nullptr, &calls, &v), 0);
  // Some non-null address, never followed. It shows that listing a table without buckets sets the
  // pointer to null.
  char** names = reinterpret_cast<char**>(&v);
  int count = -1;
  EXPECT_EQ(wqhListNames(&t, &names, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(names, nullptr);
  wqhDeleteTable(&t, &calls);

  WqhTable empty;
  // With buckets but no entries the list is empty as well, and its pointer can still be handed to
  // wqhFreeListNames. No free function is needed because there is no value to release.
  wqhInitTable(&empty, 13, nullptr, nullptr);
  EXPECT_EQ(wqhListNames(&empty, &names, &count), 0);
  EXPECT_EQ(count, 0);
  wqhFreeListNames(names);
  wqhDeleteTable(&empty, nullptr);
}

TEST_F(HashTable, ManyKeys) {
  WqhTable t;
  // 500 keys in 31 buckets make chains of about 16 entries, so the lookups have to walk them.
  wqhInitTable(&t, 31, reinterpret_cast<WqhCreateFunc>(CreateStr), FreeValue);
  std::set<std::string> keys;
  for (int i = 0; i < 500; ++i) {
    std::string k = "key" + std::to_string(i * 7919);
    keys.insert(k);
    void* v;
    ASSERT_EQ(wqhGetItem(k.c_str(), &t, &calls, &v), 1);
  }
  char** names;
  int count;
  wqhListNames(&t, &names, &count);
  ASSERT_EQ(count, 500);
  // A set, because the listing follows the buckets and not the order of insertion. The names are
  // copied into strings before the list is released.
  std::set<std::string> listed(names, names + count);
  EXPECT_EQ(listed, keys);
  wqhFreeListNames(names);
  wqhDeleteTable(&t, &calls);
  EXPECT_EQ(calls.freed.size(), 500u);
}

}  // namespace
