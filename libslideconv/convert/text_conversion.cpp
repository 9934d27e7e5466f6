// Outline texts and the characters of text atoms. A text header of the slide list opens an
// outline text of the current page; its characters atom makes the text box, which an outline
// text reference later hands to the slide's placeholder. Inside a shape's client text box the
// characters go to the shape's current text box instead. 16-bit text is completed (its
// punctuation replaced by look-alikes) once the style atom after it, or the next text, arrives.
#include "convert/text_conversion.h"

#include <cstring>
#include <vector>

#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "convert/object_slots.h"
#include "convert/text_characters.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/pages.h"
#include "graphics/text/text_box_layout.h"
#include "graphics/text/text_box_strings.h"
#include "graphics/text/tx_strings.h"

namespace slideconv {
namespace {

constexpr int kTextHeaderMarker = 3999;

struct OutlineKind {
  std::int32_t category, kind;
};

// Category and placeholder kind by text type; category 0 opens no outline text.
constexpr OutlineKind kOutlineKinds[] = {{1, 0}, {2, 3}, {6, 15}, {0, 0}, {0, 0},
                                         {1, 2}, {1, 0}, {2, 4},  {2, 8}};

pptOutlineText* withText(pptOutlineText* t) { return t && t->mark && t->box ? t : nullptr; }

void setPending(CvtFileRec* rec, bool on) {
  if (pptConvState* cs = convState(rec)) {
    if (on)
      cs->flags |= kConvUnicodePending;
    else
      cs->flags &= ~kConvUnicodePending;
  }
}

// A TEXT Thing holding the characters, appended to the box, whose extents follow. The box keeps
// the TEXT; a TEXT it cannot take is disposed of.
void appendText(GEstate* ge, Thing* box, const GEattrs* attrs, const std::vector<TXStr>& chars) {
  Thing* s = makeThing(ge, ThingKind::TEXT, attrs);
  GEtext* td = textData(s);
  if (td) td->chars = model::zeroedArray<TXStr>(ge, static_cast<std::int64_t>(chars.size()) + 1);
  if (!td || !td->chars) {
    disposeThing(ge, s, 1);
    return;
  }
  if (!chars.empty()) std::memcpy(td->chars, chars.data(), chars.size() * sizeof(TXStr));
  td->length = static_cast<std::int32_t>(chars.size());
  if (!addStrToTextBox(ge, box, s, -1)) {
    disposeThing(ge, s, 1);
    return;
  }
  calcExtents(ge, box);
}

// The block of an outline text: body texts take the first outline level, a subtitle the title
// block in the first level's colour and size, every other text the title block.
GEattrs outlineBlock(const GEtemplate* t, const pptOutlineText& entry) {
  if (entry.category == 2) return t->body_attrs[0];
  GEattrs a = t->title_attrs[0];
  if (entry.kind == 2) {
    a.fillFore = t->body_attrs[0].fillFore;
    a.size = t->body_attrs[0].size;
  }
  return a;
}

// Stores the characters of the slide list's current outline text: its mark, its text box and
// the box's one TEXT.
void storeOutlineText(GEstate* ge, CvtFileRec* rec, const std::vector<TXStr>& chars,
                      bool eightBit) {
  GEpage* page = currentPageRecord(ge);
  pptOutlineText* entry = pptLastOutlineText(ge);
  // A second characters atom for one header (a damaged file) would lose the first box.
  if (!entry || !ge->templ || entry->mark) return;
  GEattrs block = outlineBlock(ge->templ, *entry);
  if (eightBit && entry->kind == 2 && page->outline_count == 2 && page->outline_texts[0].box &&
      page->outline_texts[0].box->attrs.horJust != block.horJust)
    block.horJust = page->outline_texts[0].box->attrs.horJust;
  const std::size_t markBytes = eightBit ? chars.size() + 1 : 2 * chars.size() + 2;
  entry->mark = model::zeroedArray<std::uint8_t>(ge, static_cast<std::int64_t>(markBytes));
  if (!entry->mark) return;
  entry->count = static_cast<std::int32_t>(chars.size());
  Thing* box = makeThing(ge, ThingKind::TEXTBOX, &block);
  if (!box) return;
  box->bounds.x1 = ge->origin_x;
  box->bounds.y1 = ge->origin_y;
  entry->box = box;
  appendText(ge, box, &block, chars);
}

// 16-bit characters as stored: a return becomes a newline and a tab a space; in a text box a
// vertical tab becomes a return as well.
std::vector<TXStr> wideChars(const std::uint8_t* text, int count, bool textBox) {
  std::vector<TXStr> chars(static_cast<std::size_t>(count > 0 ? count : 0));
  for (std::size_t i = 0; i < chars.size(); ++i) {
    TXStr c = static_cast<TXStr>(text[2 * i] | (text[2 * i + 1] << 8));
    if (c == 0x0D)
      c = 0x0A;
    else if (c == 0x09)
      c = 0x20;
    else if (c == 0x0B && textBox)
      c = 0x0D;
    chars[i] = c;
  }
  return chars;
}

// The 8-bit characters validated, then widened.
std::vector<TXStr> byteChars(const std::uint8_t* text, int count) {
  std::vector<char> bytes(static_cast<std::size_t>(count > 0 ? count : 0) + 1, 0);
  if (count > 0) std::memcpy(bytes.data(), text, static_cast<std::size_t>(count));
  const int n = ppt_validate_text_string(bytes.data(), count > 0 ? count : 0);
  std::vector<TXStr> chars(static_cast<std::size_t>(n) + 1);
  gStrToTXStr(bytes.data(), chars.data(), n);
  chars.pop_back();
  return chars;
}

}  // namespace

void pptAppendBytes(GEstate* ge, Thing* box, const GEattrs* attrs, const char* bytes, int count) {
  appendText(ge, box, attrs, byteChars(reinterpret_cast<const std::uint8_t*>(bytes), count));
}

namespace {

void storeCharacters(GEstate* ge, CvtFileRec* rec, const std::vector<TXStr>& chars, int parentType,
                     bool eightBit) {
  if (parentType == kSlideListWithText) {
    if (rec->text_marker == kTextHeaderMarker) storeOutlineText(ge, rec, chars, eightBit);
  } else if (parentType == kClientTextbox && rec->text_box) {
    appendText(ge, rec->text_box, &rec->text_box->attrs, chars);
  }
}

// Replaces the look-alike punctuation of every string of the box.
void completeBox(GEstate* ge, Thing* box) {
  const GEtextbox* tb = textboxData(box);
  if (!tb) return;
  for (int i = 0; i < tb->string_count; ++i) {
    GEtext* td = textData(tb->strings[i]);
    if (!td || !td->chars) continue;
    std::vector<std::uint16_t> chars(td->chars, td->chars + td->length);
    ppt_replace_lookalikes(&chars);
    if (chars.size() != static_cast<std::size_t>(td->length)) {
      TXStr* grown = model::resizeArray(ge, td->chars, static_cast<std::int64_t>(chars.size()) + 1);
      if (!grown) continue;
      td->chars = grown;
      td->length = static_cast<std::int32_t>(chars.size());
    }
    std::memcpy(td->chars, chars.data(), chars.size() * sizeof(TXStr));
    td->chars[td->length] = 0;
  }
}

}  // namespace

pptOutlineText* pptLastOutlineText(GEstate* ge) {
  GEpage* page = currentPageRecord(ge);
  return page && page->outline_count > 0 ? &page->outline_texts[page->outline_count - 1] : nullptr;
}

Thing* pptTextTarget(GEstate* ge, CvtFileRec* rec, int parentType) {
  if (parentType != kSlideListWithText) return rec->text_box;
  const pptOutlineText* entry = withText(pptLastOutlineText(ge));
  return entry ? entry->box : nullptr;
}

int doTextHeaderAtom(GEstate* ge, CvtFileRec* rec, int textType, int parentType) {
  if (parentType == kSlideListWithText) {
    GEpage* page = currentPageRecord(ge);
    const bool known = textType >= 0 && textType < static_cast<int>(std::size(kOutlineKinds));
    if (page && known && kOutlineKinds[textType].category != 0) {
      pptOutlineText* grown =
          model::resizeArray(ge, page->outline_texts, std::int64_t{page->outline_count} + 1);
      if (grown) {
        page->outline_texts = grown;
        grown[page->outline_count++] = {kOutlineKinds[textType].category,
                                        kOutlineKinds[textType].kind, 0, nullptr, nullptr};
      }
    }
    rec->text_marker = kTextHeaderMarker;
  } else if (parentType == kClientTextbox && rec->text_box) {
    const bool title = textType == 0 || textType == 5 || textType == 6;
    if (hasMark(rec, Mark::MainMaster) || hasMark(rec, Mark::TitleMaster)) {
      if (title || textType == 1) setMark(rec, Mark::DiscardText);
    } else if (hasMark(rec, Mark::InSlide) && ge->templ) {
      // A shape's title or body text takes its block as the slide list's texts of the same kind
      // do: a subtitle or centred title is formatted (and aligned) as a title, a half or quarter
      // body as a body.
      const bool known = textType >= 0 && textType < static_cast<int>(std::size(kOutlineKinds));
      const pptOutlineText kind{known ? kOutlineKinds[textType].category : 0,
                                known ? kOutlineKinds[textType].kind : 0, 0, nullptr, nullptr};
      if (kind.category == 1 || kind.category == 2)
        rec->text_box->attrs = outlineBlock(ge->templ, kind);
    } else if (hasMark(rec, Mark::InNotes) && (textType == 0 || textType == 1)) {
      setMark(rec, Mark::DiscardText);
    }
  }
  return 0;
}

int doTextCharsAtom(GEstate* ge, CvtFileRec* rec, const std::uint8_t* text, int chars, int,
                    int parentType) {
  storeCharacters(ge, rec, wideChars(text, chars, parentType != kSlideListWithText), parentType,
                  false);
  setPending(rec, true);
  return 0;
}

int doTextBytesAtom(GEstate* ge, CvtFileRec* rec, const std::uint8_t* text, int bytes,
                    int parentType) {
  setPending(rec, false);
  storeCharacters(ge, rec, byteChars(text, bytes), parentType, true);
  return 0;
}

int doUnicodeText(GEstate* ge, CvtFileRec* rec, int parentType) {
  const pptConvState* cs = convState(rec);
  if (!cs || !(cs->flags & kConvUnicodePending)) return 0;
  if (Thing* box = pptTextTarget(ge, rec, parentType)) completeBox(ge, box);
  setPending(rec, false);
  return 0;
}

int doOutlineTextRefAtom(GEstate* ge, CvtFileRec* rec, int index) {
  GEpage* page = currentPageRecord(ge);
  if (!hasMark(rec, Mark::InSlide) || !page || index < 0 || index >= page->outline_count) return 0;
  pptOutlineText* entry = withText(&page->outline_texts[index]);
  GEplaceholder* ph = rec->slot ? placeholderData(rec->slot->placeholder) : nullptr;
  if (!entry || !ph) return 0;
  Thing* box = entry->box;
  box->bounds.x1 = ge->origin_x;
  box->bounds.y1 = ge->origin_y;
  if (GEtextbox* tb = textboxData(box)) tb->h_space = ph->rect.x2 - ph->rect.x1;
  WqText measured{};
  tInitTextEdit(ge, box, &measured, 1, 0);
  snapshotTextBounder(ge, &measured, box);
  dwqtext(&measured);
  disposeThing(ge, ph->content, 1);
  ph->content = box;
  entry->box = nullptr;
  return 0;
}

int doGetCurrentText(GEstate* ge, CvtFileRec*) {
  const pptOutlineText* entry = pptLastOutlineText(ge);
  return entry && entry->mark ? entry->count + 1 : 0;
}

int pptGetActiveText(GEstate*, CvtFileRec* rec) {
  const GEtextbox* tb = textboxData(rec->text_box);
  if (!tb) return 0;
  int total = 0;
  for (int i = 0; i < tb->string_count; ++i)
    if (const GEtext* td = textData(tb->strings[i])) total += td->length;
  return total;
}

}  // namespace slideconv
