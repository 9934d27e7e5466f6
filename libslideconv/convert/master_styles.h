// Master text styles: the handlers of one level of a master style atom, chosen by its text type.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct PSR_ParaFormatAtom;
struct PSR_CharFormatAtom;
struct GEattrs;

// The notes block of an indent level (levels outside 1 to 4 as level 0), or null.
GEattrs* grGetTabNotesAttr(GEstate* ge, int level);

int doSetTemplateTitleAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom* para,
                           const PSR_CharFormatAtom* chars, int level);
int doSetTemplateBulletAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom* para,
                            const PSR_CharFormatAtom* chars, int level);
int doSetTemplateNotesAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom* para,
                           const PSR_CharFormatAtom* chars, int level);
int doSetTemplateSubTitleAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom* para,
                              const PSR_CharFormatAtom* chars, int level, int levelValue);
int doSetDefaultAttr(GEstate* ge, CvtFileRec* rec, const PSR_ParaFormatAtom* para,
                     const PSR_CharFormatAtom* chars, int level);

}  // namespace slideconv
