// The texts the presentation reader reports through the driver (OleReportError
// with status 0, or OleReportStgError with the input's name). The first group
// are the reading order's own; the rest report damage that the reader stops
// at or drops, so a broken file says what was wrong with it.
#pragma once

namespace slideconv::msg {

inline constexpr const char* kUnableToStat = "MS OLE Error detected... Unable To Stat On Storage";
inline constexpr const char* kNoCurrentUserStream =
    "MS OLE Error detected... Current User Stream does not exist";
inline constexpr const char* kNotPowerPoint = "MS OLE Error detected. Not A PowerPoint Document";
inline constexpr const char* kNoDocumentStream =
    "MS OLE Error detected... No Document Stream Found";
inline constexpr const char* kPictureNotPicture =
    "MS OLE Error detected... Picture Stream: Something other than a picture was encountered .. "
    "skipping....";

inline constexpr const char* kCurrentUserContainer =
    "MS OLE Error detected... Current User Stream holds a container, not the Current User Atom";
inline constexpr const char* kCurrentUserEmpty =
    "MS OLE Error detected... Current User Stream is empty";
inline constexpr const char* kNoDocument = "MS OLE Error detected... No Document Container Found";
inline constexpr const char* kEditLoop =
    "MS OLE Error detected... User Edit chain leads back to an edit already read";
inline constexpr const char* kNoUserEdit =
    "MS OLE Error detected... No User Edit Atom at the offset given";
inline constexpr const char* kNoPersistBlock =
    "MS OLE Error detected... No Persist Directory at the offset given";
inline constexpr const char* kSlideNotFound =
    "MS OLE Error detected... A slide is not in the Persist Directory";
inline constexpr const char* kNotASlide =
    "MS OLE Error detected... A slide's persist offset holds no slide, notes or master";
inline constexpr const char* kPartialHeader =
    "MS OLE Error detected... A record header is cut off at the end of its stream";
inline constexpr const char* kPastStream =
    "MS OLE Error detected... A record runs past the end of its stream";
inline constexpr const char* kPastContainer =
    "MS OLE Error detected... A record runs past the end of its container";
inline constexpr const char* kTooDeep =
    "MS OLE Error detected... Records are nested too deeply, skipped";
inline constexpr const char* kDamagedAtom =
    "MS OLE Error detected... Damaged record skipped, type ";

}  // namespace slideconv::msg
