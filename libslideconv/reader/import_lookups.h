// Lookups over the import state that the chart and slide handlers share: the
// type of the container finished last and the processing state (kept by the
// record classes), and the embedded-object lists that the ExOleObjAtom
// handler fills (oleObjects in file order, pictureIds by object index).
#pragma once

namespace slideconv {

struct pptOleObj;

// The type of the container record finished last.
int pptGetPrevCType();
// The processing state the container dispatch keeps.
int pptGetProcessState();
// The persist reference recorded for an embedded-object index; 0 for an
// index outside the array (nothing recorded there).
int ppt_pict_id(int index);
// The first ExOleObjAtom of the object id, or null.
pptOleObj* pptGetOleObjAtomFromList(int objectId);

}  // namespace slideconv
