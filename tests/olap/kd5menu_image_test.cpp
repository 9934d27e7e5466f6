// kd5menu's image beside its function directory: an import record for every name its menus,
// dialogs and editors call outside the module (the OLAP client, the host, the sheet procedures,
// kd5sqv's subsets) and for the builders its buttons call by name, each once; the front end's
// record types with their fields; one module variable, FORMULA.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/mox_image_checker.h"
#include "macros/mox_install.h"

namespace {

// Counts the image's import records by name, then checks in both directions: each listed name must
// have a record, and no record's name, listed or not, may occur twice. An import that is missing
// from the list passes as long as it is single, so a new outside call is only required here once
// its name is added.
TEST(Kd5MenuImage, EveryNameItCallsOutsideHasOneImportRecord) {
  // Names are compared as exact text, so case and the trailing @ or $ count; RT_ANY_SPLIT is
  // listed without either.
  static const char* const kCalled[] = {
      // The OLAP client and its real-time engine.
      "KD_LOGIN@", "KD_HAS_SERVER_CONNECTION$", "KD_CHGPWD@", "KD_TABLIST@", "KD_DIMLIST@",
      "KD_DIMLIST_WITH_SERVER$", "KD_DIMSIZ@", "KD_DIMNM@", "KD_DIMIX@", "KD_DTYPE@", "KD_ELSLEN@",
      "KD_ELCOMP@", "KD_ELCOMPN@", "KD_ELWEIGHT@", "KD_DBS@", "KD_DBSS@", "KD_TCREATE@",
      "KD_TSAVE@", "KD_DSAVE@", "KD_RSAVE1@", "KD_SAVEALL@", "KD_CLEAR@",
      "KD_LOCAL_CUBES_MODIFIED$", "KD_TRESERVE@", "KD_TRELEASE@", "KD_TLOCK@", "KD_ERESERVE@",
      "KD_ERELEASE@", "KD_ELOCK@", "KD_PROCESS_QUERY_TO_FILE$",
      "KD_PROCESS_QUERY_FOR_FIRST_RECORD$", "RT_STOP_ENGINE@", "RT_GET_SERVER_CHANNEL$",
      "RT_ANY_SPLIT",
      // The host.
      "STD_DIALOG$", "DB_CTRL_NO_ECHO@", "BUILDER_APPLICATION@", "BUILDER_DIR$$",
      "IS_APPLICATION_RUNNING@", "KILL_TASK@", "NEW_TASK@", "SEND_MESSAGE@", "MOX_MESSAGE@",
      "DELAY@", "CHANGE_PREFS@", "PREFERENCES@", "FILE_SYSTEM_FILES@", "READ_ASCII_FILE@",
      "WRITE_ASCII_FILE@", "COPY_FILE@", "MOVE_FILE@", "CREATE_DIR@", "DBASE_START_AS_MACRO$",
      "DBASE_GET_TABLE_DATA$", "DBASE_FINISH_AS_MACRO$", "YES_NO_PROMPT@", "YES_NO_CANCEL_PROMPT@",
      "YES_NO_HELP_PROMPT@", "ERROR@", "ERROR_BOX@", "INFO_MESSAGE@",
      // The sheet procedures and the save dialog.
      "SS_ACTIVE_CELL@", "SS_GET_CELL@", "SS_PUT_CELL@", "SS_PUT_RANGE@", "SS_COORDINATE@",
      "SS_COL_STRING@", "SS_SHEET_STRING@", "SS_GET_WORKSHEET_NAME@", "SS_GET_CELL_DATA@",
      "SS_GET_CELL_VALUE@", "SS_GET_CELL_INFO@", "SS_UNSET_DBL_CLICK_CALLBACK@", "SS_LOAD_FILE@",
      "SS_SAVE_AS@", "SS_SET_WIN_TITLE@", "SS_GET_WIN_TITLE@", "SS_SET_WIDTH@", "SS_SELECT_ALL@",
      "SS_SELECT_MATERIAL@", "SS_COPY@", "SS_PASTE@", "SS_BLANK@", "SS_RECALC@", "SS_EXIT@",
      "SS_GET_READ_ONLY@", "FILTER_CSV_TO_SS@", "FILTER_XLS_TO_SS@", "FILTER_SS_TO_CSV@",
      "SS_SET_LOCAL_LOAD_CELL_CALLBACK@", "SS_UNSET_LOCAL_LOAD_CELL_CALLBACK@", "SS_SAVE_DLG@",
      // kd5sqv's subsets, and the module's own builders called by name.
      "KD_GET_SUBSET$", "KD_CLEAR_SUBSET_CACHES$", "KD5SUBSET_GET_ELEMENTS$",
      "KD5SUBSET_GET_SINGLE_ELEMENT$", "KD5SUBSET_GET_NAME$", "KD5_FORMULA_CELL_REF@",
      "KD5_FORMULA_NAMES@"};
  std::map<std::string, int> records;
  // The key is a std::string, so two records with equal text count together even if their name
  // pointers differ. A new key starts at 0, and a second record for a name makes its count 2.
  for (const MoxImportRec* i : gwtest::Imports(&MOX_BIN_kd5menu)) ++records[i->name];
  // Looking up an absent name inserts it with 0, so a missing import fails here as 0 against 1 and
  // once more in the loop below, which then visits the inserted entry.
  for (const char* name : kCalled) EXPECT_EQ(records[name], 1) << name;
  // This pass is what catches duplicates among names the list doesn't mention.
  for (const auto& [name, count] : records) EXPECT_EQ(count, 1) << name;
}

// Types carried beyond the expected ones are not reported; each expected one must match its whole
// field list.
TEST(Kd5MenuImage, CarriesTheFrontEndsRecordTypesAndFormula) {
  // Fields are compared as ordered lists, so a swapped, added or dropped field fails. A field that
  // has a record type is written "FIELD:TYPE", as in "OPTS:KD5_OPTION_INFO$", and the text after
  // the colon must match too.
  const std::map<std::string, std::vector<std::string>> kTypes = {
      {"KD5_FORMULA_STRUCTURE", {"SS_TASK_ID", "CELL_ADDR", "VALUE_TYPE", "FORMULA_TYPE"}},
      {"KD5_CONNECT_LIST", {"SERVERNAME", "USERNAME", "PASSWORD"}},
      {"KD5_SUBSET_INFO$", {"SUBSET_NAME", "SUBSET_ELEMENTS", "SUBSET_SINGLE_ELEMENT"}},
      {"KD5_SUBSET_OPINFO$", {"SSTASKID", "EXIT_OP_WAS_CANCEL", "IN_ADVANCED_MODE"}},
      {"KD5_DIM_INFO$",
       {"DIM_NAME", "LIST_OF_ALL_ELEMENTS", "SUBSET:KD5_SUBSET_INFO$",
        "OPINFO:KD5_SUBSET_OPINFO$"}},
      {"KD5_QUERY_OPINFO$", {"SSTASKID", "EXIT_OP_WAS_CANCEL", "INDEX_OF_LEFTOUT_DIM"}},
      {"KD5_QUERY_INFO$",
       {"QUERY_NAME", "CUBE_NAME", "DIM_SUBSETS", "OPERATOR_NUMBER", "SKIP_COMPUTED_VALUES",
        "SKIP_ZERO_VALUES", "RANGE_A_VAL", "RANGE_B_VAL", "OPINFO:KD5_QUERY_OPINFO$"}},
      {"KD5_OPTION_INFO$",
       {"SUPPRESS_ZEROES", "SHOW_AUTOMATICALLY", "SHOW_CELL_BORDERS", "SHOW_ROW_COL_HEADINGS",
        "NUM_FORMAT", "NUM_PRECISION", "MIN_COL_WIDTH", "REALTIME_ATTRS:RT_ATTRS_"}},
      {"KD5_LAYOUT_INFO$", {"ROWS", "COLUMNS", "UNALLOCD"}},
      {"KD5_VIEW_INFO$", {"VIEW_NAME", "LAYOUT:KD5_LAYOUT_INFO$", "OPTS:KD5_OPTION_INFO$"}},
      {"KD5_BROWZ_INFO$", {"CUBE_NAME", "VIEW:KD5_VIEW_INFO$"}},
      {"KD5_SS_TASK_LIST_INFO$",
       {"SS_TASK", "BROWSE_TASK", "SUBSET_TASK_CAN_QUERY", "SUBSET_TASK_NO_QUERY", "QUERY_TASK"}},
      {"LABEL_STUFF", {"DIM_NAME", "ELEM_NAME"}},
      {"WINDOW_FORMAT@", {"ID", "TITLE", "ICON_ID", "TASK_ID", "MENUBAR_ID"}},
      {"GADGET_", {"NAME", "KIND", "LABEL", "VALUE", "STRINGS", "GRAYED", "PANEL"}},
      {"DIALOG_BOX_", {"ID", "NAME", "TITLE", "GADGETS:[GADGET_", "EXIT_CTRL", "CANCELLED"}},
      {"OPENFILE_INFO_",
       {"PATH", "READ_ONLY", "URL", "RESPONSE:URL_RESPONSE_", "DBOX:DIALOG_BOX_"}},
      {"URL_RESPONSE_", {"URL_CODE", "URL_PHRASE", "URL_HEADERS", "URL_DATA"}},
  };
  std::map<std::string, std::vector<std::string>> carried;
  // The first string of each entry is the type's name and the rest are its fields: LABEL_STUFF,
  // DIM_NAME, ELEM_NAME becomes the key LABEL_STUFF with two fields. An entry must therefore hold
  // at least the name.
  for (const auto& type : gwtest::RecordTypes(&MOX_BIN_kd5menu))
    carried[type[0]] = std::vector<std::string>(type.begin() + 1, type.end());
  // A type the image lacks reads as an empty list here, which fails because every expected list
  // has fields.
  for (const auto& [name, fields] : kTypes) EXPECT_EQ(carried[name], fields) << name;
  // KD5_OPTION_INFO$ refers to this type in REALTIME_ATTRS; only its presence is checked, not its
  // fields. Using count avoids inserting the key that is being looked for.
  EXPECT_EQ(carried.count("RT_ATTRS_"), 1u);

  const auto variables = gwtest::Variables(MOX_BIN_kd5menu.variables);
  // Must be an ASSERT: it ends the test before variables[0] is read from an empty list.
  ASSERT_EQ(variables.size(), 1u);
  EXPECT_STREQ(variables[0]->name, "FORMULA");
  // Ties the variable to the first record type expected above, by the name's text.
  EXPECT_STREQ(variables[0]->typeName, "KD5_FORMULA_STRUCTURE");
  // The image's globals are a separate table from its variables, and FORMULA must not bring an
  // entry there.
  EXPECT_TRUE(gwtest::Variables(MOX_BIN_kd5menu.globals).empty());
}

}  // namespace
