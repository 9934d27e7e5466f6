// Test API of the runtime services: the pieces behind the process-wide state
// (first-call caches, the process number, the file system) with that state
// passed in, so tests can drive them. Not exported from the deliverables.
#pragma once

#include <functional>

struct CacheItem;

namespace wqrt {

// What Amktemp does with a given process number and letter counter. `tryCreate` makes the
// named file exclusively and answers 0 when it made it, EEXIST when the name is taken, or
// another errno value for a failure.
char* MakeTempName(char* tmpl, long pid, int& counter,
                   const std::function<int(const char*)>& tryCreate);
// The temporary directory as the environment gives it now (AtempDir keeps its first answer).
const char* ChooseTempDir();
// The message number of an errno value, and its name when the suite knows it (else null).
int ErrnoCode(int err);
const char* ErrnoName(int err);

// The item a font cache gives up next: through its eviction order, and as the
// plain scan over slots and chains finds it. Null when none would go.
CacheItem* NextVictim(int cache);
CacheItem* ScanNextVictim(int cache);

// Makes the n-th next allocation of the font runtime fail (0: none fails).
void FailFontAllocation(int nth);

}  // namespace wqrt
