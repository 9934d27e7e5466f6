// Growing a bucket table. The new buckets are filled from a plain copy of
// the moved ids, so nothing in the old table changes until every new array
// exists; only then are the old buckets kept (their lower ids) or released,
// the old table released and the slot repointed.
#include "model/bucket_table.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

constexpr int32_t kMaxLoad = 4;  // ids per bucket before the table doubles

uint32_t bucketAt(SSContext* ctx, uint32_t table, int32_t b) {
  return static_cast<uint32_t>(zReadArray(ctx, table, nullptr, b, nullptr));
}

}  // namespace

void growBucketTable(SSContext* ctx, uint32_t table, int slot, BucketOfId bucketOf) {
  const int32_t oldCount = zSizeArray(ctx, table);
  const int32_t newCount = oldCount * 2;
  // Every id with its new bucket, then the ids laid out bucket by bucket in
  // their old order (a counting sort): one pass, no list per bucket.
  std::vector<int32_t> ids;
  std::vector<int32_t> targets;
  std::vector<size_t> starts(static_cast<size_t>(newCount) + 1, 0);
  // Under a hash masked to the table's size, bucket b's ids go to b or to
  // b + oldCount: each old bucket then stays in place as the lower half of
  // itself, and only the upper buckets are new arrays.
  bool splits = true;
  for (int32_t b = 0; b < oldCount; ++b) {
    auto* bucket = static_cast<zArray*>(ObjPtr(ctx, bucketAt(ctx, table, b)));
    for (int32_t i = 0; i < bucket->count; ++i) {
      int32_t id;
      std::memcpy(&id, zElements(bucket) + 4 * static_cast<size_t>(i), sizeof id);
      const int32_t target = bucketOf(ctx, id, newCount);
      splits = splits && (target == b || target == b + oldCount);
      ids.push_back(id);
      targets.push_back(target);
      ++starts[static_cast<size_t>(target) + 1];
    }
  }
  for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
  std::vector<int32_t> laid(ids.size());
  {
    std::vector<size_t> next(starts.begin(), starts.end() - 1);
    for (size_t i = 0; i < ids.size(); ++i) laid[next[static_cast<size_t>(targets[i])]++] = ids[i];
  }
  std::vector<uint32_t> buckets(static_cast<size_t>(newCount), 0);
  const uint32_t fresh = xMakeArray(ctx, 4, newCount, newCount, newCount, 1);
  bool ok = fresh != 0;
  const int32_t firstMade = splits ? oldCount : 0;
  for (int32_t b = firstMade; ok && b < newCount; ++b) {
    const size_t first = starts[static_cast<size_t>(b)];
    const size_t n = starts[static_cast<size_t>(b) + 1] - first;
    // Room for the ids a bucket takes before the next growth, so appends
    // until then seldom resize it.
    const auto room = std::max<int32_t>(static_cast<int32_t>(n), 2 * kMaxLoad);
    const uint32_t arr = xMakeArray(ctx, 4, room, 16, 16, 1);
    buckets[static_cast<size_t>(b)] = arr;
    ok = arr != 0;
    if (!ok) break;
    auto* a = static_cast<zArray*>(ObjPtr(ctx, arr));
    a->count = static_cast<int32_t>(n);
    if (n > 0) std::memcpy(zElements(a), laid.data() + first, n * sizeof(int32_t));
  }
  if (!ok) {
    for (uint32_t b : buckets)
      if (b) KillArray(ctx, b);
    if (fresh) KillArray(ctx, fresh);
    return;
  }
  // Every new array exists: the old buckets keep their lower ids, or go.
  for (int32_t b = 0; b < oldCount; ++b) {
    const uint32_t old = bucketAt(ctx, table, b);
    if (!splits) {
      KillArray(ctx, old);
      continue;
    }
    auto* a = static_cast<zArray*>(ObjPtr(ctx, old));
    const size_t first = starts[static_cast<size_t>(b)];
    const size_t n = starts[static_cast<size_t>(b) + 1] - first;
    a->count = static_cast<int32_t>(n);
    if (n > 0) std::memcpy(zElements(a), laid.data() + first, n * sizeof(int32_t));
    buckets[static_cast<size_t>(b)] = old;
  }
  auto* t = static_cast<zArray*>(ObjPtr(ctx, fresh));
  std::memcpy(zElements(t), buckets.data(), buckets.size() * sizeof(uint32_t));
  t->userWord = static_cast<zArray*>(ObjPtr(ctx, table))->userWord;
  KillArray(ctx, table);
  ctx->docGlobals->handles[slot] = static_cast<int32_t>(fresh);
}

void bucketTableAdded(SSContext* ctx, uint32_t table, int slot, BucketOfId bucketOf) {
  auto* t = static_cast<zArray*>(ObjPtr(ctx, table));
  if (++t->userWord > kMaxLoad * t->count) growBucketTable(ctx, table, slot, bucketOf);
}

void bucketTableRemoved(SSContext* ctx, uint32_t table) {
  static_cast<zArray*>(ObjPtr(ctx, table))->userWord--;
}

}  // namespace gridwork
