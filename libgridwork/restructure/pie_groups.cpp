// Groups of pie charts whose ranges were lost: the graphics engine drops
// their slices and the sheet its groups, with one undo record for all.
#include <string>

#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "restructure/object_moves.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {

// Removes the groups flagged invalid from each chart that the engine reports as a pie. For each
// group the engine's slices go first; if that fails, the sheet's group stays and is not noted.
// Undo is suspended while the sheet's group is deleted, because the notes collected on the way are
// filed as one record at the end, and none is filed when no group went.
void ssAddRemoveDataGroups(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr) return;
  const auto list = static_cast<uint32_t>(g->handles[handle::kCharts]);
  MoxData notes = 0;
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    const SSChart* chart = ChartRec(ctx, id);
    if (chart == nullptr || chart->name == nullptr) continue;
    const SSObject* object = GetNamedObj(ctx, chart->name);
    if (object == nullptr || GEEXPORT_GEIsPieChart(object->childTaskId, object->name) != 1)
      continue;
    // Goes from the last group down, so a deletion cannot shift those still to be checked: with 1
    // and 2 of three invalid, 2 goes first and 1 keeps its place.
    for (int32_t k = chart->groupCount - 1; k >= 0; --k) {
      // Looked up again each time, since the deletion before may have changed the record.
      chart = ChartRec(ctx, id);
      if (chart == nullptr || k >= chart->groupCount) break;
      const SSChartGroup& group = chart->groups[k];
      if (group.invalid == 0) continue;
      // Deleting frees the group's name: keep a copy.
      const std::string name = group.name != nullptr ? group.name : "";
      const int type = group.type;
      if (GEEXPORT_GEDeletePieGroup(object->childTaskId, object->name, name.c_str()) != 0) continue;
      // Must precede the deletion, as it reads the group.
      NoteChartGroup(ctx, chart->name, &group, &notes);
      const int32_t suspended = ctx->undo.undoSuspended;
      ctx->undo.undoSuspended = 1;
      SSChartDeleteGroup(ctx, id, type, name.c_str());
      ctx->undo.undoSuspended = suspended;
    }
  }
  if (notes == 0) return;
  MoxData record = WqMakeArray(2);
  record = WqAddDataToArray(record, 1, notes);
  NoteDoneWithChartGroups(ctx, record);
  WqFreeData(record);
  WqFreeData(notes);
}

}  // namespace gridwork
