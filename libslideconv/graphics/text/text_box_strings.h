// The strings of a text box (the TEXT Things it holds in order, which it owns from the moment they
// are added) and the text boxes importers make: from an 8-bit text at a position, with the
// metafile readers' point sizes, and split into one box per laid-out line.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// Inserts a TEXT Thing into the box's strings at `position` (-1 or past the end appends).
// Answers 1, or 0 when the box is no text box or there is no memory (the TEXT stays the caller's).
int addStrToTextBox(GEstate* ge, Thing* box, Thing* text, int position);
// A newline before a TEXT Thing's characters (not when it starts with one and keep is set);
// answers 1 when inserted.
int geInsertNewline(GEstate* ge, Thing* text, int keep);

// A new text box holding the text at (x, y), on the paint list unless noAdd; null for an empty or
// missing text. length -1 takes the text up to its terminator.
Thing* CvtCreateTextObject(GEstate* ge, CvtFileRec* rec, int x, int y, const GEattrs* attrs,
                           int length, const char* text, int noAdd, int fieldWidth);
Thing* CvtTextWithPntSize(GEstate* ge, CvtFileRec* rec, int x, int y, const GEattrs* attrs,
                          int length, const char* text, int noAdd, int fieldWidth);
Thing* CvtAttrText(GEstate* ge, CvtFileRec* rec, int x, int y, const GEattrs* attrs, int length,
                   const char* text, int noAdd, int fieldWidth);
// 0 when a text box was made, 1 when not.
int CvtText(GEstate* ge, CvtFileRec* rec, int x, int y, const char* face, int pointSize, int bold,
            int italics, int verJust, int horJust, int length, const char* text);
// The box split into a GROUP of one box per laid-out line, or the box itself (one line, or a
// text that cannot be measured).
Thing* cvtInsertNewLines(GEstate* ge, Thing* box);

}  // namespace slideconv
