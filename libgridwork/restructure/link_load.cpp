// Loading one run of external links that share a source file (ISRLoad).
// Everything that can fail before a cell changes comes first: fetching a
// URL, reading and checking the file, converting it, and, for a native
// sheet file, finding the source names in it. Only then are the targets
// cleared, the source spliced in and the links stamped with the file's
// time. A failure keeps the old targets and the old stamps and marks the
// links, so the next update or poll tries again.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "display/formats/range_attrs.h"
#include "display/pointer_shapes.h"
#include "display/row_col_sizes.h"
#include "files/data_file_import.h"
#include "files/ext_doc_summary.h"
#include "files/link_tree.h"
#include "files/macro_data_file.h"
#include "files/splice_state.h"
#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/recalc.h"
#include "host/files.h"
#include "host/macro_values.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "restructure/external_links.h"
#include "restructure/mox_exchange.h"
#include "restructure/range_clear.h"
#include "restructure/transfers.h"
#include "runtime/error_codes.h"
#include "state/macro_state.h"

namespace gridwork {
namespace {

constexpr int kDocTypeData = 0;
constexpr int kDocTypeMoxData = 210;

// A temporary file deleted when it goes.
struct TempFile {
  std::string path;
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (!path.empty()) WqDeleteTempfile(path.c_str());
  }
};

// A macro value freed when it goes.
struct OwnedData {
  MoxData value = 0;
  OwnedData() = default;
  OwnedData(const OwnedData&) = delete;
  OwnedData& operator=(const OwnedData&) = delete;
  ~OwnedData() {
    if (value != 0) WqFreeData(value);
  }
};

bool HasWindow(const SSContext* ctx) {
  return ctx->curWin != nullptr && ctx->curWin->hostWindow > 0;
}

// 20557 when the native file names none of the records' sources (the
// splice loader would stop there); 0 otherwise, also when the file's names
// cannot be read ahead (the loader then reports what it finds).
int SourceNamesMissing(SSContext* ctx, const std::string& path, const SSLinkSortRecord* records,
                       int count) {
  for (int i = 0; i < count; ++i)
    if (records[i].sourceFound) return 0;  // a range source needs no name
  SSExtDocSummary s{};
  int links = 0;
  if (SSGetExtDocInfo(ctx, path.c_str(), &s, kSummaryNames, nullptr, kDocTypeSheet, &links, 0) ==
      0) {
    ssExtDocInfoFree(&s);
    return 0;
  }
  bool found = false;
  for (int i = 0; i < count && !found; ++i)
    for (int32_t n = 0; n < s.nameCount && !found; ++n)
      found = records[i].sourceName != nullptr && s.names[n].name != nullptr &&
              std::strcmp(records[i].sourceName, s.names[n].name) == 0;
  ssExtDocInfoFree(&s);
  return found ? 0 : kMsgLinkSourceNameMissing;
}

void Clamp(SSRange* r) {
  r->firstRow = std::max(r->firstRow, 0);
  r->firstColumn = std::max<int16_t>(r->firstColumn, 0);
  r->firstSheet = std::max<int16_t>(r->firstSheet, 0);
  r->lastRow = std::clamp(r->lastRow, r->firstRow, kMaxRows - 1);
  r->lastColumn = std::clamp<int16_t>(r->lastColumn, r->firstColumn, kMaxColumns - 1);
  r->lastSheet = std::clamp<int16_t>(r->lastSheet, r->firstSheet, kMaxSheets - 1);
}

void MarkFailed(SSContext* ctx, const SSLinkSortRecord* records, int count) {
  for (int i = 0; i < count; ++i)
    if (SSNameEntry* e = NameEntry(ctx, static_cast<uint32_t>(records[i].nameId)))
      e->flags |= nameflag::kLoadFailed;
}

void ClearTargets(SSContext* ctx, const SSLinkSortRecord* records, int count) {
  for (int i = 0; i < count; ++i) {
    const bool formats = records[i].useExtAttrs != 0;
    Protect(ctx, &records[i].target, 0);
    RangeDelete(ctx, &records[i].target, formats ? 999 : 997, formats ? 1 : 0);
  }
}

// Stores each record's target in its name, protected, stamped with the
// file's time.
void Finish(SSContext* ctx, SSLinkSortRecord* records, int count, uint32_t time) {
  for (int i = 0; i < count; ++i) {
    SSRange& t = records[i].target;
    Clamp(&t);
    const auto id = static_cast<uint32_t>(records[i].nameId);
    SSRelRange stored{};
    RngToRRng(ctx, t, &stored);
    RedefName(ctx, id, &stored);
    ProtectRange(ctx, &t, 1);
    if (SSNameEntry* e = NameEntry(ctx, id)) {
      e->timeStamp = static_cast<int32_t>(time);
      e->flags &= ~nameflag::kLoadFailed;
    }
    BksName(ctx, id);
    if (SSAutoResizeRows != 0) AutoResizeRows(ctx, &t);
  }
  SetFlag(ctx, ctxflag::kCellsChanged);
  if (HasWindow(ctx)) SSStatusMessage(ctx, "");
}

}  // namespace

int ISRLoad(SSContext* ctx, SSLinkSortRecord* records, int count, int force, int fetch,
            int forceQuery, int forceAll) {
  if (records == nullptr || count <= 0) return 0;
  const auto leadId = static_cast<uint32_t>(records[0].nameId);
  const SSNameEntry* lead = leadId != 0 ? NameEntry(ctx, leadId) : nullptr;
  if (lead == nullptr) {
    SSBellMsg(ctx, kMsgNameNotDefined, nullptr, nullptr);
    return 0;
  }
  if (lead->sourcePath == nullptr) return 0;
  const std::string shown = ssLinkSourcePath(ctx, lead->sourcePath);
  // The entry may move as cells are made: its texts are kept here.
  const std::string sourceText = lead->sourceText != nullptr ? lead->sourceText : "";
  const std::string linkName = lead->name != nullptr ? lead->name : "";
  const bool undefined = (lead->flags & nameflag::kUndefined) != 0;
  const bool failedBefore = (lead->flags & nameflag::kLoadFailed) != 0;
  const uint32_t stamp = static_cast<uint32_t>(lead->timeStamp);
  std::string path = shown;
  TempFile fetched, converted;
  if (WqIsURL(path.c_str())) {
    if (fetch == 0) return 0;
    if (std::string copy = ssPrefetchedCopy(path); !copy.empty()) {
      path = copy;  // the caller's copy, which it deletes
    } else {
      char local[WQ_PATH_MAX + 1] = "";
      if (const int rc = WqFetchURL(path.c_str(), local, 0); rc != 0) {
        SSBellMsg(ctx, rc, shown.c_str(), nullptr);
        return 0;
      }
      path = fetched.path = local;
    }
  }
  if (::access(path.c_str(), R_OK) != 0) {
    SSBellMsg(ctx, ErrnoErr(), shown.c_str(), nullptr);
    return 0;
  }
  const uint32_t time = getDocTime(ctx, path.c_str());
  if (force == 0 && forceQuery == 0 && forceAll == 0 && stamp >= time) return 0;

  // The poll tries a failed link again at every round, but tells of the
  // failure only once; an asked-for load always reports.
  const bool quiet = failedBefore && force == 0 && forceQuery == 0 && forceAll == 0;
  const auto fail = [&](int code, const std::string& argument) {
    if (!quiet) SSBellMsg(ctx, code, argument.c_str(), nullptr);
    MarkFailed(ctx, records, count);
    return 0;
  };
  int32_t kind = 0;
  if (const int rc = docIsValid(ctx, path.c_str(), &kind); rc != 0)
    return fail(rc == kMsgFileUnreadable ? kMsgLinkedFileUnreadable : rc, shown);
  // Convert, and find the sources, before any target changes.
  OwnedData data;
  std::string spliced = path;
  int rc = 0;
  if (kind == kDocTypeQuery) {
    rc = QueryDocToSS(ctx, path.c_str(), nullptr, &data.value, forceQuery);
  } else if (kind == kDocTypeMoxData) {
    data.value = ssGetMoxData(ctx, path.c_str());
    if (data.value == 0) rc = kMsgCannotConvertLink;
  } else if (kind != kDocTypeSheet && kind != kDocTypeData) {
    char temp[WQ_PATH_MAX + 1] = "";
    rc = ConvertToWq(ctx, path.c_str(), temp, kind, sourceText.c_str());
    if (rc == 0) spliced = converted.path = temp;
  }
  if (rc != 0) return fail(rc, shown);
  const bool native = kind != kDocTypeData && kind != kDocTypeQuery && kind != kDocTypeMoxData;
  if (native && (rc = SourceNamesMissing(ctx, spliced, records, count)) != 0)
    return fail(rc, sourceText);

  if (HasWindow(ctx)) {
    // The catalogue's text holds the link's name in place of its "%s".
    char format[WQ_MSG_TEXT_MAX + 1];
    getStr(kMsgUpdatingLink, format);
    std::string text = format;
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, linkName);
    SSStatusMessage(ctx, text.c_str());
  }
  if (!undefined) ClearTargets(ctx, records, count);

  if (kind == kDocTypeData) {
    getRngFromNameP(ctx, NameEntry(ctx, leadId), &records[0].target, ssCurrentCell(ctx));
    const bool override = DocFlag(ctx, docflag::kProtectOverride);
    SetDocFlag(ctx, docflag::kProtectOverride);
    rc = SSReadDataFile(ctx, path.c_str(), 11, &records[0].target);
    SetDocFlag(ctx, docflag::kProtectOverride, override);
    if (rc != 0) return fail(rc, shown);
    Finish(ctx, records, 1, time);
    return 1;
  }
  SetFlag(ctx, ctxflag::kLinkLoad);
  errno = 0;
  if (native) {
    std::vector<char> buffer(std::max<size_t>(spliced.size() + 1, WQ_PATH_MAX + 1));
    std::memcpy(buffer.data(), spliced.c_str(), spliced.size() + 1);
    rc = SplLoadWimbel(ctx, buffer.data(), records, count, 0, 1);
  } else {
    SSRange target{};
    getRngFromNameP(ctx, NameEntry(ctx, leadId), &target, ssCurrentCell(ctx));
    rc = kind == kDocTypeQuery ? SSLoadQueryData(ctx, sourceText.c_str(), &target, data.value)
                               : SSLoadMoxData(ctx, &target, data.value);
    records[0].target = target;
  }
  const int loadErrno = errno;
  SetFlag(ctx, ctxflag::kLinkLoad, false);
  if (rc != 0) return fail(rc, loadErrno != 0 ? shown : sourceText);
  if (native) {
    // Each target takes the size of the source range it was given.
    for (int i = 0; i < count; ++i) {
      SSRange& t = records[i].target;
      const SSRange& s = records[i].source;
      t.lastRow = t.firstRow + (s.lastRow - s.firstRow);
      t.lastColumn = static_cast<int16_t>(t.firstColumn + (s.lastColumn - s.firstColumn));
      t.lastSheet = static_cast<int16_t>(t.firstSheet + (s.lastSheet - s.firstSheet));
    }
  }
  Finish(ctx, records, native ? count : 1, time);
  return 1;
}

}  // namespace gridwork
