// Placeholders of presentation pages: making one placeholder of a kind from the template's areas,
// taking the placeholders off a page, and rebuilding a page's placeholders from its layout while
// the content of the old ones passes to their best heirs. Placeholders are TEMPLATE Things owned
// by the paint list they sit in; arrays handed out by grRemoveTemplates belong to the caller.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct Thing;
struct GEpage;

// The placeholders of a page layout, declared once: the model rebuilds a page's placeholders from
// it and the presentation conversion fills and fits them by it (slot k holds the k-th entry).
struct LayoutSlot {
  int kind;
  int bodyType;  // index into the page's body types, -1 for the title (type 1), -2 for type 0
};

struct Layout {
  int count;
  LayoutSlot slots[5];
};

// Layouts 0 to 10; the first placeholder of layouts 0 to 8 is the title.
inline constexpr int kLayoutCount = 11;
inline constexpr Layout kLayouts[kLayoutCount] = {
    {2, {{1, -1}, {2, 0}}},
    {2, {{0, -1}, {3, 0}}},
    {3, {{0, -1}, {4, 0}, {5, 1}}},
    {3, {{0, -1}, {6, 0}, {7, 1}}},
    {4, {{0, -1}, {8, 0}, {5, 1}, {10, 2}}},
    {4, {{0, -1}, {4, 0}, {9, 1}, {11, 2}}},
    {4, {{0, -1}, {8, 0}, {9, 1}, {7, 2}}},
    {4, {{0, -1}, {6, 0}, {10, 1}, {11, 2}}},
    {5, {{0, -1}, {8, 0}, {9, 1}, {10, 2}, {11, 3}}},
    {0, {}},
    {1, {{36, -2}}},
};

// The object type of a layout's placeholder on a page.
int layoutObjectType(const GEpage* page, const LayoutSlot& slot);

int ge_layout_size(GEstate* ge, int half);
Thing* tCreateTemplate(GEstate* ge, int kind, int objType);
void grRemoveTemplates(GEstate* ge, Thing*** removed, int* count, int clear);
Thing* best_choice(GEstate* ge, Thing* old, Thing* title, Thing* body1, Thing* body2, Thing* body3,
                   Thing* body4, int fallBack);
void grCreateTemplateMasters(GEstate* ge, int pageIndex, int slide, int notes);
void cvtInitTemplatePageInfo(GEstate* ge, CvtFileRec* rec, int pageIndex);

}  // namespace slideconv
