// The context marks of the presentation conversion: one-bit flags in the building conversion
// record (CvtFileRec::ppt_marks) that say what kind of page is being converted and which part
// of a shape or text is being read. All start clear with the zeroed record; the handlers of each
// family set and clear their own. Converting a page means that one of in-slide, main-master
// and title-master is set.
#pragma once

#include <cstdint>

#include "graphics/cvt_file_rec.h"

namespace slideconv {

enum class Mark : std::uint32_t {
  InSlide = 1u << 0,               // shapes belong to the current slide page
  MainMaster = 1u << 1,            // shapes belong to the template page
  TitleMaster = 1u << 2,           // shapes belong to the title master page
  InNotes = 1u << 3,               // only the client anchor is stored
  InSlideList = 1u << 4,           // the slide list (SlideListWithText 0) is being read
  InHandout = 1u << 5,             // the Handout container is being read
  ShapePending = 1u << 6,          // an object must be built for the current shape
  HasAnchor = 1u << 7,             // the anchor rectangle belongs to the current shape
  ChildAnchor = 1u << 8,           // the anchor is in the enclosing group's coordinates
  InClientData = 1u << 9,          // the client data of a pending shape is being read
  BackgroundShape = 1u << 10,      // the shape's fill becomes the page background
  FlipHorizontal = 1u << 11,       // mirror the rotation
  FlipVertical = 1u << 12,         // mirror the rotation
  GroupAnchorExpected = 1u << 13,  // a group coordinate record has been seen
  GroupAnchorReceived = 1u << 14,  // the group's own anchor is in its group entry
  WordArtText = 1u << 15,          // a WordArt text object is pending
  DiscardText = 1u << 16,          // the pending text object is to be dropped
  SwapFillColours = 1u << 17,      // the two fill colours are to be exchanged
  DocHeadersFooters = 1u << 18,    // header and footer atoms of the document's settings
  HeaderOn = 1u << 19,             // a header text is expected
  FooterOn = 1u << 20,             // a footer text is expected
  FixedDate = 1u << 21,            // the date is a fixed text among the strings
  FillNamePending = 1u << 22,      // the next picture name names the last named fill
  SlideAroundHandout = 1u << 23,   // in-slide was set when the Handout started
};

inline bool hasMark(const CvtFileRec* rec, Mark m) {
  return (rec->ppt_marks & static_cast<std::uint32_t>(m)) != 0;
}
inline void setMark(CvtFileRec* rec, Mark m) { rec->ppt_marks |= static_cast<std::uint32_t>(m); }
inline void clearMark(CvtFileRec* rec, Mark m) { rec->ppt_marks &= ~static_cast<std::uint32_t>(m); }
// Takes a mark: true when it was set, and it is clear afterwards.
inline bool takeMark(CvtFileRec* rec, Mark m) {
  const bool was = hasMark(rec, m);
  clearMark(rec, m);
  return was;
}

// A slide, the main master or the title master is being converted.
inline bool convertingPage(const CvtFileRec* rec) {
  return hasMark(rec, Mark::InSlide) || hasMark(rec, Mark::MainMaster) ||
         hasMark(rec, Mark::TitleMaster);
}

}  // namespace slideconv
