// Charts for the graphics text format tests: charts appended to a TextDoc's list, their axes,
// data groups and points, and reading a CHART section under a header of a given version.
#pragma once

#include <cstring>
#include <string>
#include <utility>

#include "graphics/ge_state.h"
#include "text_fixture.h"
#include "textformat/charts/chart_io.h"

namespace slideconv::testing {

// Appends a chart named `name` to the document.
inline GEchart* addChart(TextDoc& doc, const char* name) {
  GEchart* c = nullptr;
  EXPECT_EQ(mlNewChart(doc.ge, 0, &c), 0);
  chartSetName(c->name, name);
  return c;
}

// Appends a zeroed entry to one of a chart's arrays.
template <typename T>
T& appendTo(TextDoc& doc, std::int32_t& count, T*& array) {
  array = model::resizeArray(doc.ge, array, count + 1);
  T& e = array[count++];
  std::memset(static_cast<void*>(&e), 0, sizeof e);
  return e;
}

// Gives every attribute block of the chart, its legend, axes and groups that is still zero the
// document's default attributes (a zero block has values the attribute lines cannot carry).
inline void defaultBlocks(TextDoc& doc, GEchart* c) {
  const GEattrs zero{};
  auto fill = [&](GEattrs& a) {
    if (std::memcmp(&a, &zero, sizeof a) == 0) a = doc.ge->def_attrs;
  };
  for (GEattrs* a :
       {&c->majHrzAttrs, &c->minHrzAttrs, &c->majVrtAttrs, &c->minVrtAttrs, &c->majDptAttrs,
        &c->minDptAttrs, &c->titleAttrs, &c->subtitleAttrs, &c->footAttrs, &c->defAttrs,
        &c->legend.legBoxAttrs, &c->legend.legLabAttrs, &c->legend.legTitAttrs})
    fill(*a);
  for (auto [axes, n] : {std::pair{c->xAxes, c->xAxisCount}, std::pair{c->yAxes, c->yAxisCount},
                         std::pair{c->zAxes, c->zAxisCount}})
    for (int i = 0; i < n; ++i)
      for (GEattrs* a :
           {&axes[i].axAttrs, &axes[i].axTikAttrs, &axes[i].axLabAttrs, &axes[i].axTikLabAttrs})
        fill(*a);
  for (int i = 0; i < c->dataGroupCount; ++i) {
    fill(c->dataGroups[i].groupAttrs);
    fill(c->dataGroups[i].groupLabAttrs);
  }
}

// A document of the header version with the body.
inline std::string versioned(int version, const std::string& body) {
  return "*BEGIN GRAPHICS VERSION=" + std::to_string(version) + " ENCODING=7BIT\n\n" + body +
         "\n*END GRAPHICS\n";
}

// The chart section of a written document, from its CHART line to the empty line after it.
inline std::string chartSection(const std::string& text, int which = 0) {
  std::size_t at = text.find("\nCHART ");
  for (int i = 0; i < which && at != std::string::npos; ++i) at = text.find("\nCHART ", at + 1);
  if (at == std::string::npos) return "";
  return text.substr(at + 1, text.find("\nEND CHART\n", at) + 11 - at);
}

}  // namespace slideconv::testing
