// The graphics text reader's working state beyond the fields of the file record: the current
// token's value list, the pending comments, the page information that waits for the next page,
// the current text target and the nesting of the segment being read. One GrReadState serves one
// read; GrReadScope makes it, hangs it on the record (the record's `values` field) and frees it
// with everything it still owns when the read ends, however it ends. Texts in token values and in
// pending lists come from gloc, so that a taker can hand them to the model as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/colours/color_scheme.h"
#include "graphics/pages.h"
#include "graphics/print_settings.h"
#include "graphics/thing.h"
#include "textformat/charts/chart_io.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// Token classes of the reader.
enum class TokClass : std::int32_t {
  NONE = 0,     // an unknown word
  KEYWORD = 1,  // value: keyword id
  STRING = 2,
  NUMBER = 3,
  OBJECT = 4,   // value: kind, or -1 for an unknown segment name
  BOOLEAN = 5,  // value: 0 or 1
  END = 6,      // end of the document
  GROUP = 7,
  WORD = 8,  // value: index within its value-word table
};

// One value of a token.
struct CvtTokVal {
  std::int32_t type;  // 0 integer, 1 real, 2 string
  std::int32_t ival;
  double fval;
  std::int32_t length;  // string characters
  TXStr* str;           // 0-terminated; owned by the token until taken
};
inline constexpr std::int32_t kValInt = 0;
inline constexpr std::int32_t kValReal = 1;
inline constexpr std::int32_t kValString = 2;

// Reader flag bits (the record's reader flags word).
inline constexpr std::uint32_t kRdChartMode = 0x2;
inline constexpr std::uint32_t kRdPageMade = 0x8;
inline constexpr std::uint32_t kRdPrintBlocks = 0x10;
inline constexpr std::uint32_t kRdAudioPending = 0x2000;
inline constexpr std::uint32_t kRdHyperlinks = 0x4000;
inline constexpr std::uint32_t kRdBuildSwitch = 0x800000;
inline constexpr std::uint32_t kRdBuildPending = 0x1000000;

// Segment status bits.
inline constexpr int kSegEnded = 0x1;
inline constexpr int kSegCorner = 0x4 | 0x40;

// Deepest nesting of segments a read accepts.
inline constexpr int kMaxSegmentDepth = 200;

// Slide information read from SLIDE_INFO for the next page.
struct GrPendingSlide {
  TXStr* outline = nullptr;  // owned
  std::int32_t outline_length = 0;
  std::int32_t style[3] = {0, 5, 1};
  std::int32_t layout[5] = {};
  std::uint32_t flags = 0;    // page flag bits 0, 1, 2, 3 and 6
  GEcolorscheme scheme = {};  // custom colours owned
};

struct GrReadState {
  explicit GrReadState(GEstate* g) : ge(g) {}
  ~GrReadState();
  GrReadState(const GrReadState&) = delete;
  GrReadState& operator=(const GrReadState&) = delete;

  // Frees the current token's values.
  void clearValues();
  void clearSlide();
  void clearLayers();

  GEstate* ge;
  std::vector<CvtTokVal> values;
  std::string word;  // the current word, number text or string bytes
  std::vector<std::string> comments;
  GrPendingSlide slide;
  std::vector<GElayer> layers;  // names owned
  GEhdrftr page_hdr_ftr{};      // PHDRFTR for the next page; lines owned
  std::uint32_t audio_flags = 0;
  std::int32_t audio[2] = {0, 50};
  Thing* text_target = nullptr;  // the Thing the next quoted string fills
  // The chart picture being read: its chart number, width and height (setChartData).
  std::int32_t chart_number = 0;
  std::int32_t chart_width = 0;
  std::int32_t chart_height = 0;
  GrChartRead chart;
  bool repair = false;  // a point list found repeated points
  int depth = 0;        // segments being read
};

// The state of the read the record is in. A record outside a read ends the read attempt as a
// fatal condition.
GrReadState& rdState(CvtFileRec* rec);

class GrReadScope {
 public:
  GrReadScope(GEstate* ge, CvtFileRec* rec);
  ~GrReadScope();
  GrReadScope(const GrReadScope&) = delete;
  GrReadScope& operator=(const GrReadScope&) = delete;

 private:
  CvtFileRec* rec_;
  void* previous_;
  GrReadState state_;
};

}  // namespace slideconv
