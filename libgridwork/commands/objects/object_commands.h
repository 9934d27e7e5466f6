// The object commands: what dialogs, menus and macros ask of the objects on
// the sheets (charts, pictures, buttons, embedded documents). Objects are
// found by name over every sheet (GetNamedObj: sheets in order, stacking
// order within a sheet, first exact match) or, without a name, as the first
// selected complete object of the current cell's sheet. Objects being made
// (incomplete) are left out of every list and of the selection, but a name
// still finds them.
//
// The information array (ssGetObjInfo) is the shape 1086 and 1096 answer
// and 1087 takes:
//   0 name, 1 type bit, 2 placement (a stored 0 reads 1), 3 hidden,
//   4 locked, 5 linked, 6 printed, 7 linked path (linked non-buttons only),
//   8 macro, 9 no border, 10 button title (buttons only), 11 bitmap path
//   (bitmap buttons only), 12 filter macro ("" when none).
#pragma once

#include <cstdint>
#include <vector>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSObject;

// The 13-element information array of the object (the caller's). A stored
// placement of 0 is first changed to 1.
MoxData ssGetObjInfo(SSContext* ctx, SSObject* object);

// The object of a call's name argument: absent (null), the first selected
// complete object of the current cell's sheet, else 4135 "No Object
// Selected"; a value that is no string, 4135 "Unknown Object"; a name no
// object has, 4135 "Unknown Object" with the name. Never returns null.
SSObject* ssMoxObjByNameOrSel(SSContext* ctx, MoxData name);
// The object of a string value naming one, else null.
SSObject* ssMoxNamedObj(SSContext* ctx, MoxData name);

// Closes the undo journal over what the command's object operations noted.
void ssMoxObjUndoClose(SSContext* ctx);
// A placement property as stored: 0 reads and is kept as 1.
void ssSetObjPlacement(SSObject* object, int placement);

// The windows that show a sheet list its objects in stacking order, each
// entry pairing its drawn selection handles. Before a command changes what
// a list holds (hides, moves, restacks, renames or deletes an object) the
// handles come down and the sheet's selection is kept aside, so that no
// repaint meanwhile draws handles the lists then lose; afterwards the
// selection is back and each such window lays its objects out again and
// draws the handles of the selected ones.
class ObjMarksAside {
 public:
  ObjMarksAside(SSContext* ctx, int sheet);
  // `except` (when given) stays deselected; `drawn` (when given) is drawn
  // in each window with what it covers of the objects above it, before the
  // handles.
  void Restore(const SSObject* except = nullptr, SSObject* drawn = nullptr);

 private:
  SSContext* ctx_;
  int sheet_;
  std::vector<SSObject*> selected_;
};

// Element access of an argument array: present means an element that is
// not null.
bool ssMoxHas(MoxData array, int32_t index);
bool ssMoxHasStr(MoxData array, int32_t index);

}  // namespace gridwork
