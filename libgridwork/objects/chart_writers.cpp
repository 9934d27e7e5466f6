// The title, legend and axis writers and the dispatch of a group's record
// (chart_writers.h); the data group's writer is chart_data_group.cpp.
#include "objects/chart_writers.h"

#include <cstring>
#include <string>

#include "runtime/chart_group_records.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {
namespace {

using chartrec::AxisLabelRecord;
using chartrec::AxisTitleRecord;
using chartrec::GroupRecord;
using chartrec::LegendTitleRecord;
using chartrec::TitleRecord;

// ssUpdateChartGroup compares the message with a constant of its own of the same value. The two
// must stay equal, or the error would no longer be told once with the chart's name.
constexpr int32_t kChartNotFound = 23584;

template <typename Record>
Record* newRecord(void* doc) {
  auto* r = static_cast<Record*>(GEEXPORT_gloc(doc, sizeof(Record)));
  // The writers rely on the zeroes: a clear flag, null pointer or empty field means that part was
  // not given, and each writer fills in only its own.
  if (r != nullptr) std::memset(r, 0, sizeof(Record));
  return r;
}

char* heapText(void* doc, const std::string& text) {
  auto* block = static_cast<char*>(GEEXPORT_gloc(doc, text.size() + 1));
  if (block != nullptr) std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

// Copies the text into an inline field, cut to leave room for its end.
template <size_t N>
void copyInto(char (&field)[N], const char* text) {
  // The length is held to N - 1. A text of 10 characters in a field of 8 keeps its first 7, and
  // the NUL goes to index 7. The text must not be null.
  const size_t n = std::min(std::strlen(text), N - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
}

// A title's text: element 0 of an array; an array's strings joined by
// newlines (a non-string counts as empty), a string itself, else empty.
std::string titleText(MoxData v) {
  // The values arrive as series holding cells, so the first step picks the first series and the
  // join runs over its cells; further series are not used. The cells "a", unset, "b" give "a", an
  // empty line and "b", since the newline is added before the element is looked at.
  if (WqIsArray(v)) v = WqArrayElement(v, 0);
  if (WqIsArray(v)) {
    std::string text;
    const int32_t n = WqArraySize(v);
    for (int32_t i = 0; i < n; ++i) {
      if (i > 0) text += '\n';
      const MoxData e = WqArrayElement(v, i);
      if (e != 0 && WqIsString(e)) text += WqStrPtrFromDataPtr(e);
    }
    return text;
  }
  return v != 0 && WqIsString(v) ? WqStrPtrFromDataPtr(v) : "";
}

// Element 0 while an array, at most twice; the string or null.
const char* innerString(MoxData v) {
  // Two steps lead from the group's values to the first series and on to its first cell. A plain
  // string passes through untouched, and anything nested deeper gives null.
  for (int i = 0; i < 2 && WqIsArray(v); ++i) v = WqArrayElement(v, 0);
  return v != 0 && WqIsString(v) ? WqStrPtrFromDataPtr(v) : nullptr;
}

// The member pointer and the bit must name the same part of the record. The bit is set even for an
// empty text, which marks the title as given but blank; the other two parts stay null with their
// bits clear.
void* writeTitleSlot(void* doc, MoxData values, uint32_t bit, char* TitleRecord::*slot) {
  TitleRecord* r = newRecord<TitleRecord>(doc);
  if (r == nullptr) return nullptr;
  r->*slot = heapText(doc, titleText(values));
  r->flags |= bit;
  return r;
}

}  // namespace

void* ssbgChartWriteTitle(void* doc, void*, const char*, MoxData values) {
  return writeTitleSlot(doc, values, chartrec::kTitleGiven, &TitleRecord::title);
}

void* ssbgChartWriteSubtitle(void* doc, void*, const char*, MoxData values) {
  return writeTitleSlot(doc, values, chartrec::kSubtitleGiven, &TitleRecord::subtitle);
}

void* ssbgChartWriteFooter(void* doc, void*, const char*, MoxData values) {
  return writeTitleSlot(doc, values, chartrec::kFooterGiven, &TitleRecord::footer);
}

void* ssbgChartWriteLegendTitle(void* doc, void*, const char*, MoxData values) {
  LegendTitleRecord* r = newRecord<LegendTitleRecord>(doc);
  if (r == nullptr) return nullptr;
  // Without a string the field stays empty from the zeroing, yet the flag below is still set.
  if (const char* text = innerString(values)) copyInto(r->text, text);
  r->flags |= chartrec::kLegendTitleGiven;
  return r;
}

void* ssbgChartWriteLegendLabels(void* doc, void*, const char*, MoxData values) {
  // Labels of the legend travel in the group record, of which only the legend field and its flag
  // are filled. Only the first cell's text is sent.
  GroupRecord* r = newRecord<GroupRecord>(doc);
  if (r == nullptr) return nullptr;
  if (const char* text = innerString(values)) copyInto(r->legend, text);
  r->flags |= chartrec::kLegendLabelsGiven;
  return r;
}

void* ssbgChartWriteAxisTitle(void* doc, void*, const char*, MoxData values) {
  AxisTitleRecord* r = newRecord<AxisTitleRecord>(doc);
  if (r == nullptr) return nullptr;
  const char* text = nullptr;
  // Takes a bare string or a string exactly two arrays deep. Unlike in innerString, a string one
  // array deep counts as no title, and the flag is set only when a text was found.
  if (values != 0 && WqIsString(values)) {
    text = WqStrPtrFromDataPtr(values);
  } else if (WqIsArray(values) && WqIsArray(WqArrayElement(values, 0))) {
    const MoxData inner = WqArrayElement(WqArrayElement(values, 0), 0);
    if (inner != 0 && WqIsString(inner)) text = WqStrPtrFromDataPtr(inner);
  }
  if (text != nullptr) {
    copyInto(r->text, text);
    r->flags |= chartrec::kAxisTitleGiven;
  }
  return r;
}

void* ssbgChartWriteAxisLabel(void* doc, void*, const char*, MoxData values) {
  AxisLabelRecord* r = newRecord<AxisLabelRecord>(doc);
  if (r == nullptr) return nullptr;
  const MoxData labels = WqIsArray(values) ? WqArrayElement(values, 0) : 0;
  const int32_t n = WqIsArray(labels) ? WqArraySize(labels) : 0;
  // No labels is not a failure: the record goes back with count 0 and its flag clear, whereas null
  // is kept for a record that could not be made.
  if (n <= 0) return r;
  auto** list = static_cast<char**>(GEEXPORT_gloc(doc, sizeof(char*) * static_cast<size_t>(n)));
  if (list == nullptr) return r;
  for (int32_t i = 0; i < n; ++i) {
    const MoxData e = WqArrayElement(labels, i);
    // An unset or non-string cell becomes a null entry rather than being dropped, so label i stays
    // with position i.
    list[i] = e != 0 && WqIsString(e) ? heapText(doc, WqStrPtrFromDataPtr(e)) : nullptr;
  }
  // Flag, count and list are stored only once the list is filled; when it cannot be allocated, the
  // record still reads as having no labels.
  r->flags |= chartrec::kAxisLabelsGiven;
  r->count = n;
  r->labels = list;
  return r;
}

void* ssbgChartWriteGroup(int32_t uid, const char* chartName, const char* groupName, int type,
                          MoxData values, int32_t* message) {
  // The message starts at 0 and changes only when the chart lookup fails. The other null returns
  // leave it at 0, and ssUpdateChartGroup then sends nothing and shows no error.
  if (message != nullptr) *message = 0;
  void* doc = GEEXPORT_WqGetGFXfromUID(uid);
  if (doc == nullptr) return nullptr;
  // Unset outputs mean the engine did not answer (a missing library
  // answers 0 and stores nothing).
  void* chart = nullptr;
  void* other = nullptr;
  const MoxData name = WqMakeStrData(-1, chartName != nullptr ? chartName : "");
  const int rc = GEEXPORT_extractChartIndexFromMOX(doc, name, &chart, &other);
  WqFreeData(name);
  if (rc != 0) {
    // The message is the sheet's to show; the engine gets nothing.
    if (message != nullptr) *message = kChartNotFound;
    return nullptr;
  }
  // A lookup that reports success but stored no chart counts as no answer, so it ends without a
  // message.
  if (chart == nullptr) return nullptr;
  using Writer = void* (*)(void*, void*, const char*, MoxData);
  // The position in the table is the group type, so the order must not change: type 0 is the
  // title, 5 the axis title and 7 the data group.
  static constexpr Writer kWriters[] = {
      ssbgChartWriteTitle,       ssbgChartWriteSubtitle,     ssbgChartWriteFooter,
      ssbgChartWriteLegendTitle, ssbgChartWriteLegendLabels, ssbgChartWriteAxisTitle,
      ssbgChartWriteAxisLabel,   ssbgChartWriteDataGroup,
  };
  // The upper bound comes from the table's size and follows it when a writer is added; a type
  // outside it gives null instead of indexing past the end.
  if (type < 0 || type >= static_cast<int>(std::size(kWriters))) return nullptr;
  return kWriters[type](doc, chart, groupName != nullptr ? groupName : "", values);
}

}  // namespace gridwork
