// The link lists a spreadsheet document exchanges with the host, and the
// host's store of them by list number. A sheet task started with -g N
// reports its document's list under N; one started with -s N applies the
// paths the host changed in the list under N. The records are shared with
// the spreadsheet module: field order and widths are fixed.
//
// The store lives in the host's process: a list outlives the task that
// reported it, not the process.
#pragma once

#include <stdint.h>

#include "host/api.h"

// The host keeps no link list under the number.
#define WQ_ERR_NO_LINK_LIST 10243

// One external link or one linked object.
struct SSLinkedDocEntry {
  char path[1025];
  char reserved[1027];
  int32_t docType;
  int32_t appType;
  char docTypeText[101];
  char startMacro[101];
  char sourceName[1026];
  char name[1028];
  int32_t linkInfo;
  char newPath[1025];
};

// One embedded object.
struct SSEmbeddedDocEntry {
  char path[1025];
  char reserved[1027];
  int32_t docType;
  int32_t appType;
  char docTypeText[101];
  char startMacro[101];
  char name[106];
  int32_t linkInfo;
};

struct SSLinkedDocList {
  int32_t linkedCount;
  int32_t embeddedCount;
  SSLinkedDocEntry* linked;      // process memory (TrueCalloc), the host frees it
  SSEmbeddedDocEntry* embedded;  // the same
};

extern "C" {

// Takes the list under the number: its arrays become the store's and the
// caller's record is emptied. A list kept under the number before is freed.
HOST_API void WqPutDocLinkList(const char* number, SSLinkedDocList* list);
// The list kept under the number, for the host to read and to change its
// paths; it stays the store's. Null when there is none.
HOST_API SSLinkedDocList* WqDocLinkList(const char* number);
// Frees the list kept under the number, if any.
HOST_API void WqFreeDocLinkList(const char* number);

}  // extern "C"
