// What another document holds, read from its native file without loading
// it: its named ranges (with the external links among them), its views and
// its graphic objects, or only the count of its external links; and the
// questions built on that. The summary is process memory (TrueMalloc), as it
// is handed to macro code of other tasks.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

struct SSExtDocGrObj {
  int32_t type;  // 1 graphics, 2 chart
  char* name;
  char* path;      // the linked document, or null
  uint32_t flags;  // bit 0: a path is present
};

struct SSExtDocName {
  char* name;
  char* coordinate;
  char* sourcePath;  // null for a plain name
  char* sourceName;
  uint32_t flags;  // bit 0: an external link
};

struct SSExtDocSummary {
  int32_t viewCount;
  char** views;
  int32_t objectCount;
  SSExtDocGrObj* objects;
  int32_t nameCount;
  SSExtDocName* names;
};

// What a summary collects.
inline constexpr int kSummaryNames = 1;  // named ranges and external links
inline constexpr int kSummaryViews = 2;
inline constexpr int kSummaryObjects = 4;

inline constexpr int kDocTypeSheet = 203;

// Reads the summary of the native file at path: 1 when it was read, else 0.
// With countOnly the reading stops at the link count line, whose number goes
// to *linkCount. Only native files are read here: another document type
// gives 0. ctx may be null.
int SSGetExtDocInfo(SSContext* ctx, const char* path, SSExtDocSummary* summary, int request,
                    const char* sourceName, int docType, int* linkCount, int countOnly);

// The open document's summary: its graphics and chart objects, its named
// ranges with their sources, its views, as the request asks.
void ssGetExtDocInfoFromCurrent(SSContext* ctx, int request, SSExtDocSummary* summary);

void ssExtDocInfoAddName(SSExtDocSummary* s, const char* name, const char* coordinate,
                         const char* sourcePath, const char* sourceName);
int ssExtDocInfoAddGrObj(SSExtDocSummary* s, const char* name, const char* path, int type);
void ssExtDocInfoAddView(SSExtDocSummary* s, const char* view);
void ssExtDocInfoFree(SSExtDocSummary* s);

// 1 when the document at path defines the named range.
int extNameExists(SSContext* ctx, const char* path, const char* name);
// 1 when the document's link count line gives one or more.
int FileContainsISRs(SSContext* ctx, const char* path, int unused, int docType);
int SSFileHasLinks(const char* path);

// Revision-2 native files: 1 when the first line is such a header; *flag is
// set when its second word begins with neither "0000" nor "1000".
int docIsRev2(SSContext* ctx, const char* firstLine, int* flag);
int DocIsRev2(SSContext* ctx, const char* path, int* flag);
// Converts graphics of a revision-2 file through the host's graphics
// converter: 1 with the two output words, 0 (outputs untouched) when the
// converter fails or is absent. The first argument is not used (exported;
// no caller here).
int SSCvtRev2Graphic(void* unused, int32_t in1, int32_t in2, int32_t* out1, int32_t* out2);

}  // namespace gridwork
