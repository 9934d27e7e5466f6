// The tree of documents a document's external links reach, and the check
// that starts background sheet tasks for the documents in it whose own
// links are out of date (deepest first; the open document never, it is
// open). Every document is visited once per check, so links that form a
// cycle end.
#pragma once

#include <memory>
#include <vector>

#include "files/ext_doc_summary.h"

namespace gridwork {

struct SSContext;

struct SSDocLinkList;

struct SSDocLinkNode {
  char path[1028];                       // the linked document (at most 1,025 characters used)
  int docType;                           // 203 a native sheet file, else the host's document type
  std::unique_ptr<SSDocLinkList> links;  // its own links (null: none)
};

struct SSDocLinkList {
  std::vector<SSDocLinkNode> nodes;  // one per named range of the document
};

inline constexpr int kDocTypeQuery = 211;

// Builds the open document's tree and brings it up to date: 1 when some
// document of it had to be (a background task started where possible).
int CheckAllISR(SSContext* ctx, int queryRefresh, int savedData);
// Fills the list for the document at the path; 0 when it was visited.
int newGetLinksInSS(SSContext* ctx, const char* path, SSDocLinkList* list);
// 1 when the path enters the visited list, 0 when it is there already.
int addDocToList(SSContext* ctx, const char* path);
void ssFreeDocLinks(SSContext* ctx, SSDocLinkList* list);
int ssUpdateLinks(SSContext* ctx, const char* path, int docType, SSDocLinkList* list,
                  int queryRefresh, int savedData);
int ssQuickDocIsSS(SSContext* ctx, const char* path);
// Whether a query document holds saved data (1 also when the macro fails).
int ssDataDocHasSavedData(SSContext* ctx, const char* path);

}  // namespace gridwork
