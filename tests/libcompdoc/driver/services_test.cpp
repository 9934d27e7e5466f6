// The driver's services in isolation: storage status texts, the 16-bit string
// services, Shift-JIS for Java, the filter table's use counts, the class-id
// guess over a scripted storage, and the per-run answer caches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/class_id.h"
#include "driver/filter_table.h"
#include "driver/java_context.h"
#include "driver/ole_services.h"
#include "fake_jni.h"

namespace compdoc::testing {
namespace {

using namespace compdoc::driver;

// Takes ownership of a malloc'ed text and frees it, so the caller's pointer is dead afterwards.
// Null becomes "(null)", which lets a test compare a missing result like any other text.
std::string Take(char* text) {
  std::string s = text != nullptr ? text : "(null)";
  std::free(text);
  return s;
}

TEST(OleErrorString, TextsWithAndWithoutName) {
  // The first three statuses have one text with a name and another without. The remaining rows
  // show that a known status can ignore the name, as 0x80030020 does with "x", and that a status
  // without a text of its own gives its code in eight hex digits.
  const struct {
    std::uint32_t status;
    const char* name;
    const char* text;
  } cases[] = {
      {0x80030003, "/a/b", "The path /a/b  could not be found."},
      {0x80030003, nullptr, "The path could not be found."},
      {0x80030002, "x.ppt", "x.ppt could not be found."},
      {0x80030002, nullptr, "File could not be found."},
      {0x800300FB, "t.txt", "The file t.txt is not a valid compound file."},
      {0x800300FB, nullptr, "The File is not a valid compound file."},
      {0x80030020, "x", "A share violation has occurred."},
      {0x80030109, nullptr, "The docfile has been corrupted."},
      {0x00030200, nullptr, "The underlying file was converted to compound file format."},
      {0x80030007, nullptr, "Error Code: 0x80030007"},
      {0x80030108, "x", "Error Code: 0x80030108"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Take(get_oleErrorString(static_cast<HRESULT>(c.status), c.name)), c.text);
  // The name alone is longer than the limit, so the text is cut. The 1024 characters do not
  // include the closing zero.
  std::string long_name(3000, 'n');
  EXPECT_EQ(Take(get_oleErrorString(STG_E_INVALIDHEADER, long_name.c_str())).size(), 1024u);
}

TEST(WideStrings, ByteForByteBothWays) {
  WCHAR16 w[8];
  // The result counts the units before the closing zero. The byte 0xE9 must become the unit
  // 0x00E9; widening it as a signed char would give 0xFFE9.
  EXPECT_EQ(sbstowcs(w, "ab\xe9", 8), 3);
  EXPECT_EQ(w[2], 0xE9);
  EXPECT_EQ(w[3], 0);
  // With a null destination nothing is stored and the count argument is no limit: the full length
  // comes back even though 0 is passed.
  EXPECT_EQ(sbstowcs(nullptr, "abcd", 0), 4);
  EXPECT_EQ(sbstowcs(w, "abcdef", 2), 2);  // count reached, no zero copied
  char b[8];
  const WCHAR16 ok[] = {u'h', u'i', 0};
  EXPECT_EQ(wcstosbs(b, ok, 8), 2);
  EXPECT_STREQ(b, "hi");
  const WCHAR16 wide[] = {u'h', 0x20AC, 0};
  // 0x20AC does not fit in one byte, so the conversion fails as a whole. With a null destination
  // the same text is merely counted, and gives 2.
  EXPECT_EQ(wcstosbs(b, wide, 8), -1);
  EXPECT_EQ(wcstosbs(nullptr, wide, 0), 2);
  EXPECT_EQ(driver::wcslen(ok), 2);
  WCHAR16 copy[4];
  EXPECT_EQ(driver::wcscpy(copy, ok), copy);
  EXPECT_EQ(copy[1], u'i');
  EXPECT_EQ(copy[2], 0);
  // A source length of -1 means zero-terminated, and a destination size of 0 asks for the room
  // needed: three letters and the zero make 4.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, w, 8), 4);  // the zero unit counts
  // A buffer that is too small gives the 2 units it has room for, not an error. Code page 932
  // below is refused with 0.
  EXPECT_EQ(MultiByteToWideChar(0, 0, "abc", -1, w, 2), 2);
  EXPECT_EQ(MultiByteToWideChar(932, 0, "abc", -1, w, 8), 0);
}

TEST(ShiftJis, ThreeByteFormAndEncodedZero) {
  char out[32];
  // The pair is taken as the number 0x82A0 and that number is written in the three-byte form: the
  // bits 1000, 001010 and 100000 give E8, 8A and A0. C0 80 is the encoded zero character that ends
  // each result, ahead of the real terminator.
  MBsjis2utf("\x82\xa0", out);
  EXPECT_STREQ(out, "\xe8\x8a\xa0\xc0\x80");
  MBsjis2utf("a\x80z", out);  // 0x80 is no character: dropped
  EXPECT_STREQ(out, "az\xc0\x80");
  // Half-width katakana is a character of one byte: it does not take the next one.
  MBsjis2utf("\xb1\x82\xa0", out);
  // The single byte 0xB1 takes the two-byte form C2 B1. Had it been read as a lead byte, it would
  // have swallowed 0x82 and spoiled the pair after it.
  EXPECT_STREQ(out, "\xc2\xb1\xe8\x8a\xa0\xc0\x80");
  MBsjis2utf("\xb1", out);  // at the very end
  EXPECT_STREQ(out, "\xc2\xb1\xc0\x80");
}

TEST(FilterTable, LookupAndUseCounts) {
  EXPECT_EQ(oleValidClassId("64818d10-4f9b-11cf-86ea-00aa00b929e8"), 1);
  EXPECT_EQ(oleValidClassId("64818D10-4F9B-11CF-86EA-00AA00B929E8"), 0);  // lower case only
  EXPECT_EQ(oleValidClassId(nullptr), 0);
  EXPECT_EQ(is_ppt97_filter("ea7bae70-fb3b-11cd-a903-00aa00510ea3"), 0);
  ofFilterEntry entry = nullptr;
  long extra = -1;
  // wqLoadFilter returns null on success, and otherwise a message that the caller must free.
  EXPECT_EQ(Take(wqLoadFilter("0-0", &entry, &extra)), "Unsupported OLE Document type.");

  SetFilterDirForTesting(std::string(COMPDOC_FAKE_DIR) + "/ok");
  const char* p97 = "64818d10-4f9b-11cf-86ea-00aa00b929e8";
  const char* p95 = "ea7bae70-fb3b-11cd-a903-00aa00510ea3";
  ASSERT_EQ(wqLoadFilter(p97, &entry, &extra), nullptr);
  EXPECT_NE(entry, nullptr);
  EXPECT_EQ(extra, 0);
  ASSERT_EQ(wqLoadFilter(p95, &entry, &extra), nullptr);  // same library, its own row
  // Uses are counted for each row, so two ids served by one library give 1 and 1, not 2 in one
  // place.
  EXPECT_EQ(libInfo[2].use_count, 1);
  EXPECT_EQ(libInfo[5].use_count, 1);
  wqUnloadFilter(p97);
  wqUnloadFilter(p95);
  EXPECT_EQ(libInfo[5].use_count, 0);
  wqUnloadFilter(p97);  // below 1 already: stays 0, nothing closed
  EXPECT_EQ(libInfo[5].use_count, 0);
  // The handle is cleared along with the last use, and so the load that follows has to open the
  // library and find its entry anew.
  EXPECT_EQ(libInfo[5].handle, nullptr);
  ASSERT_EQ(wqLoadFilter(p97, &entry, &extra), nullptr);  // opened and bound again
  EXPECT_NE(entry, nullptr);
  wqUnloadFilter(p97);
  SetFilterDirForTesting("");
}

// A root storage whose elements are given, in the given order.
class ScriptedStorage final : public IStorage, public IEnumSTATSTG {
 public:
  struct Element {
    const char16_t* name;
    std::uint32_t type;
  };
  // A positive number of failures is used up one by one before the first element is given. A
  // negative one is not counted down, so Next fails for ever.
  ScriptedStorage(std::vector<Element> elements, int failures = 0)
      : elements_(std::move(elements)), failures_(failures) {}
  HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
  // The object lives on the test's stack and is also its own enumerator, so the reference calls
  // count nothing and a Release must not delete it.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  HRESULT OpenStream(const WCHAR16*, void*, std::uint32_t, std::uint32_t, IStream**) override {
    return STG_E_FILENOTFOUND;
  }
  HRESULT OpenStorage(const WCHAR16*, IStorage*, std::uint32_t, WCHAR16**, std::uint32_t,
                      IStorage**) override {
    return STG_E_FILENOTFOUND;
  }
  // The position in next_ belongs to the object and Reset does not rewind it. A second enumeration
  // would go on where the first stopped, so each test builds a fresh storage for one pass.
  HRESULT EnumElements(std::uint32_t, void*, std::uint32_t, IEnumSTATSTG** out) override {
    *out = this;
    return S_OK;
  }
  HRESULT Stat(STATSTG* st, std::uint32_t) override {
    *st = STATSTG{};
    return S_OK;  // all-zero class id, no name
  }
  // Gives one element a call, whatever count is asked for, and leaves the fetched count unset.
  // Failures come first and do not move next_, so no element is lost to them.
  HRESULT Next(std::uint32_t, STATSTG* st, std::uint32_t*) override {
    if (failures_ != 0) {
      if (failures_ > 0) --failures_;
      return STG_E_READFAULT;
    }
    if (next_ == elements_.size()) return S_FALSE;
    *st = STATSTG{};
    std::u16string name(elements_[next_].name);
    // The receiver owns the name. calloc leaves one zero unit more than the memcpy fills, and that
    // unit ends the string.
    st->pwcsName = static_cast<WCHAR16*>(std::calloc(name.size() + 1, sizeof(WCHAR16)));
    std::memcpy(st->pwcsName, name.data(), name.size() * sizeof(WCHAR16));
    // The index moves on here, after both the name and the type have been read from the same
    // element.
    st->type = elements_[next_++].type;
    return S_OK;
  }
  HRESULT Skip(std::uint32_t) override { return S_OK; }
  HRESULT Reset() override { return S_OK; }

 private:
  std::vector<Element> elements_;
  std::size_t next_ = 0;
  int failures_;
};

// id stays null when no element matches, and Take turns that into "(null)".
std::string Guess(std::vector<ScriptedStorage::Element> elements) {
  ScriptedStorage s(std::move(elements));
  char* id = nullptr;
  get_clsid_from_storage(&s, &id);
  return Take(id);
}

TEST(ClassIdGuess, LastMatchingStreamDecides) {
  // The same two names in either order give different ids, because a later match replaces an
  // earlier one. "Pictures" below matches nothing and so leaves the earlier guess standing.
  EXPECT_EQ(Guess({{u"WordDocument", 2}, {u"Book", 2}}), "00020810-0000-0000-c000-000000000046");
  EXPECT_EQ(Guess({{u"Book", 2}, {u"WordDocument", 2}}), "00020906-0000-0000-c000-000000000046");
  EXPECT_EQ(Guess({{u"Workbook", 2}}), "00020810-0000-0000-c000-000000000046");
  EXPECT_EQ(Guess({{u"PowerPoint Document", 2}, {u"Pictures", 2}}),
            "64818d10-4f9b-11cf-86ea-00aa00b929e8");
  EXPECT_EQ(Guess({{u"WordDocument", 1}}), "(null)");  // a storage is no guess
  EXPECT_EQ(Guess({}), "(null)");
}

TEST(ClassIdGuess, FailingEnumerationIsReportedAndBounded) {
  FakeJava java;
  // Reports reach java.lines from this call until clearStatusFuncs, which must run while the
  // FakeJava still exists.
  loadStatusFuncs(java.env(), java.object());
  ScriptedStorage flaky({{u"PowerPoint Document", 2}}, 2);  // two failures, then the element
  EXPECT_EQ(Take(get_classid_from_stg_elements(&flaky)), "64818d10-4f9b-11cf-86ea-00aa00b929e8");
  EXPECT_EQ(java.lines.size(), 4u);  // each failure: the extra text, then the status text
  EXPECT_EQ(java.lines[0], "error: EnumStorageElements error.");
  // Emptied so that the count below covers the broken storage alone.
  java.lines.clear();
  ScriptedStorage broken({}, -1);  // fails for ever
  EXPECT_EQ(Take(get_classid_from_stg_elements(&broken)), "(null)");
  // At two lines a failure, 32 lines mean 16 failed calls before the enumeration is given up.
  EXPECT_EQ(java.lines.size(), 32u);
  clearStatusFuncs();
}

TEST(ReportServices, ErrorAndStatusRules) {
  FakeJava java;
  loadStatusFuncs(java.env(), java.object());
  // With no text the code itself is reported, unlike get_oleErrorString, which has a sentence for
  // this status. A status of 0 with a text reports the text alone.
  OleReportError(static_cast<int>(0x80030002u), nullptr);
  OleReportError(0, "only text");
  OleReportStatus(0, 0, nullptr);  // nothing to send
  // One call sends two lines, the status first and then the task. The zero size and the null text
  // after it send nothing.
  OleReportStatus(5, 0, "Task");
  OleReportFileSize(0);
  OleLogString(nullptr);
  clearStatusFuncs();
  OleLogString("outside a run");  // no Java context: nothing
  EXPECT_EQ(java.lines, (std::vector<std::string>{"error: Error Code: 0x80030002",
                                                  "error: only text", "status: 5", "task: Task"}));
  int slides = -1;
  // Overwrites the -1 with 0 even though the Java context is already gone.
  OleGetNumSlides(&slides);
  EXPECT_EQ(slides, 0);
}

TEST(UnknownFont, AskedUntilApplyToAll) {
  FakeJava java;
  java.SetInt("font_mode", 1);
  java.SetInt("apply_to_all", 0);
  java.SetInt("user_font", 1);
  java.SetString("user_font_str", "Helvetica");
  loadStatusFuncs(java.env(), java.object());
  int mode = -1;
  char* replacement = nullptr;
  // Each call hands out a replacement of its own, which the caller has to free, also when the
  // answer comes from the cache.
  OleGetUnknownFont("X", &mode, &replacement, 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(Take(replacement), "Helvetica");
  OleGetUnknownFont("X", &mode, &replacement, 0);  // no apply-to-all: asked again
  std::free(replacement);
  // Set before the third call, which still asks. Its answer is the one that is kept, and so
  // "Times" below must not show up.
  java.SetInt("apply_to_all", 1);
  OleGetUnknownFont("X", &mode, &replacement, 0);
  std::free(replacement);
  java.SetString("user_font_str", "Times");
  OleGetUnknownFont("X", &mode, &replacement, 0);  // cached now
  EXPECT_EQ(Take(replacement), "Helvetica");
  // The kept answer is for "X", so another font is still asked about. The last argument selects
  // the code page announced before the question: 0 gives 1252 and 128 gives 932.
  OleGetUnknownFont("\x82\xa0", &mode, &replacement, 128);
  std::free(replacement);
  delete_caches();
  OleGetUnknownFont("X", &mode, &replacement, 0);  // a new run asks again
  std::free(replacement);
  clearStatusFuncs();
  // Six calls leave five questions, as the fourth is served from the cache. The explicit length of
  // 11 is seven characters of "ask: 1 ", three bytes and the zero, which a plain literal would
  // lose.
  EXPECT_EQ(java.lines,
            (std::vector<std::string>{"codepage: 1252", "ask: 1 X", "codepage: 1252", "ask: 1 X",
                                      "codepage: 1252", "ask: 1 X", "codepage: 932",
                                      // the question ends with the encoded zero character
                                      std::string("ask: 1 \xe8\x8a\xa0\0", 11), "codepage: 1252",
                                      "ask: 1 X"}));
}

TEST(UnknownQuestions, PolicyValuesAndFormulaReplacement) {
  FakeJava java;
  java.SetInt("font_mode", 2);
  java.SetInt("formula_mode", 3);
  java.SetInt("user_formula", 2);
  java.SetString("user_formula_str", "=1+1");
  java.SetInt("apply_to_all", 0);
  java.SetInt("placeholder_mode", 3);
  java.SetInt("user_placeholder", 4);
  java.SetInt("user_fs_mode", 7);
  loadStatusFuncs(java.env(), java.object());
  int mode = -1;
  char* replacement = nullptr;
  OleGetUnknownFont("Y", &mode, &replacement, 0);
  EXPECT_EQ(mode, 2);  // the policy itself, nothing asked
  EXPECT_EQ(replacement, nullptr);
  OleGetUnknownFormula("SUMX()", &mode, &replacement);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(Take(replacement), "=1+1");
  java.SetInt("user_formula", 1);
  OleGetUnknownFormula("SUMX()", &mode, &replacement);
  // The pointer still held the text freed above, so null here shows that the call resets it. An
  // answer of 1 brings no replacement, although user_formula_str is still set.
  EXPECT_EQ(replacement, nullptr);
  OleGetUnknownObject(&mode);
  EXPECT_EQ(mode, 4);
  OleGetFSBehavior(&mode);
  EXPECT_EQ(mode, 7);
  delete_caches();
  clearStatusFuncs();
  // The number after "ask:" tells the questions apart: 3 for a formula, 2 for an object, 5 for the
  // FS behavior. The font call left no line, since its policy was the answer.
  EXPECT_EQ(java.lines,
            (std::vector<std::string>{"ask: 3 SUMX()", "ask: 3 SUMX()", "ask: 2", "ask: 5"}));
  EXPECT_EQ(java.faults, 0);
}

}  // namespace
}  // namespace compdoc::testing
