// What a load and a save ask of the objects placed on sheets: the work after
// a load (sizes, view positions), bringing embedded data up to date before a
// save, and which document types are the suite's own.
//
// The child tasks, insets and the graphics engine of objects come with the
// objects work; until then the bodies here do only what the file needs.
#pragma once

namespace gridwork {

struct SSContext;
struct SSObject;

// After a load: the sizes read in mils become pixels by the object's size
// marker, and the current window's view gets a position entry for each
// object of its sheet.
void SSInitObjects(SSContext* ctx);
// Brings the object's embedded data up to date from its child task (the
// record may move: the new pointer is returned).
SSObject* SSGetNewObjBuffer(SSContext* ctx, SSObject* object, int flag);
// Before a save: the data files of the changed charts.
void SSGetAllNewChartFiles(SSContext* ctx);
// After a load of a file below revision 3.1: the document's flag that it
// holds charts.
void SSFixRev3Objects(SSContext* ctx);
// 1 for the document types whose documents are the suite's text documents
// (kept in a file as they are), else 0.
int ssDocIsNative(int docType);

}  // namespace gridwork
