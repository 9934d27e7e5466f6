// The summary label tables and the label of a property (see summary_names.h).
#include "summary/summary_names.h"

#include <array>

#include "compdoc/utf16_text.h"
#include "runtime/glossary.h"

namespace compdoc::summary {
namespace {

constexpr std::array<const char*, kSummaryNames> kSummaryNamesList = {
    "",
    "",
    "Title:",
    "Subject:",
    "Author:",
    "Keywords:",
    "Comments:",
    "Template:",
    "Last Saved By:",
    "Revision Number:",
    "Total Editing Time:",
    "Last Printed:",
    "Create Date/Time:",
    "Last Saved Date/Time:",
    "Number of Pages:",
    "Number of Words:",
    "Number of Characters:",
    "Thumbnail:",
    "Name of Creating Application:",
    "Security:"};

// The position is the property id, so entries must not be moved or removed; the label constants in
// the header are indexes of the same kind. Id 18 has no label, and a property with that id makes
// no line.
constexpr std::array<const char*, kDocSummaryNames> kDocSummaryNamesList = {
    "",
    "",
    "Category:",
    "Presentation Target Format:",
    "Bytes:",
    "Lines:",
    "Paragraphs:",
    "Slides:",
    "Notes:",
    "Hidden Slides:",
    "Multimedia Clips:",
    "Scale/Crop Thumbnail:",
    "Heading Pairs:",
    "Titles of Parts:",
    "Manager:",
    "Company:",
    "Links up-to-date:",
    "Number of Characters (with spaces):",
    "",
    "Shared Document:",
    "Hyperlink base:",
    "Hyperlinks:",
    "Hyperlinks changed:"};

// Both lists hold empty strings until init_summary_names has run. The accessors return references
// into them, so a later refill changes what an earlier reference shows.
std::array<std::string, kSummaryNames> SummaryNamesList;
std::array<std::string, kDocSummaryNames> DocSummaryNamesList;

template <std::size_t N>
void Fill(std::array<std::string, N>& to, const std::array<const char*, N>& from) {
  for (std::size_t i = 0; i < N; ++i) to[i] = from[i][0] != '\0' ? XLT(from[i]) : "";
}

}  // namespace

void init_summary_names() {
  Fill(SummaryNamesList, kSummaryNamesList);
  Fill(DocSummaryNamesList, kDocSummaryNamesList);
}

// There is no range check here; LabelOf compares the id with the table size before it calls.
const std::string& SummaryName(int id) { return SummaryNamesList[static_cast<std::size_t>(id)]; }
const std::string& DocSummaryName(int id) {
  return DocSummaryNamesList[static_cast<std::size_t>(id)];
}

// The result mixes the two forms: 0xE9 becomes the one byte E9, while 0x20AC becomes E2 82 AC.
std::string UnitsToBytes(const WCHAR16* text, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    char32_t c = text[i];
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The `++i` in the
    // sum steps over the low half.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x100)
      out.push_back(static_cast<char>(c));
    else
      AppendUtf8(out, c);
  }
  return out;
}

// The tables come before the stored name: a summary property with id 2 is "Title:" even if the
// dictionary names it. Ids past a table fall through to the last branch, which uses the name or
// the unknown label.
bool LabelOf(const FMTID& fmtid, const STATPROPSTG& p, std::string* label) {
  std::string name;
  if (p.lpwstrName != nullptr) {
    std::size_t n = 0;
    while (p.lpwstrName[n] != 0) ++n;
    name = UnitsToBytes(p.lpwstrName, n);
  }
  const bool named = p.lpwstrName != nullptr;
  if (IsEqualGUID(fmtid, FMTID_SummaryInformation) && p.propid < kSummaryNames) {
    *label = SummaryName(static_cast<int>(p.propid));
  } else if (IsEqualGUID(fmtid, FMTID_DocSummaryInformation) && p.propid < kDocSummaryNames) {
    *label = DocSummaryName(static_cast<int>(p.propid));
  } else if (IsEqualGUID(fmtid, FMTID_UserDefinedProperties)) {
    // A user-defined id has no fixed meaning, so without a name there is nothing to print, and
    // `label` is left untouched.
    if (!named) return false;
    *label = name == "_PID_LINKBASE" ? DocSummaryName(kLinkBaseLabel)
             : name == "_PID_HLINKS" ? DocSummaryName(kHyperlinksLabel)
                                     : name + ":";
  } else {
    *label = named ? name + ":" : kUnknownPropertyLabel;
  }
  return !label->empty();
}

}  // namespace compdoc::summary
