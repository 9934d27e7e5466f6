// What the host answers the object procedures: new files for new embedded
// documents, the start of an object's application and its refusals, the
// absent applications' errors, and MIN@ and MAX@.
#include <sys/stat.h>

#include <string>

#include "../../support/mox_call_text.h"
#include "file_fixture.h"
#include "host/interpreter.h"

namespace {

// Calls host procedures by name and compares their results as text. A result starts with its
// status: "0 7" is success with the value 7, while "4135 [...]" carries an error message and a
// detail saying what it concerns. Text builds string arguments from an explicit length, and
// Unquoted takes a path out of a successful string result so that the file itself can be examined.
MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.data());
}

// Drops the status, the space and both quotes: of the 11 characters in 0 "/d/a.ms" it keeps the 7
// from index 3. A result shorter than three characters makes substr throw std::out_of_range.
std::string Unquoted(const std::string& result) { return result.substr(3, result.size() - 4); }

using InsetSiblingsTest = FileTest;

TEST_F(InsetSiblingsTest, ANewDocumentGetsANewPrivateEmptyFileOfItsKind) {
  const std::string sheet =
      Unquoted(gwtest::CallByNameText("NEW_INSET_FILENAME@", {WqMakeIntData(203)}));
  const std::string again =
      Unquoted(gwtest::CallByNameText("NEW_INSET_FILENAME@", {WqMakeIntData(203)}));
  const std::string graphic =
      Unquoted(gwtest::CallByNameText("NEW_INSET_FILENAME@", {WqMakeIntData(201)}));
  const std::string words =
      Unquoted(gwtest::CallByNameText("NEW_INSET_FILENAME@", {WqMakeIntData(200)}));
  EXPECT_NE(sheet, again);
  EXPECT_EQ(sheet.substr(sheet.size() - 3), ".ms");
  EXPECT_EQ(graphic.substr(graphic.size() - 3), ".mg");
  // The search starts at the last slash, so a dot in a folder's name does not count as an
  // extension.
  EXPECT_EQ(words.find('.', words.rfind('/')), std::string::npos);
  // The files must already exist when their names come back, with access for the owner alone and
  // no contents.
  for (const std::string& path : {sheet, again, graphic, words}) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
  }
}

TEST_F(InsetSiblingsTest, TheAbsentApplicationsSayWhatIsMissing) {
  const std::pair<const char*, const char*> kCases[] = {
      {"WPX_CREATE_INSTANCE@", "The word processor is not part of this system"},
      {"FORMAT_WP_OBJECT_DLG@", "The word processor is not part of this system"},
      {"FILTER_HTML_TO_WP@", "The word processor's HTML filter is not part of this system"},
      {"CREATE_BUILDER@", "The application builder is not part of this system"},
      {"BUILDER_APPLICATION@", "The application builder is not part of this system"},
      {"DBASE_SS_FROM_DATA$", "The data query tool is not part of this system"},
      {"BUILDER_SEND_DOC@", "The application builder is not part of this system"},
      {"WP_FORCE_SAVE_AS@", "The word processor is not part of this system"},
  };
  // Called without arguments, each procedure gives its own name as the detail of the error.
  for (const auto& [name, text] : kCases)
    EXPECT_EQ(gwtest::CallByNameText(name, {}),
              std::string("4135 [\"") + text + "\", \"" + name + "\"]");
  // With an argument, the same procedure reports the argument instead of its own name.
  EXPECT_EQ(gwtest::CallByNameText("BUILDER_APPLICATION@", {Text("cubeapp.mbo")}),
            "4135 [\"The application builder is not part of this system\", \"cubeapp.mbo\"]");
}

// Only an existing regular file starts anything, and only the spreadsheet
// is an application here.
TEST_F(InsetSiblingsTest, AnObjectsApplicationStartsOnlyOnAFileItCanEdit) {
  const std::string file = MakeFile("doc.ms");
  EXPECT_EQ(gwtest::CallByNameText("START_APP_TASK$",
                                   {WqMakeIntData(3), Text(dir_ + "/none.ms"), Text("t")}),
            "4135 [\"The object's file does not exist\", \"" + dir_ + "/none.ms\"]");
  // A folder exists, yet it gets the same answer as a missing file.
  EXPECT_EQ(gwtest::CallByNameText("START_APP_TASK$", {WqMakeIntData(3), Text(dir_), Text("t")}),
            "4135 [\"The object's file does not exist\", \"" + dir_ + "\"]");
  // The file passes the check here, so the refusal comes from application type 1. The detail is
  // now the third argument, not the path.
  EXPECT_EQ(gwtest::CallByNameText("START_APP_TASK$",
                                   {WqMakeIntData(1), Text(file), Text("budget->Doc")}),
            "4135 [\"No application here edits this kind of document\", \"budget->Doc\"]");
}

TEST_F(InsetSiblingsTest, MinAndMaxPassOverWhatIsNoNumber) {
  EXPECT_EQ(gwtest::CallByNameText("MIN@", {WqMakeIntData(3), WqMakeFloatData(-1.5), 0}), "0 -1.5");
  // Text is skipped, not converted: "9" read as a number would have beaten 7.
  EXPECT_EQ(gwtest::CallByNameText("MAX@", {WqMakeIntData(3), WqMakeIntData(7), Text("9")}), "0 7");
  // With nothing to compare the call still succeeds, and its value is null.
  EXPECT_EQ(gwtest::CallByNameText("MAX@", {}), "0 null");
}

}  // namespace
