// The summary labels: the label tables of the two summary sets, indexed by
// property id and translated by XLT each time they are filled (empty labels
// stay empty), and the label that a property's line carries.
#pragma once

#include <string>

#include "compdoc/property_sets.h"

namespace compdoc::summary {

inline constexpr int kSummaryNames = 20;
inline constexpr int kDocSummaryNames = 23;
inline constexpr int kLinkBaseLabel = 20;    // "Hyperlink base:" of the document set
inline constexpr int kHyperlinksLabel = 21;  // "Hyperlinks:"
inline constexpr int kSlidesLabel = 7;
inline constexpr int kScaleCropLabel = 11;
inline constexpr int kLinksUpToDateLabel = 16;
inline constexpr int kTotalEditingTimeLabel = 10;  // of the summary set
inline constexpr int kThumbnailLabel = 17;

// The label of a property that no table names and that has no name; it
// carries its own blank and is not padded.
inline constexpr const char* kUnknownPropertyLabel = "<* Unknown property type *> ";

void init_summary_names();
const std::string& SummaryName(int id);     // 0..19
const std::string& DocSummaryName(int id);  // 0..22

// The label of a property of the set `fmtid` (name may be null); false when
// the property has none and so makes no line.
bool LabelOf(const FMTID& fmtid, const STATPROPSTG& property, std::string* label);

// A 16-bit text as bytes: units below 256 as one byte each, others in UTF-8.
std::string UnitsToBytes(const WCHAR16* text, std::size_t count);

}  // namespace compdoc::summary
