// Text boxes and their text objects: a temporary WqText built from a box (its defaults, strings
// and place at the state's zoom), written back into the box after an edit (its strings rebuilt
// from the object's runs, its bounds, offset, fixed position and outline measured), and the
// measures taken from it. Text objects built here are the caller's and destroyed with dwqtext.
#pragma once

#include <cstdint>

#include "runtime/wq_text.h"

namespace slideconv {

struct GEstate;
struct Thing;

void tInsTextChars(GEstate* ge, Thing* box, WqText* text, int pixel);
void tInitTextAttrs(GEstate* ge, Thing* box, WqText* text, int pixel);
void tInitTextBounder(GEstate* ge, Thing* box, WqText* text, int zoomed);
void cvtInitTextEdit(GEstate* ge, Thing* box, WqText* text, int zoom, int pixel, int zoomed);
void tInitTextEdit(GEstate* ge, Thing* box, WqText* text, int zoom, int pixel);
void gInstantiateTxt(GEstate* ge, Thing* box, WqText* text, int zoom, int pixel, int zoomed);

void snapshotTextEdit(GEstate* ge, WqText* text, Thing* box);
void snapshotSaveAttrs(GEstate* ge, WqText* text, Thing* box, const TXStr* chars, int count);
void snapshotTextBounder(GEstate* ge, WqText* text, Thing* box);

// getOverallBounder of the characters, moved from the text's laid-out anchor to its position
// (wqtGetPos), the point a text box keeps.
char* geGetTextBounder(WqText* text, int first, int count, std::int32_t* rect);
// Undoes the object's zoom on a rectangle x, y, width, height.
void geZoomTextBounder(GEstate* ge, WqText* text, std::int32_t* rect);
int getTextInfo(GEstate* ge, Thing* box, GEpoint* lowerRight, GEpoint* upperLeftOffset);
void extractSizeAndAngle(GEstate* ge, const GEpoint* c0, const GEpoint* c1, const GEpoint* c2,
                         const GEpoint* c3, int* width, int* height, double* sine, double* cosine,
                         double* shear);

// Lays the box's text out once and stores the measured outline, offset and bounds in the box.
// Answers 1.
int layoutTextBoxOnce(GEstate* ge, Thing* box);

Thing* geGetActiveText(GEstate* ge);
void geSetActiveText(GEstate* ge, Thing* box);

}  // namespace slideconv
