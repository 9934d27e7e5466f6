// The lists of a document's links the host reads and changes: external
// links and linked objects, embedded objects; applying the paths the host
// changed; turning every link into local data. The records are shared with
// the host: field order and widths are fixed.
#pragma once

#include <cstdint>

#include "host/doc_links.h"

namespace gridwork {

struct SSContext;

// The records are the host's (host/doc_links.h).
using ::SSEmbeddedDocEntry;
using ::SSLinkedDocEntry;
using ::SSLinkedDocList;

struct SSObject;

// Reads the file the object links to (merged with the document's folder)
// into its embedded data; the record may move. 0, or -1 (the object
// unchanged) when the file is empty or cannot be read.
int ssWriteGraphicFileToBuf(SSContext* ctx, SSObject** object);

int getLinkIdx(SSContext* ctx, const char* name, const SSLinkedDocEntry* entries, int count);
int getObjIdx(SSContext* ctx, const char* name, const SSEmbeddedDocEntry* entries, int count);

}  // namespace gridwork

extern "C" {
// Fills the list; 1.
int SSGetLinks(gridwork::SSContext* ctx, int unused, gridwork::SSLinkedDocList* list);
// Applies the list's paths; an object whose step fails keeps its data.
void SSChangeLinks(gridwork::SSContext* ctx, const gridwork::SSLinkedDocList* list);
// Turns every link into local data; 0. An object whose step fails stays as
// it was (a linked object stays linked).
int SSLocalizeLinks(gridwork::SSContext* ctx, const char* basePath);
}
