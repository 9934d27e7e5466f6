// A compact, deterministic text trace of a graphics model for tests: the document's lists in
// counts, then every page with its Things, nested by ownership (group members, placeholder
// content, text-box strings, child text boxes). Attribute words are listed only where they differ
// from the document defaults of cvtInitAttrs, by name, so a trace names what an import set.
//
// Grammar, one item per line, two blanks of indent per nesting level:
//   doc pages=N current=C maps=M[(n0,n1,..)] faces=[a,b] fills=F udos=U charts=K template=0|1
//   page I flags=0xF layout=L
//     KIND #part [flags=0xF] [layer=L] box=(x1,y1,x2,y2) [paths=n:p0/p1..] [data] [{name=v ..}]
//   notes                       (then the notes page's Things, one level deeper)
// where data depends on the kind: text "..." (TEXT, non-ASCII as \uXXXX), rect=(..) kind=K
// type=T pflags=0xF (TEMPLATE), image=WxHxD cmap=M, arc=S..E sides=N, radius=X,Y, area=(..)
// ref=K:I (INSET), members=N (GROUP), strings=N (TEXTBOX).
#pragma once

#include <string>

namespace slideconv {

struct GEstate;
struct Thing;
struct GEattrs;

std::string modelTrace(const GEstate* ge);
// One Thing and what it owns, indented by depth levels.
std::string traceThing(const GEstate* ge, const Thing* t, int depth = 0);
// The words of a block that differ from the defaults, as "name=value" separated by blanks.
std::string traceAttrs(const GEattrs& a);
// Name of a kind as the format spells it ("RECTANGLE"), or "KIND<n>".
std::string thingKindName(int kind);

}  // namespace slideconv
