// Bucket tables: an int array of bucket arrays of object ids, the shape of the
// shared-string and shared-formula pools. The table's user word counts the
// pooled ids; past four per bucket the table doubles and every id moves to its
// bucket under the new size.
//
// Invariants: a move keeps every id, and the ids of one new bucket keep the
// order in which the old buckets held them; objects and their counts are not
// touched. A refused allocation leaves the old table in place. The table is
// owned by the document's handle slot that names it.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The bucket of a pooled id in a table of `buckets` buckets.
using BucketOfId = int32_t (*)(SSContext* ctx, int32_t id, int32_t buckets);

// Doubles the table held in handle slot `slot`, moving every id to the
// bucket `bucketOf` gives it under the new size.
void growBucketTable(SSContext* ctx, uint32_t table, int slot, BucketOfId bucketOf);

// Counts one id added to a bucket of the table; grows the table past the load.
void bucketTableAdded(SSContext* ctx, uint32_t table, int slot, BucketOfId bucketOf);
// Counts one id removed from a bucket of the table.
void bucketTableRemoved(SSContext* ctx, uint32_t table);

}  // namespace gridwork
