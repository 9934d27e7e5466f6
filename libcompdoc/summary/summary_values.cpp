// Value texts of the summary lines (see summary_values.h). Labels named by a
// rule are compared with the translated texts of the label tables.
#include "summary/summary_values.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "driver/ole_services.h"
#include "summary/summary_names.h"

namespace compdoc::summary {
namespace {

constexpr std::uint64_t kTicksPerSecond = 10000000;
constexpr std::uint64_t kEpochDifference = 11644473600;  // 1601-01-01 to 1970-01-01, in seconds

template <class... A>
std::string Format(const char* format, A... args) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string Units(const WCHAR16* text) {
  if (text == nullptr) return "";
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  return UnitsToBytes(text, n);
}

std::string Bstr(BSTR text) {
  return text != nullptr ? UnitsToBytes(text, SysStringByteLen(text) / 2) : "";
}

std::uint64_t Ticks(const FILETIME& t) {
  return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// A point in time as ctime writes it, in local time, with its line feed.
std::string TimeText(const FILETIME& t) {
  const std::int64_t seconds = static_cast<std::int64_t>(Ticks(t) / kTicksPerSecond) -
                               static_cast<std::int64_t>(kEpochDifference);
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm tm{};
  char buf[64];
  if (localtime_r(&when, &tm) == nullptr ||
      std::strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y\n", &tm) == 0)
    return Format("%08" PRIx32 ":%08" PRIx32, t.dwHighDateTime, t.dwLowDateTime);
  return buf;
}

std::string Duration(const FILETIME& t) {
  const int minutes = static_cast<int>(Ticks(t) / kTicksPerSecond / 60);
  return Format(minutes == 1 ? "%d minute" : "%d minutes", minutes);
}

std::string HighLow(std::uint64_t v) {
  return Format("%08" PRIx32 ":%08" PRIx32, static_cast<std::uint32_t>(v >> 32),
                static_cast<std::uint32_t>(v));
}

template <class T>
std::uint64_t Bits(T v) {
  std::uint64_t out = 0;
  std::memcpy(&out, &v, sizeof v);
  return out;
}

std::string Guid(const CLSID& c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", c.Data1,
                c.Data2, c.Data3, c.Data4[0], c.Data4[1], c.Data4[2], c.Data4[3], c.Data4[4],
                c.Data4[5], c.Data4[6], c.Data4[7]);
  return buf;
}

std::string Unknown(VARTYPE vt) { return Format("Unknown property (type = %hx)", vt); }

// The elements of a vector, each through `text`, between `begin` and `separator`s.
template <class T, class F>
std::string Join(const CountedArray<T>& a, const char* separator, F&& text) {
  std::string out;
  for (std::uint32_t i = 0; i < a.cElems; ++i) {
    if (i > 0) out += separator;
    out += text(a.pElems[i]);
  }
  return out;
}

template <class T, class F>
std::string Each(const CountedArray<T>& a, F&& text) {
  std::string out;
  for (std::uint32_t i = 0; i < a.cElems; ++i) out += text(a.pElems[i]);
  return out;
}

std::string VectorLine(const PROPVARIANT& v, const std::string& label) {
  const auto h4 = [](auto e) { return Format(" %04hx,", static_cast<unsigned short>(e)); };
  const auto h8 = [](auto e) {
    return Format(" %08" PRIx32 ",", static_cast<std::uint32_t>(Bits(e)));
  };
  const auto h16 = [](auto e) { return " " + HighLow(Bits(e)) + ","; };
  switch (v.vt & 0x0FFF) {
    case VT_I2:
      return label + Each(v.cai, h4);
    case VT_BOOL:
      return label + Each(v.cabool, h4);
    case VT_UI2:
      return label + Each(v.caui, h4);
    case VT_I4:
      return label + Each(v.cal, h8);
    case VT_R4:
      return label + Each(v.caflt, h8);
    case VT_ERROR:
      return label + Each(v.cascode, h8);
    case VT_UI4:
      return label + Each(v.caul, h8);
    case VT_R8:
      return label + Each(v.cadbl, h16);
    case VT_CY:
      return label + Each(v.cacy, h16);
    case VT_DATE:
      return label + Each(v.cadate, h16);
    case VT_I8:
      return label + Each(v.cah, h16);
    case VT_UI8:
      return label + Each(v.cauh, h16);
    case VT_UI1:
      return label + Each(v.caub, [](std::uint8_t e) {
               return Format(" %02hx,", static_cast<unsigned short>(e));
             });
    case VT_BSTR:
      return insert_prop_val(label, Join(v.cabstr, ", ", [](BSTR e) { return Quoted(Bstr(e)); }));
    case VT_LPSTR:
      return insert_prop_val(
          label, Join(v.calpstr, ", ", [](char* e) { return Quoted(e != nullptr ? e : ""); }));
    case VT_LPWSTR:
      return insert_prop_val(label,
                             Join(v.calpwstr, ", ", [](WCHAR16* e) { return Quoted(Units(e)); }));
    case VT_VARIANT:
      return insert_prop_val(
          label, Join(v.capropvar, ", ", [](const PROPVARIANT& e) { return FormatValue(e, ""); }));
    case VT_FILETIME:
      return label + Join(v.cafiletime, ", ", TimeText);
    case VT_CLSID:
      return label + " " + Join(v.cauuid, ", ", Guid);
    case VT_CF:
      return "***Unimplemented property (VT_VECTOR|VT_CF)";
    default:
      return Unknown(v.vt);
  }
}

std::string Boolean(bool value, const std::string& label) {
  if (label == DocSummaryName(kScaleCropLabel)) return value ? "SCALE" : "CROP";
  // The stored flag says that the links are out of date.
  if (label == DocSummaryName(kLinksUpToDateLabel)) return value ? "No" : "Yes";
  return value ? "Yes" : "No";
}

}  // namespace

std::string insert_prop_val(const std::string& label, const std::string& value) {
  std::string line = label;
  if (!label.empty() && label.size() < kLabelWidth && label != kUnknownPropertyLabel)
    line.append(kLabelWidth - label.size(), ' ');
  return line + value;
}

std::string FormatValue(const PROPVARIANT& v, const std::string& label) {
  if ((v.vt & VT_VECTOR) != 0) return VectorLine(v, label);
  auto line = [&](const std::string& value) { return insert_prop_val(label, value); };
  switch (v.vt) {
    case VT_EMPTY:
      return line("EMPTY");
    case VT_NULL:
      return line("NULL");
    case VT_I2:
      return line(Format("%04hx", static_cast<unsigned short>(v.iVal)));
    case VT_UI2:
      return line(Format("%04hx", v.uiVal));
    case VT_I4:
      if (!label.empty() && label == DocSummaryName(kSlidesLabel)) driver::OleSetNumSlides(v.lVal);
      return line(Format("%d", v.lVal));
    // A 32-bit real is shown by its value (it was once printed as its bits).
    case VT_R4:
      return line(Format("%f", static_cast<double>(v.fltVal)));
    case VT_R8:
      return line(Format("%f", v.dblVal));
    case VT_DATE:
      return line(Format("%f", v.date));
    case VT_CY:
      return line(HighLow(static_cast<std::uint64_t>(v.cyVal)));
    case VT_BSTR:
      return line(Quoted(Bstr(v.bstrVal)));
    case VT_ERROR:
      return line(Format("%d", v.scode));
    case VT_UI4:
      return line(Format("%d", static_cast<int>(v.ulVal)));
    case VT_BOOL:
      return line(Boolean(v.boolVal != 0, label));
    case VT_UI1:
      return line(Format("%02x", v.bVal));
    case VT_I8:
    case VT_UI8:
      return line(" " + HighLow(v.uhVal));
    case VT_LPSTR:
      return line(Quoted(v.pszVal != nullptr ? v.pszVal : ""));
    case VT_LPWSTR:
    case VT_STREAM:
    case VT_STORAGE:
    case VT_STREAMED_OBJECT:
    case VT_STORED_OBJECT:
      return line(Quoted(Units(v.pwszVal)));
    case VT_FILETIME:
      return line(label == SummaryName(kTotalEditingTimeLabel) ? Duration(v.filetime)
                                                               : TimeText(v.filetime));
    case VT_BLOB: {
      std::string text;
      for (std::uint32_t i = 0; i < v.blob.cbSize; ++i)
        if (v.blob.pBlobData[i] >= 0x20 && v.blob.pBlobData[i] <= 0x7E)
          text += static_cast<char>(v.blob.pBlobData[i]);
      return line(Quoted(text));
    }
    case VT_BLOB_OBJECT:
      return line(Format("BLOB OBJECT, size = %d", static_cast<int>(v.blob.cbSize)));
    case VT_CF:
      if (label == SummaryName(kThumbnailLabel)) return line("file contains preview picture");
      return "*** Unimplemented property (type = VT_CF)";
    case VT_CLSID:
      return line(v.puuid != nullptr ? Guid(*v.puuid) : "");
    default:
      return Unknown(v.vt);
  }
}

}  // namespace compdoc::summary
