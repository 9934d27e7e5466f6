// Undo of the records beyond cells: named ranges and external links, heap
// objects overwritten by a move, database ranges, chart series and groups,
// graphic objects, and the structural inverse of an insert or delete.
//
// Texts come from the text records written before a name record and are
// read bounded (names and ranges 30 characters, paths 255). Pointers held
// in a record's image were the writer's and are never used: a name keeps
// its current texts and dependents.
#include <cstddef>
#include <cstring>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "formula/names/named_ranges.h"
#include "functions/db_registry.h"
#include "host/macro_values.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/java_client/java_notes.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/undo/undo_records.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/object_lists.h"
#include "objects/object_release.h"
#include "objects/sheet_object.h"
#include "restructure/cell_moves.h"
#include "restructure/external_links.h"
#include "restructure/insert_delete.h"
#include "restructure/undo_replay.h"

namespace gridwork {

namespace {

constexpr int kChartNameMax = 1024;

SSCoord currentCell(SSContext* ctx) { return ctx->curWin ? ctx->curWin->currentCell : SSCoord{}; }

bool readNameImage(SSUndoReplay& r, const SSUndoRead& rec, SSNameEntry* image) {
  if (rec.payload.size() < sizeof *image) {
    r.fault();
    return false;
  }
  std::memcpy(image, rec.payload.data(), sizeof *image);
  image->name = image->sourceText = image->sourcePath = nullptr;
  return true;
}

// An external link made again from its texts under the name, as it was.
void recreateLink(SSUndoReplay& r, const SSNameEntry& image, const std::string& deleteText,
                  const std::string& name, const std::string& source, const std::string& path) {
  SSContext* ctx = r.ctx;
  SSRange target{};
  RRngToRng(ctx, image.range, &target, currentCell(ctx));
  const SSCoord first{target.firstRow, target.firstColumn, target.firstSheet};
  DelName(ctx, deleteText.c_str());
  CrtISR(ctx, source.c_str(), path.c_str(), name.c_str(), 1, &first,
         (image.flags & nameflag::kUseExtAttrs) != 0 ? 1 : 0);
}

}  // namespace

void ssUndoName(SSUndoReplay& r, const SSUndoRead& rec) {
  SSContext* ctx = r.ctx;
  SSNameEntry image;
  if (!readNameImage(r, rec, &image)) return;
  const auto id = static_cast<uint32_t>(rec.id);
  switch (static_cast<SSUndoRecord>(rec.kind)) {
    case SSUndoRecord::kLinkStamp:
      if (image.linkSerial > 0 && nameIsValid(ctx, id))
        NameEntry(ctx, id)->timeStamp = image.timeStamp;
      return;
    case SSUndoRecord::kNameMade:
      if (nameIsValid(ctx, id) && NameEntry(ctx, id)->name) {
        const std::string text = NameEntry(ctx, id)->name;
        DelName(ctx, text.c_str());
      }
      break;
    case SSUndoRecord::kNameDeleted: {
      const auto name = r.readTextBefore(kUndoNameTextMax);
      if (!name) return;
      if (image.linkSerial <= 0) {
        uint32_t found = NameLookup(ctx, name->c_str());
        if (found == 0) found = NameGen(ctx, name->c_str(), 1);
        if (found != 0) RedefName(ctx, found, &image.range);
        break;
      }
      const auto path = r.readTextBefore(kUndoPathTextMax);
      const auto source = path ? r.readTextBefore(kUndoNameTextMax) : std::nullopt;
      if (!source) return;
      recreateLink(r, image, *name, *name, *source, *path);
      break;
    }
    case SSUndoRecord::kNameChanged: {
      const auto oldName = r.readTextBefore(kUndoNameTextMax);
      const auto newName = oldName ? r.readTextBefore(kUndoNameTextMax) : std::nullopt;
      if (!newName) return;
      if (image.linkSerial <= 0) {
        if (const uint32_t found = NameLookup(ctx, newName->c_str()); found != 0) {
          CngName(ctx, found, oldName->c_str());
          RedefName(ctx, found, &image.range);
        }
        break;
      }
      const auto path = r.readTextBefore(kUndoPathTextMax);
      const auto source = path ? r.readTextBefore(kUndoNameTextMax) : std::nullopt;
      if (!source) return;
      recreateLink(r, image, *newName, *oldName, *source, *path);
      break;
    }
    default:
      return;
  }
  if (ssInJavaMode(ctx)) SSJVUpdateNameFlags(ctx);
}

void ssUndoObject(SSUndoReplay& r, const SSUndoRead& rec) {
  SSContext* ctx = r.ctx;
  const auto id = static_cast<uint32_t>(rec.id);
  if (id == 0) return;  // a text record, read with its name record
  if (!IsValidObj(ctx, id)) return r.fault();
  if (ObjType(ctx, id) != int(OMType::kName)) {
    // Another heap object comes back only when its image is its whole size.
    const auto size = static_cast<size_t>(getObjSize(ctx, id));
    if (size > rec.payload.size() || ((size + 3) & ~size_t{3}) != rec.payload.size())
      return r.fault();
    std::memcpy(ObjPtr(ctx, id), rec.payload.data(), size);
    return;
  }
  SSNameEntry* entry = NameEntry(ctx, id);
  SSNameEntry image;
  if (!readNameImage(r, rec, &image)) return;
  const SSNameEntry kept = *entry;
  image.dependents = kept.dependents;
  image.name = kept.name;
  image.sourceText = kept.sourceText;
  image.sourcePath = kept.sourcePath;
  *entry = image;
  if (image.flags & nameflag::kRelative) {
    entry->flags |= nameflag::kPreMoveValid;
    entry->preMove = kept.range;
    return;
  }
  SSRange before{}, after{};
  RRngToRng(ctx, kept.range, &before, currentCell(ctx));
  RRngToRng(ctx, image.range, &after, currentCell(ctx));
  if (std::memcmp(&before, &after, sizeof before) != 0) ssRedefName(ctx, id);
  ssBksGridName(ctx, id);
}

void ssUndoDbRange(SSUndoReplay& r, const SSUndoRead& rec) {
  if (rec.payload.size() < sizeof(SSDbEntry)) return r.fault();
  char name[kDbFieldMax + 1] = {};
  std::memcpy(name, rec.payload.data() + offsetof(SSDbEntry, name), kDbFieldMax);
  RedefDb(r.ctx, name, rec.payload.data());
}

// Chart series and groups from the buffer form of their macro value:
// [[chart name, series]...] and [[chart name, group text, number, ranges]...].
void ssRedefineChartGroups(SSContext* ctx, const void* buffer, int32_t length) {
  // The journal pads the record to whole words: up to three zero bytes
  // after the value's own buffer are not part of it.
  MoxData value = 0;
  for (int32_t cut = 0; value == 0 && cut < 4 && cut < length; ++cut)
    value = MoxReadDataFromBuffer(buffer, length - cut);
  if (value == 0) return;
  const MoxData series = WqArrayElement(value, 0);
  for (int32_t i = 0; i < WqArraySize(series); ++i) {
    const MoxData pair = WqArrayElement(series, i);
    const std::string name = std::string(WqStrPtrFromArray(pair, 0)).substr(0, kChartNameMax);
    ssChartSetSeries(ctx, name.c_str(), WqArrayElement(pair, 1));
  }
  const MoxData groups = WqArrayElement(value, 1);
  const auto charts =
      static_cast<uint32_t>(ctx->docGlobals ? ctx->docGlobals->handles[handle::kCharts] : 0);
  for (int32_t i = 0; i < WqArraySize(groups); ++i) {
    const MoxData group = WqArrayElement(groups, i);
    const char* chartName = WqStrPtrFromArray(group, 0);
    uint32_t chart = 0;  // getGraphId: the first chart of that name
    for (int32_t k = 0; charts != 0 && chart == 0 && k < zSizeArray(ctx, charts); ++k) {
      const auto id = static_cast<uint32_t>(zReadArray(ctx, charts, nullptr, k, nullptr));
      const SSChart* c = ChartRec(ctx, id);
      if (c && c->name && std::strcmp(c->name, chartName) == 0) chart = id;
    }
    if (chart == 0) continue;
    GrphDef(ctx, chart, WqStrPtrFromArray(group, 1), WqIntFromArray(group, 2),
            WqArrayElement(group, 3));
    ChartRec(ctx, chart)->obsolete = 1;
  }
  WqFreeData(value);
}

void ssFixObjectForUndo(SSContext* ctx, const void* image) {
  SSUndoGrObject r;
  std::memcpy(&r, image, sizeof r);
  r.name[sizeof r.name - 1] = '\0';
  r.path[sizeof r.path - 1] = '\0';
  r.templateText[sizeof r.templateText - 1] = '\0';
  SSObject* object = GetNamedObj(ctx, r.name);
  if (!object) {
    SS_FAULT(ctx);
    return;
  }
  object->type = r.type;
  object->rect.x = r.x;
  object->rect.y = r.y;
  object->anchor = r.anchor;
  double offsets[4];
  std::memcpy(offsets, r.offsets, sizeof offsets);
  object->topXOff = offsets[0];
  object->topYOff = offsets[1];
  object->botXOff = offsets[2];
  object->botYOff = offsets[3];
  std::memcpy(object->name, r.name, sizeof object->name);
  // A path put back is not the temporary file the object made since.
  if (std::strcmp(object->path, r.path) != 0) ssDropObjTempFile(ctx, object);
  std::memcpy(object->path, r.path, sizeof object->path);
  std::memcpy(object->buttonText, r.templateText, sizeof object->buttonText);
  constexpr uint32_t kRestored = (0xffu << 1) | (1u << 16) | (1u << 30);
  object->flags = (object->flags & ~kRestored) | ((r.packedFlags & 0xffu) << 1) |
                  (((r.packedFlags >> 8) & 1u) << 16) | (r.flag30 ? 1u << 30 : 0u);
  object->flags |= objflag::kReformat | objflag::kRedraw;
  SetFlag(ctx, ctxflag::kRedisplayAllObjects);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kReformatObjects);
}

void ssUndoStructure(SSUndoReplay& r) {
  SSContext* ctx = r.ctx;
  SSUndoJournal& u = ctx->undo;
  const SSRange z{};
  SSRange range = u.undoStructRange;
  switch (static_cast<SSUndoKind>(ctx->docGlobals->undoKind)) {
    case SSUndoKind::kPasteCut:
    case SSUndoKind::kInsertCells:
    case SSUndoKind::kDeleteCells:
      r.namesPending = true;
      Mv1Names(ctx, &z, &z, nullptr);
      r.pathNotice = true;
      RestMarks(ctx);
      return;
    case SSUndoKind::kInsertRows:
      range.lastRow = range.firstRow + u.undoStructCount - 1;
      DeleteRows(ctx, &range);
      break;
    case SSUndoKind::kInsertCols:
      range.lastColumn = static_cast<int16_t>(range.firstColumn + u.undoStructCount - 1);
      DeleteCols(ctx, &range);
      break;
    case SSUndoKind::kDeleteRows:
      InsertRows(ctx, &range, range.lastRow - range.firstRow + 1);
      break;
    case SSUndoKind::kDeleteCols:
      InsertCols(ctx, &range, range.lastColumn - range.firstColumn + 1);
      break;
    case SSUndoKind::kInsertSheets:
      range.lastSheet = static_cast<int16_t>(range.firstSheet + u.undoStructCount - 1);
      DeleteSheets(ctx, &range);
      break;
    default:
      return;
  }
  r.namesPending = true;
  Mv1Names(ctx, &z, &z, nullptr);
  r.pathNotice = true;
}

}  // namespace gridwork
