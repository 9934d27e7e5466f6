// Releasing a document: everything the document owns, in the order the
// model requires (contents, then the object heap, the globals and the pools).
// The context itself, its text buffers and its windows stay.
#pragma once

namespace gridwork {

struct SSContext;

void SSFreeDocSpecificStuff(SSContext* ctx);

}  // namespace gridwork
