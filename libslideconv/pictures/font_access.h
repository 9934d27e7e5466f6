// Font access of the presentation conversion: the display named in the conversion record opened
// for fonts while the templates are made, and closed when the import ends. libslideconv keeps its
// own display globals (Dpy, RootWin, HostWin, WqTopWinNeverMapped, Gc1) and hands them, with the
// rasteriser's services, to its copy of the text runtime.
#pragma once

#include <X11/Xlib.h>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;

// Result codes of the font access.
inline constexpr int kNoDisplay = 25617;
inline constexpr int kFontRuntimeFailed = 25618;

extern Display* Dpy;
extern Window RootWin;
extern Window HostWin;
extern Window WqTopWinNeverMapped;
extern GC Gc1;

// 0, kNoDisplay (both lines on standard error) or kFontRuntimeFailed.
int cvtInitFonts(CvtFileRec* rec);
// Closes the display cvtInitFonts opened; nothing when it opened none (or closed it already).
void cvt_close_font_cache(GEstate* ge, CvtFileRec* rec);
// The pixel table and Gc1, once per conversion record.
void cvt_init_font_cache(GEstate* ge, CvtFileRec* rec, Thing* thing);
// Hands the display globals and the rasteriser's services to the text runtime (again).
void registerRasteriser();

}  // namespace slideconv
