// The reading order of a presentation: its streams opened in turn (Header,
// Current User, Pictures, then the document stream, which stays current), the
// Current User atom checked, the chain of user edits followed to the persist
// directory, and the document read so that the conversion meets the colour
// scheme and the masters before the slides and the slide lists after the main
// master. The 97 road reaches the Document container, slides, masters and
// notes through the persist directory; the 95 road converts the master list
// first and then every top-level record in stream order.
//
// Damage ends the part it is found in, with a report: a user-edit chain that
// comes back to an edit, a persist offset of -1 or one that no block holds, a
// record cut off by its stream or container. A document whose Document
// container cannot be found is not converted (result 1).
#pragma once

#include <cstdint>

namespace slideconv {

struct pptInfo;

// Opens the streams of the open storage and reads them; the import's result:
// 0, or 1 when there is no document stream or no Document container.
int pptReadPresentation(pptInfo* info);

int ppt_read_current_user_stream(pptInfo* info);
int ppt_read_picture_stream(pptInfo* info);

// 97 road.
int pptRead97Doc(pptInfo* info);
int ppt_read_stg_obj_list(pptInfo* info);
int ppt_read_cscheme_inuse(pptInfo* info);
// 0, or 1 when the chain of user edits comes back to an edit already read.
int ppt_build_persist_atom_list(pptInfo* info);
// The stream offset of a persist id (newest block first); -1 when no block
// holds it or its offset is -1.
std::int64_t getPersistObjStreamPos(pptInfo* info, int persistId);
int pptFindNextSlide(std::uint64_t* position);
std::uint64_t pptParseSlideLists(pptInfo* info);
int pptReadSlideList(pptInfo* info);

// 95 road.
int pptRead95Doc(pptInfo* info);
int pptProcessMainMasterList(pptInfo* info);
int ppt_read_doc_stream(pptInfo* info);

}  // namespace slideconv
