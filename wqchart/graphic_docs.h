// The graphics documents of the inset, one per graphics task: a real host
// task started by CREATE_GRAPHIC@ that holds the document until
// DESTROY_GRAPHIC$ ends it. The callers (the sheet's task, by name) work
// on the document directly while they hold the host's baton; the task
// itself only waits for its end. Documents are found by the task's uid,
// which the sheet keeps as the object's child task.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_doc.h"
#include "runtime/chart_group_records.h"

namespace wqchart {

// The last rendering of a document, kept per size so that a repaint of
// the same size only copies: 24-bit rows, 3 bytes a pixel.
struct Rendering {
  int32_t width = 0, height = 0;
  int32_t resX = 0, resY = 0;
  std::vector<uint8_t> rgb;
};

struct GraphicDoc {
  GraphicDoc() = default;
  ~GraphicDoc();
  GraphicDoc(const GraphicDoc&) = delete;
  GraphicDoc& operator=(const GraphicDoc&) = delete;

  std::unique_ptr<slideconv::GraphicsDoc> doc = std::make_unique<slideconv::GraphicsDoc>();
  Rendering shown;
  // The engine records handed to the sheet, by chart name, in the
  // document's heap (chart_engine.h).
  std::map<std::string, chartrec::EngineChartRecord*> engineRecords;
  // The plot type a chart's new groups take while it has none.
  std::map<std::string, int32_t> defaultPlots;
  // The axes' titles by chart, then axis ("axis x0", "axis y0"): the model's
  // axes have no title of their own. The sheet sends them with the chart's
  // other groups, so they are not saved with the document.
  std::map<std::string, std::map<std::string, std::string>> axisTitles;
  // The units of the chart builtins' extents, per inch (1000: mils).
  double unitsPerInch = 1000.0;
};

// Starts a graphics task with an empty document: its uid, 0 when no task
// could start.
int32_t CreateGraphic();
// The document of the graphics task, null for an unknown uid. Valid until
// the task's document is replaced or the task is ended.
GraphicDoc* FindGraphic(int32_t uid);
// The document whose graphics state is ge, null for none.
GraphicDoc* FindGraphicByState(const void* ge);
// An empty document in place of the task's (before a read).
GraphicDoc* ResetGraphic(int32_t uid);
// Ends the graphics task and drops its document; false for an unknown uid.
bool DestroyGraphic(int32_t uid);

// Opens the rasteriser's font runtime once for the process, before any
// text is laid out: a chart's layout and a metafile's read measure their
// texts as they make them, and a text made without fonts draws no glyph.
void EnsureFonts();

}  // namespace wqchart
