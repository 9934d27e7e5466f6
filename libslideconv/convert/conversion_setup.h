// Setting up the presentation conversion: the graphics state in the
// landscape page of presentations, the conversion records with their
// directories, the master units of presentations (576 to the inch) in the
// graphics model's thousandths of an inch, the output written through the
// graphics text writer, and the small accessors the conversion handlers use.
#pragma once

#include <string>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
class list;

// A new state, reset, landscape: page 11000 × 8500.
GEstate* pptResetGEstate();
// A new conversion record, set up by mlInit, image depth 8.
CvtFileRec* pptmlInit(GEstate* ge);
void pptSetDefaultsOnCVT(GEstate* ge, CvtFileRec* rec, const char* systemDir,
                         const char* displayName);
// The result of grWrite: 0, or 25604 when the output file cannot be written.
// The path is kept whole in `storage`, which the record then names.
int pptgrWrite(GEstate* ge, CvtFileRec* rec, const char* path, std::string* storage);
void pptCleanup(GEstate* ge, CvtFileRec* rec);

// value / 576 × 1000, truncated; 95 coordinates are shifted by 5000 and 3750.
int ppt_convert_coord(GEstate* ge, CvtFileRec* rec, int value);
int ppt_convert_xcoord95(GEstate* ge, CvtFileRec* rec, int value);
int ppt_convert_ycoord95(GEstate* ge, CvtFileRec* rec, int value);

int get_current_page_index(GEstate* ge);
void ppt_get_numslides(int* count);
// The driver's answer about a font the target may lack: 0 use the name, 1 use the replacement
// (malloc'd, the caller's to free), anything else leave the font out. 0 without a driver.
void ppt_get_unknown_font(const char* name, int* answer, char** replacement);
void* getItemFromList(list* items, int position);
int getNumberOfElements(list* items);
int getVersion();
int isVersion7();

}  // namespace slideconv
