// The inset and button commands: objects whose document lives in a child
// task of the host, made at once at the current cell or after the user
// dragged their area, linked or embedded from a file, opened for editing,
// their inset description and layout read and changed; buttons inserted,
// formatted and retitled.
//
// The pending-object record (ssPendingObject) describes the object a drag
// is about to make: 1081 fills it, the pointer's new-object stroke (stroke
// mode 4) gives it its rectangle, the chart command 1084 takes that
// rectangle and clears its name.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSObject;

// The context's pending-object record, made zero-filled (child task -1) on
// first use and freed with the document; null only when the task heap
// refuses it.
SSObject* ssPendingObject(SSContext* ctx);
// Empties the record's name, path, title and macro and its button kind.
void ssClearPendingObject(SSObject* pending);

// Command 1081: [name, type, placement text, hidden, locked, link, print,
// path, macro, -, title], the chart path, the child task id (optional).
void SSMoxDragInsetObj(SSContext* ctx, MoxData description, MoxData chartPath, MoxData childTask);
// Commands 1300 and 1301: the new object's child task, or none.
MoxData SSMoxLinkToInset(SSContext* ctx, MoxData args);
MoxData SSMoxEmbedInsetObject(SSContext* ctx, MoxData args);
// Command 1281: the result of opening the named object for editing.
MoxData SSMoxOpenInsetObject(SSContext* ctx, MoxData name);
// Command 1302: [description, layout] of the named object.
MoxData SSMoxGetInsetInfo(SSContext* ctx, MoxData name);
// Command 1303: [description, layout].
void SSMoxSetInsetInfo(SSContext* ctx, MoxData args);
// Command 1064: [name, title, macro, bitmap file]; a second argument, of
// any value, formats an existing button instead of inserting one. The new
// button's child task, or none.
MoxData SSMoxInsertButton(SSContext* ctx, MoxData button, bool format);
// Commands 1273 and 1274.
void SSMoxSetButtonTitle(SSContext* ctx, MoxData name, MoxData title);
MoxData SSMoxGetButtonTitle(SSContext* ctx, MoxData name);

}  // namespace gridwork
