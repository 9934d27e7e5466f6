// Reading another document's summary from its native file. The reading
// stops at the first cell line (names, views and objects come before the
// cells in every file the writer makes) or, counting only, at the link
// count line. Embedded documents are read past.
#include "files/ext_doc_summary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/dump_format.h"
#include "files/dump_lines.h"
#include "host/files.h"
#include "host/memory.h"
#include "objects/object_lists.h"
#include "runtime/file_header.h"
#include "runtime/text_escape.h"

namespace gridwork {
namespace {

// Scans a native sheet file line by line and gathers names, views and graphic objects into a
// summary of growable arrays, or picks up just the external link count. SSGetExtDocInfo drives the
// scan: it checks the header, reads past embedded documents, decodes escaped lines and passes the
// rest to SummaryLine, which calls the ssExtDocInfoAdd functions. The strings and arrays belong to
// the summary and go back through ssExtDocInfoFree, which callers run even after a failed read,
// since entries may already have been added. The later functions answer yes-or-no questions from
// such a scan or from the first line alone.
char* Copy(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t n = std::strlen(text) + 1;
  auto* out = static_cast<char*>(TrueMalloc(n));
  if (out != nullptr) std::memcpy(out, text, n);
  return out;
}

// Makes room for one element beyond count; the first add passes a null array and a count of 0.
// Callers store the result only when it is not null, so a failed growth leaves the summary's old
// array and count as they were.
template <typename T>
T* Grow(T* array, int32_t count) {
  return static_cast<T*>(TrueRealloc(array, sizeof(T) * static_cast<size_t>(count + 1)));
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The second word of a header line: its document type token.
std::string HeaderToken(std::string_view header) {
  size_t i = header.find_first_of(" \t");
  if (i == std::string_view::npos) return {};
  i = header.find_first_not_of(" \t", i);
  if (i == std::string_view::npos) return {};
  // With no blank after the token, find_first_of gives npos and the length npos - i is still huge;
  // substr clips it to the end of the line.
  return std::string(header.substr(i, header.find_first_of(" \t", i) - i));
}

// A header that asks for a newer reader still counts, so such files are summarised as far as their
// lines are understood.
bool IsHeader(const std::string& l, AFileInfo* info) {
  const int rc = AFileInfoFromHeader(l.c_str(), info);
  return rc == wqrt::kHeaderOk || rc == wqrt::kHeaderNeedsNewerReader;
}

// Reads past an embedded document whose header was just read; false when
// the input ended inside it.
bool SkipEmbedded(dump::LineIn& in, const std::string& header) {
  // The stack holds the type tokens of the documents still open, innermost last. With A outside
  // and B inside, "*END B" pops B and reading goes on; "*END A" then empties the stack and ends
  // the skip.
  std::vector<std::string> open{HeaderToken(header)};
  std::string_view l;
  while (in.NextPhysical(&l)) {
    if (l.empty() || l[0] != '*') continue;
    const std::string line(l);
    // An end line closes a document only when its token equals the innermost open one; other lines
    // starting with "*" are tried as nested headers.
    if (StartsWith(line, "*END") && HeaderToken(line) == open.back()) {
      open.pop_back();
      if (open.empty()) return true;
      continue;
    }
    AFileInfo inner{};
    if (IsHeader(line, &inner)) open.push_back(HeaderToken(line));
  }
  return false;
}

// Steps over an optional "P", "I", blank and parenthesised part, then looks for one of the four
// marks in the next seven characters. "P(12)A:B1" moves p to 1, then to 5, and finds ":" at 6.
// "Num ExtLinks: 3" has its colon at 12, outside the window, so it is not taken for a cell.
bool IsCellLine(std::string_view l) {
  size_t p = 0;
  // A second letter "r" keeps words beginning with "Pr" from losing their "P" as if it were a cell
  // prefix.
  if (l.size() > 1 && l[0] == 'P' && l[1] != 'r') p = 1;
  if (p < l.size() && l[p] == 'I') ++p;
  if (p < l.size() && l[p] == ' ') ++p;
  if (p < l.size() && l[p] == '(') {
    const size_t close = l.find(')', p);
    if (close == std::string_view::npos) return false;
    p = close + 1;
  }
  for (size_t i = p; i < l.size() && i < p + 7; ++i)
    if (l[i] == '!' || l[i] == ':' || l[i] == ';' || l[i] == '.') return true;
  return false;
}

// The object block being read.
struct ObjectBlock {
  // The fields are filled over several lines and stored at the end line. Type 1 stands until an
  // "Object Type" line changes it.
  std::string name;
  int type = 1;
  std::string path;
};

// Picks the pattern by the first character, so l must not be empty; the caller skips empty lines.
// The buffers are one larger than the widths in the scan patterns, to hold the terminator. A line
// that does not match in full adds nothing.
void SummaryLine(const std::string& l, int request, SSExtDocSummary* s, ObjectBlock* obj) {
  if ((request & kSummaryNames) != 0 && l[0] == 'N') {
    char name[61], coord[21];
    if (std::sscanf(l.c_str(), dump::kNamedRangeRead, name, coord) == 2)
      ssExtDocInfoAddName(s, name, coord, nullptr, nullptr);
  } else if ((request & kSummaryNames) != 0 && l[0] == 'S') {
    // A link is stored under its alias, with the linked document's path and the name used there.
    // All six fields must be read; docId and ext are needed for that count but not kept.
    std::vector<char> path(1025);
    char source[61], alias[61], coord[21];
    int docId = 0, ext = 0;
    if (std::sscanf(l.c_str(),
                    "Shadow Name, Spreadsheet: ~%1024[^~]~ DocId: %d Name: .%60[^.]. Alias: "
                    ".%60[^.]. Coordinate: %20s UseExtAttrs: %d",
                    path.data(), &docId, source, alias, coord, &ext) == 6)
      ssExtDocInfoAddName(s, alias, coord, path.data(), source);
  } else if ((request & kSummaryViews) != 0 && l[0] == 'V') {
    char view[31];
    // A "View Start" line counts with whatever name it has, while a plain "View" line named
    // "Current" is left out.
    if (std::sscanf(l.c_str(), "View Start, Name: ~%30[^~]~", view) == 1 ||
        (std::sscanf(l.c_str(), "View, Name: ~%30[^~]~", view) == 1 &&
         std::strcmp(view, "Current") != 0))
      ssExtDocInfoAddView(s, view);
  } else if ((request & kSummaryObjects) != 0 && (l[0] == 'G' || l[0] == 'O')) {
    char text[257];
    if (std::sscanf(l.c_str(), "Graphic Obj Start: ~%256[^~]~", text) == 1) {
      *obj = ObjectBlock{text, 1, {}};
    } else if (std::sscanf(l.c_str(), "Object Type: %256s", text) == 1) {
      obj->type = getObjTypeFromToken(nullptr, text);
    } else if (std::sscanf(l.c_str(), "Object Path: %256s", text) == 1) {
      obj->path = text;
    } else if (StartsWith(l, "Graphic Obj End: ")) {
      // Type 2 is stored without a path; every other type is stored as 1, with whatever path the
      // block gave.
      if (obj->type == 2)
        ssExtDocInfoAddGrObj(s, obj->name.c_str(), nullptr, 2);
      else
        ssExtDocInfoAddGrObj(s, obj->name.c_str(), obj->path.c_str(), 1);
      obj->path.clear();
    }
  }
}

}  // namespace

// A non-null sourcePath is what makes the entry an external link: it sets flag bit 0, and without
// it sourceName is ignored. When the array cannot grow the name is dropped silently.
void ssExtDocInfoAddName(SSExtDocSummary* s, const char* name, const char* coordinate,
                         const char* sourcePath, const char* sourceName) {
  SSExtDocName* names = Grow(s->names, s->nameCount);
  if (names == nullptr) return;
  s->names = names;
  SSExtDocName& n = names[s->nameCount++];
  n = SSExtDocName{Copy(name), Copy(coordinate), nullptr, nullptr, 0};
  if (sourcePath != nullptr) {
    n.sourcePath = Copy(sourcePath);
    n.sourceName = Copy(sourceName);
    n.flags = 1;
  }
}

// Returns the type it was given even when nothing was added, so the result does not tell success.
int ssExtDocInfoAddGrObj(SSExtDocSummary* s, const char* name, const char* path, int type) {
  SSExtDocGrObj* objects = Grow(s->objects, s->objectCount);
  if (objects == nullptr) return type;
  s->objects = objects;
  SSExtDocGrObj& o = objects[s->objectCount++];
  o = SSExtDocGrObj{type, Copy(name), nullptr, 0};
  // An empty path counts as none, which is what a block without an "Object Path" line passes.
  if (path != nullptr && path[0] != '\0') {
    o.path = Copy(path);
    o.flags = 1;
  }
  return type;
}

void ssExtDocInfoAddView(SSExtDocSummary* s, const char* view) {
  char** views = Grow(s->views, s->viewCount);
  if (views == nullptr) return;
  s->views = views;
  views[s->viewCount++] = Copy(view);
}

// Frees the strings before the arrays that hold them. Plain names and unlinked objects pass null
// pointers to TrueFree. The summary is zeroed at the end, so a second call finds no entries; the
// struct itself stays the caller's.
void ssExtDocInfoFree(SSExtDocSummary* s) {
  for (int32_t i = 0; i < s->viewCount; ++i) TrueFree(s->views[i]);
  for (int32_t i = 0; i < s->objectCount; ++i) {
    TrueFree(s->objects[i].name);
    TrueFree(s->objects[i].path);
  }
  for (int32_t i = 0; i < s->nameCount; ++i) {
    SSExtDocName& n = s->names[i];
    for (char* t : {n.name, n.coordinate, n.sourcePath, n.sourceName}) TrueFree(t);
  }
  TrueFree(s->views);
  TrueFree(s->objects);
  TrueFree(s->names);
  *s = SSExtDocSummary{};
}

// Overwrites the summary without freeing it, so a filled one must be freed before it is passed
// again. A 0 can come after entries were added, when the input ends inside an embedded document or
// a read fails.
int SSGetExtDocInfo(SSContext*, const char* path, SSExtDocSummary* summary, int request,
                    const char*, int docType, int* linkCount, int countOnly) {
  *summary = SSExtDocSummary{};
  if (linkCount != nullptr) *linkCount = 0;
  if (path == nullptr || docType != kDocTypeSheet) return 0;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  // Closes the descriptor on each of the returns below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  dump::LineIn in{fd};
  std::string_view raw;
  if (!in.Next(&raw)) return 0;
  AFileInfo info{};
  if (!IsHeader(std::string(raw), &info) || info.docType != kDocTypeSheet) return 0;
  std::vector<char> decoded;
  ObjectBlock obj;
  while (in.Next(&raw)) {
    std::string l(raw);
    // Only lines with a "^" go through NormalizeIn, which gets the file's own header record;
    // others are used as read.
    if (l.find('^') != std::string::npos) {
      decoded.resize(l.size() + 2);
      const int n = NormalizeIn(l.c_str(), decoded.data(), static_cast<int>(decoded.size()), &info);
      l.assign(decoded.data(), static_cast<size_t>(n));
    }
    if (l.empty()) continue;
    if (l[0] == '*') {
      AFileInfo sub{};
      // Lines starting with "**" are comments and are not tried as headers. Other "*" lines that
      // are no header are skipped singly.
      if (!StartsWith(l, "**") && IsHeader(l, &sub) && !SkipEmbedded(in, l)) return 0;
      continue;
    }
    // Tested before the count, so a file whose cells come first gives 1 with the link count still
    // 0.
    if (IsCellLine(l)) return 1;
    if (countOnly) {
      int n = 0;
      if (std::sscanf(l.c_str(), "Num ExtLinks: %d", &n) == 1) {
        if (linkCount != nullptr) *linkCount = n;
        return 1;
      }
      continue;
    }
    SummaryLine(l, request, summary, &obj);
  }
  // A sheet without cells ends here and is a success unless the input reported an error.
  return in.Error() == 0 ? 1 : 0;
}

// Link aliases match as well as plain names, since both are stored as names. The comparison is
// case-sensitive, and a file that is not a native sheet gives an empty summary and so 0.
int extNameExists(SSContext* ctx, const char* path, const char* name) {
  if (path == nullptr || name == nullptr) return 0;
  const int type = RecognizeFile(path);
  SSExtDocSummary s{};
  int count = 0;
  SSGetExtDocInfo(ctx, path, &s, kSummaryNames, name, type, &count, 0);
  int found = 0;
  for (int32_t i = 0; i < s.nameCount && !found; ++i)
    found = s.names[i].name != nullptr && std::strcmp(s.names[i].name, name) == 0;
  ssExtDocInfoFree(&s);
  return found;
}

// The read's own result is not looked at: a file that cannot be read leaves the count at 0 and
// answers like one without links.
int FileContainsISRs(SSContext* ctx, const char* path, int, int docType) {
  SSExtDocSummary s{};
  int count = 0;
  SSGetExtDocInfo(ctx, path, &s, 0, nullptr, docType, &count, 1);
  ssExtDocInfoFree(&s);
  return count >= 1 ? 1 : 0;
}

int SSFileHasLinks(const char* path) { return FileContainsISRs(nullptr, path, 0, kDocTypeSheet); }

// The words start zeroed because a line may hold fewer than three: a missing third word then gives
// 0. The flag is only ever set, not cleared, and can be set although the answer is 0, so the
// caller clears it first.
int docIsRev2(SSContext*, const char* firstLine, int* flag) {
  char words[3][4090] = {};
  if (firstLine == nullptr ||
      std::sscanf(firstLine, "%4089s %4089s %4089s", words[0], words[1], words[2]) < 1)
    return 0;
  if (std::strncmp(words[0], "2278791755874641370", 19) != 0) return 0;
  if (std::strncmp(words[1], "0000", 4) != 0 && std::strncmp(words[1], "1000", 4) != 0) *flag = 1;
  return words[2][0] == '2' ? 1 : 0;
}

int DocIsRev2(SSContext* ctx, const char* path, int* flag) {
  *flag = 0;
  FILE* f = path != nullptr ? std::fopen(path, "r") : nullptr;
  if (f == nullptr) return 0;
  // fgets stores at most 4,089 characters here, matching the word width docIsRev2 scans with.
  std::vector<char> line(4090);
  const bool read = std::fgets(line.data(), static_cast<int>(line.size()), f) != nullptr;
  std::fclose(f);
  return read ? docIsRev2(ctx, line.data(), flag) : 0;
}

}  // namespace gridwork
