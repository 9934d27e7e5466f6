// The class id of a compound file's root storage as the filter table's
// lower-case text, with a guess from the root's stream names when the stored
// id is all zero.
#pragma once

#include "compdoc/storage.h"

namespace compdoc::driver {

// Sets *out to a malloc class-id text, or leaves it unchanged (callers preset
// null) when none can be had; failures are reported through OleReportStgError.
void get_clsid_from_storage(IStorage* storage, char** out);
// The guess from the root's streams (malloc text), or null.
char* get_classid_from_stg_elements(IStorage* storage);

}  // namespace compdoc::driver
