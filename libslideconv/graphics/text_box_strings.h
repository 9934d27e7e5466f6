// The strings of a text box: the TEXT Things a TEXTBOX holds in order. The box owns its strings
// from the moment they are added.
#pragma once

namespace slideconv {

struct GEstate;
struct Thing;

// Inserts a TEXT Thing into the box's strings at `position` (-1 or past the end appends).
// Answers 1, or 0 when the box is no text box or there is no memory (the TEXT stays the caller's).
int addStrToTextBox(GEstate* ge, Thing* box, Thing* text, int position);

}  // namespace slideconv
