// Text trace of a graphics model. See model_trace.h for the grammar.
#include "graphics/model_trace.h"

#include <cstdio>

#include "graphics/ge_state.h"

namespace slideconv {

namespace {

// Renders a model as text by walking it from the document's counts to each page and down through
// the Things. modelTrace writes the document and page lines itself and passes the members of each
// root and notes group to appendThing, which writes one line per Thing and calls itself for what
// that Thing owns. kindData and traceAttrs supply the parts of that line that depend on kind and
// attributes. Output gathers in one string that is passed down by reference, and the model is only
// read. This table is indexed by the kind's number, so its order must follow ThingKind.
constexpr const char* kKindNames[kThingKinds] = {
    "EMPTY", "TEXTBOX",   "IMAGE",   "TEXT",         "POLYLINE", "STROKE",   "GROUP",
    "LINE",  "RECTANGLE", "ELLIPSE", "REGULAR_POLY", "INSET",    "TEMPLATE", "REGION"};

// Position is the only link between a name and its word: entry i labels element i of attrWords. A
// word added or moved there needs the same change here, or the trace puts values under the wrong
// names.
constexpr const char* kAttrNames[kAttrWords] = {"tagWord",
                                                "attrFlags",
                                                "fillValue",
                                                "fillType",
                                                "fillFore",
                                                "fillBack",
                                                "lineValue",
                                                "lineType",
                                                "lineFore",
                                                "lineBack",
                                                "lineTransparency",
                                                "lineStyle",
                                                "thickness",
                                                "leftArrow",
                                                "rightArrow",
                                                "marker",
                                                "shadowKind",
                                                "shadowColor",
                                                "shadowX",
                                                "shadowY",
                                                "face",
                                                "size",
                                                "underline",
                                                "strikeThru",
                                                "bold",
                                                "italics",
                                                "scale",
                                                "shear",
                                                "angle",
                                                "xOffset",
                                                "subSup",
                                                "para0",
                                                "para1",
                                                "para2",
                                                "para3",
                                                "para4",
                                                "para5",
                                                "para6",
                                                "para7",
                                                "vSpaceFirst",
                                                "vSpaceLast",
                                                "vSpaceLine",
                                                "horJust",
                                                "verJust",
                                                "lineSpace",
                                                "fieldScaleX",
                                                "fieldScaleY",
                                                "shearAngle0",
                                                "shearAngle1",
                                                "margin0",
                                                "margin1",
                                                "margin2",
                                                "margin3",
                                                "styleIndex",
                                                "callbackRef",
                                                "commentIndex"};

// Output beyond 255 characters is cut off by snprintf, so this serves numbers and short pieces.
// Texts and face names, which have no fixed length, are appended to the string directly instead.
std::string format(const char* fmt, auto... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

std::string box(const GEbox& b) { return format("(%d,%d,%d,%d)", b.x1, b.y1, b.x2, b.y2); }

std::string text(const TXStr* s, int n) {
  std::string out = "\"";
  // Stops at n characters or at a 0 character, whichever comes first; a null text gives an empty
  // pair of quotes.
  for (int i = 0; s && i < n && s[i]; ++i) {
    if (s[i] == '"' || s[i] == '\\') out += '\\';
    if (s[i] >= 0x20 && s[i] < 0x7F)
      out += static_cast<char>(s[i]);
    else
      out += format("\\u%04x", static_cast<unsigned>(s[i]));
  }
  return out + "\"";
}

// The first accessor that answers non-null decides the form. Each result starts with a blank so
// that it can be appended straight after the box or paths, and a Thing without such data adds
// nothing.
std::string kindData(const Thing* t) {
  if (const GEtext* d = textData(t)) return " text " + text(d->chars, d->length);
  // The strings from box are temporaries, which live until the whole return expression is done, so
  // their c_str pointers hold during the format call.
  if (const GEplaceholder* ph = placeholderData(t))
    return format(" rect=%s kind=%d type=%d pflags=0x%x", box(ph->rect).c_str(), ph->kind,
                  ph->obj_type, ph->flags);
  if (const GEimage* im = imageData(t))
    return format(" image=%dx%dx%d cmap=%d", im->width, im->rows, im->depth, im->cmap);
  if (const GEellipse* e = ellipseData(t))
    return format(" arc=%d..%d sides=%d", e->start_angle, e->end_angle, e->sides);
  if (const GErect* r = rectData(t)) return format(" radius=%d,%d", r->radius_x, r->radius_y);
  if (const GEinset* in = insetData(t))
    return format(" area=%s ref=%d:%d", box(in->area).c_str(), insetRefKind(in), in->index);
  if (const GEgroup* g = groupData(t)) return format(" members=%d", g->count);
  if (const GEtextbox* tb = textboxData(t)) return format(" strings=%d", tb->string_count);
  return "";
}

// Writes the Thing's own line in full before going down to what it owns, so children follow their
// parent, one level deeper. The recursion ends at Things that own nothing.
void appendThing(std::string& out, const GEstate* ge, const Thing* t, int depth) {
  const std::string indent(2 * depth, ' ');
  // A null entry still gets a line, so an empty slot in a member list stays visible and the lines
  // match the count printed for the parent.
  if (!t) {
    out += indent + "null\n";
    return;
  }
  out += indent + thingKindName(static_cast<int>(t->kind)) + format(" #%d", t->part_id);
  // Zero flags and layer 0 are left out, which keeps ordinary lines short.
  if (t->flags) out += format(" flags=0x%x", t->flags);
  if (t->layer) out += format(" layer=%d", t->layer);
  out += " box=" + box(t->bounds);
  if (t->paths && t->path_count > 0) {
    out += format(" paths=%d:", t->path_count);
    // Lists the points per path: three paths of 4, 4 and 3 points give paths=3:4/4/3.
    for (int i = 0; i < t->path_count; ++i)
      out += format(i ? "/%d" : "%d", t->paths[i].point_count);
  }
  out += kindData(t);
  const std::string attrs = traceAttrs(t->attrs);
  if (!attrs.empty()) out += " {" + attrs + "}";
  out += '\n';
  if (const GEgroup* g = groupData(t)) {
    for (int i = 0; i < g->count; ++i) appendThing(out, ge, g->members[i], depth + 1);
  } else if (const GEtextbox* tb = textboxData(t)) {
    for (int i = 0; tb->strings && i < tb->string_count; ++i)
      appendThing(out, ge, tb->strings[i], depth + 1);
  } else if (const GEplaceholder* ph = placeholderData(t)) {
    if (ph->content) appendThing(out, ge, ph->content, depth + 1);
  } else if (const GErect* r = rectData(t)) {
    if (r->child) appendThing(out, ge, r->child, depth + 1);
  } else if (const GEellipse* e = ellipseData(t)) {
    if (e->child) appendThing(out, ge, e->child, depth + 1);
  }
}

}  // namespace

std::string thingKindName(int kind) {
  // A number outside the table is spelled out, so -1 gives KIND-1 and a damaged kind can still be
  // traced.
  if (kind >= 0 && kind < kThingKinds) return kKindNames[kind];
  return format("KIND%d", kind);
}

std::string traceAttrs(const GEattrs& a) {
  GEattrs defaults;
  // The defaults are built afresh without a session, so later changes to a document's own
  // def_attrs do not shift the baseline.
  cvtInitAttrs(nullptr, &defaults);
  const auto w = attrWords(a);
  const auto d = attrWords(defaults);
  std::string out;
  for (int i = 0; i < kAttrWords; ++i) {
    if (w[i] == d[i]) continue;
    if (!out.empty()) out += ' ';
    out += kAttrNames[i];
    // The first two words, tagWord and attrFlags, are shown in hex; the cast makes -1 appear as
    // 0xffffffff. The rest are signed decimals.
    out += i < 2 ? format("=0x%x", static_cast<unsigned>(w[i])) : format("=%d", w[i]);
  }
  return out;
}

std::string traceThing(const GEstate* ge, const Thing* t, int depth) {
  std::string out;
  appendThing(out, ge, t, depth);
  return out;
}

std::string modelTrace(const GEstate* ge) {
  std::string out = format("doc pages=%d current=%d maps=%d", ge->page_count, ge->current_page,
                           ge->colormaps.count);
  // Gives the entry count of each map: two maps of 16 and 256 entries read maps=2(16,256). With no
  // maps the brackets are dropped.
  if (ge->colormaps.count > 0) {
    out += '(';
    for (int i = 0; i < ge->colormaps.count; ++i)
      out += format(i ? ",%d" : "%d", ge->colormaps.maps[i].count);
    out += ')';
  }
  out += " faces=[";
  for (int i = 0; i < ge->face_count; ++i) {
    if (i) out += ',';
    // A null face leaves an empty place between commas, so later names keep their position: a,
    // null, b gives [a,,b].
    out += ge->faces[i] ? ge->faces[i] : "";
  }
  out += format("] fills=%d udos=%d charts=%d template=%d\n", ge->fill_count, ge->udo_count,
                ge->chart_count, ge->templ ? 1 : 0);
  for (int p = 0; ge->pages && p < ge->page_count; ++p) {
    const GEpage& page = ge->pages[p];
    out += format("page %d flags=0x%x layout=%d\n", p, page.flags, page.layout);
    // The root group gets no line of its own; its members start at depth 1, under the page line.
    if (const GEgroup* root = groupData(&page.root))
      for (int i = 0; i < root->count; ++i) appendThing(out, ge, root->members[i], 1);
    // The notes line appears whenever the group exists, even with no members, so an empty notes
    // page differs from a missing one.
    if (page.notes) {
      out += "  notes\n";
      if (const GEgroup* notes = groupData(page.notes))
        for (int i = 0; i < notes->count; ++i) appendThing(out, ge, notes->members[i], 2);
    }
  }
  return out;
}

}  // namespace slideconv
