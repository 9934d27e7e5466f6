// Capture of X drawables: the contents of a window or pixmap become an IMAGE on the current page,
// and the colours of a window's X colour map a colour map of the document ("Color0", "Color1",
// ... in pixel order). They run on libslideconv's own display connection (Dpy), which the font
// access shares. X errors are recorded by the error handler and checked after XSync: a capture
// that met one answers kXCaptureError; nothing ends the process or jumps.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;

inline constexpr int kXNoImage = 25604;
inline constexpr int kXCaptureError = 25610;

extern int ScreenNum;
extern int DispWidth, DispHeight, DispDepth;

// 0, or 25617 (with its line on standard error) when the display cannot be opened.
int CvtInitX(GEstate* ge, CvtFileRec* rec);
// The number of colours of the window's colour map; adds them as a new map when more than 2.
int CvtWinCmap(GEstate* ge, CvtFileRec* rec, const XWindowAttributes* attributes);
// The colours of the window's colour map in *out (the caller's, freed with free), or none.
int GetXColors(const XWindowAttributes* attributes, XColor** out);
int CvtPixmapToWqImage(GEstate* ge, CvtFileRec* rec, Drawable drawable, int width, int height);
// The IMAGE that will hold the captured pixels (the record's current image), or null.
struct Thing* CvtXimageToWq(GEstate* ge, CvtFileRec* rec, XImage* image);
int shift_from_mask(std::uint32_t mask);
int my_X_error_handler(Display* display, XErrorEvent* event);
// The code of the first X error since the last call, 0 for none; clears it.
int takeXError();

}  // namespace slideconv
