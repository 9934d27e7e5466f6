// The undo replay's working state, shared by the record handlers of the
// cells (undo_replay.cpp) and of names, objects, charts and structure
// (undo_replay_objects.cpp). Internal to the journal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// One record read whole: its kind, its id (0 for kinds without one) and the
// payload between the id and the trailing length.
struct SSUndoRead {
  int32_t kind;
  int32_t id;
  std::vector<uint8_t> payload;
};

struct SSUndoReplay {
  SSContext* ctx;
  long position;  // where the record being replayed starts
  std::vector<int32_t> oldIds, newIds;
  struct ArrayRange {
    int16_t index;
    SSRange range;
  };
  std::vector<ArrayRange> arrayRanges;
  std::vector<std::pair<int, SSRange>> arraysAdded;  // new table entries
  SSRange restoredRows{32767, -1, 0, 256, 0, -1};
  bool namesPending = false;
  bool pathNotice = false;
  bool damaged = false;  // a record did not fit: the replay stops

  // The record that ends at `end`, checked against the stream and its kind;
  // none (and damaged set) when it does not fit. `end` moves to its start.
  std::optional<SSUndoRead> readRecordBefore(long& end);
  // The text of the text record before the current position, cut to max
  // characters; moves the position before it. Empty when there is none.
  std::optional<std::string> readTextBefore(int max);
  // The new id of an old one; the id itself when it was not re-created.
  int32_t mapId(int32_t id) const;
  void fault();
};

// Handlers of the record kinds other than cells and shared objects.
void ssUndoName(SSUndoReplay& r, const SSUndoRead& rec);
void ssUndoObject(SSUndoReplay& r, const SSUndoRead& rec);
void ssUndoDbRange(SSUndoReplay& r, const SSUndoRead& rec);
void ssRedefineChartGroups(SSContext* ctx, const void* buffer, int32_t length);
void ssFixObjectForUndo(SSContext* ctx, const void* image);
void ssUndoStructure(SSUndoReplay& r);

}  // namespace gridwork
