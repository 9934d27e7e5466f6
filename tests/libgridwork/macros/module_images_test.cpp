// The spreadsheet's compiled macro modules as the library carries them:
// SSMoxInstall hands the 14 headers to the host in their order, every image
// is sound, the empty module is empty, and kd5_func and ssfuncs hold what
// the OLAP add-in and the date functions rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../support/mox_image_checker.h"
#include "host/mox_code.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/modules_testing.h"
#include "macros/mox_install.h"

namespace {

// Checks the module images as data, without running a macro. The install test compares the host's
// list with this one and with the package table, and the other tests walk the headers: functions,
// parameter names, imports, constants and variables. Most expected lists are compared as ordered
// vectors, so the order in the image counts as well as the content. The position in this list is
// used directly, with 6 for sshdrftr and 13 for kd5_func, so inserting or moving a module means
// changing those indexes too.
const std::vector<std::string> kOrder = {"ss_chdlg", "ss_dlg",   "ss_dlg2", "sschart", "sschdlg2",
                                         "ssfuncs",  "sshdrftr", "sslib",   "sslib2",  "ssobject",
                                         "kd5menu",  "kd5sqv",   "kd5num",  "kd5_func"};

// The package table holds plain void pointers, so each must point to a MoxModuleHeader for the
// cast to be valid. The table's order is kept, because the install test matches Headers()[i] with
// the module at the same place in kOrder.
std::vector<const MoxModuleHeader*> Headers() {
  std::vector<const MoxModuleHeader*> out;
  for (const void* h : gridwork::ss_mox_packages)
    out.push_back(static_cast<const MoxModuleHeader*>(h));
  return out;
}

// Reads a function's parameter names from the module's name pool. Entry 5 is the offset where they
// start and entry 2 is their number; the pool holds name, NUL, type name, NUL for each. WEEKDAY@,
// with two parameters, takes four steps through the pool and gives DATE_NUMBER and TYPE. A count
// of 0 gives an empty list.
std::vector<std::string> ParamNames(const MoxModuleHeader* h, const MoxFunctionRec* f) {
  std::vector<std::string> names;
  const char* p = h->namePool + f->entry[5];
  for (uint16_t i = 0; i < f->entry[2]; ++i) {
    names.push_back(p);
    // Steps over the name and its NUL. The next line does the same for the type name; an empty
    // type name still takes one byte, so the pointer lands on the next name either way.
    p += std::strlen(p) + 1;
    p += std::strlen(p) + 1;  // the type name
  }
  return names;
}

class ModuleImagesTest : public ::testing::Test {
 protected:
  // Installing puts the modules into the host, which outlives the fixture, so the interpreter is
  // reset both before and after each test.
  void SetUp() override { hosttest::ResetInterpreter(); }
  void TearDown() override { hosttest::ResetInterpreter(); }
};

TEST_F(ModuleImagesTest, InstallHandsTheFourteenHeadersToTheHostInOrder) {
  EXPECT_EQ(SSMoxInstall(), 0);
  const auto installed = hosttest::InstalledModules();
  // Fatal on a mismatch because the loop and the two path checks index into the installed list.
  ASSERT_EQ(installed.size(), kOrder.size());
  for (size_t i = 0; i < kOrder.size(); ++i) {
    EXPECT_EQ(installed[i].name, kOrder[i]);
    // Compares addresses, not contents: the host must hold the very header from the package table
    // and not a copy of it.
    EXPECT_EQ(installed[i].header, Headers()[i]);
  }
  // The source paths differ by directory: the OLAP function module comes from pgms/kd5 and the
  // header and footer module from pgms/ssmox.
  EXPECT_EQ(installed[13].sourcePath, "pgms/kd5/kd5_func");
  EXPECT_EQ(installed[6].sourcePath, "pgms/ssmox/sshdrftr");
}

TEST_F(ModuleImagesTest, EveryImageIsSound) {
  // All the headers go to the checker in one call, and its findings come back as texts, so a
  // failure prints them.
  EXPECT_EQ(gwtest::CheckModuleImages(Headers()), std::vector<std::string>{});
}

TEST_F(ModuleImagesTest, TheHeaderFooterModuleIsEmpty) {
  const MoxModuleHeader* h = &MOX_BIN_sshdrftr;
  // The four bytes are the two code words compared next, so even an empty module carries a little
  // code.
  EXPECT_EQ(gwtest::CodeBytes(h), 4);
  EXPECT_EQ(h->code[0], 0x0019);
  EXPECT_EQ(h->code[1], 0x0000);
  EXPECT_TRUE(gwtest::Functions(h).empty());
  EXPECT_TRUE(gwtest::Imports(h).empty());
  EXPECT_TRUE(gwtest::Variables(h->variables).empty());
  EXPECT_TRUE(gwtest::Variables(h->globals).empty());
  // The count includes slot 0, so a module without constants has 1 and not 0. Loops over constants
  // therefore begin at slot 1.
  EXPECT_EQ(h->constantCount, 1u);
  EXPECT_EQ(h->recordTypes[1], 0u);
}

TEST_F(ModuleImagesTest, TheOlapBodiesCallTheirClientFunctions) {
  const MoxModuleHeader* h = &MOX_BIN_kd5_func;
  // The stems stand in the order of the module's directory. Both expected lists are made from them
  // and compared as vectors, so a new function must go in at its sorted place and not at the end.
  const std::vector<std::string> stems = {
      "DBR",   "DBRS",   "DBS",    "DBSS",     "DFRST",   "DIMIX",    "DIMNM",   "DIMSIZ",
      "DNEXT", "DNLEV",  "DTYPE",  "ELCOMP",   "ELCOMPN", "ELISCOMP", "ELISPAR", "ELLEV",
      "ELPAR", "ELPARN", "ELSLEN", "ELWEIGHT", "SUBNM",   "SUBSIZ",   "TABDIM"};
  std::vector<std::string> functions, imports, expectedImports;
  for (const MoxFunctionRec* f : gwtest::Functions(h)) {
    functions.push_back(f->name);
    // Every body takes one parameter, the array of the worksheet call's arguments, however many
    // the OLAP function itself wants.
    EXPECT_EQ(ParamNames(h, f), std::vector<std::string>{"ARGS"}) << f->name;
  }
  // Each stem gives one import and one function: DBR stands for the import KD_DBR@ and the
  // function KD5_FUNC_DBR$. NEW_TASK@ follows as the last import.
  for (const std::string& s : stems) expectedImports.push_back("KD_" + s + "@");
  expectedImports.push_back("NEW_TASK@");
  std::vector<std::string> expectedFunctions;
  for (const std::string& s : stems) expectedFunctions.push_back("KD5_FUNC_" + s + "$");
  EXPECT_EQ(functions, expectedFunctions);
  for (const MoxImportRec* i : gwtest::Imports(h)) imports.push_back(i->name);
  EXPECT_EQ(imports, expectedImports);
  // Six means slot 0 and five texts. It is fatal on a mismatch because the loop below reads slots
  // 1 to 5 without asking again.
  ASSERT_EQ(h->constantCount, 6u);
  std::vector<std::string> texts;
  for (size_t s = 1; s < 6; ++s) {
    const unsigned char* box = gwtest::ConstantBox(h, s);
    // The first byte 0x02 marks a text, which is what makes it valid to read a NUL-ended string
    // from the third byte on.
    EXPECT_EQ(box[0], 0x02);
    texts.emplace_back(reinterpret_cast<const char*>(box + 2));
  }
  // The callback functions appear here as texts and not in the import list checked above, so
  // renaming one of them changes this table and leaves the imports as they are.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"kd5_formula_load_cell$", "ss_get_local_load_cell_callback@",
                                      "ss_set_local_load_cell_callback@", "kd5_formula_dbl_click$",
                                      "ss_set_local_dbl_click_callback@"}));
  EXPECT_EQ(h->recordTypes[1], 0u);
  EXPECT_TRUE(gwtest::Variables(h->variables).empty());
  // RESULT (and the unused CALLBACK of the two readers) are the locals.
  for (const MoxFunctionRec* f : gwtest::Functions(h)) {
    // Whole names are compared, since a test on the beginning KD5_FUNC_DB would also take in DBS
    // and DBSS, which do not have the extra local.
    const bool reader =
        std::strcmp(f->name, "KD5_FUNC_DBR$") == 0 || std::strcmp(f->name, "KD5_FUNC_DBRS$") == 0;
    // Entry 3 reflects the number of locals: it is one higher for the two readers, which have
    // CALLBACK besides RESULT.
    EXPECT_EQ(f->entry[3], reader ? 1002 : 1001) << f->name;
  }
}

TEST_F(ModuleImagesTest, TheDateFunctionsHaveTheirParameterNames) {
  const MoxModuleHeader* h = &MOX_BIN_ssfuncs;
  // Filled in step with names, so the same index means the same function in both lists.
  std::vector<std::vector<std::string>> params;
  std::vector<std::string> names;
  for (const MoxFunctionRec* f : gwtest::Functions(h)) {
    names.push_back(f->name);
    params.push_back(ParamNames(h, f));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"DATEVALUE@", "DAYS360@", "EDATE@", "EOMONTH@",
                                             "NETWORKDAYS@", "TIMEVALUE@", "WEEKDAY@", "WORKDAY@",
                                             "YEARFRAC@"}));
  // The names are compared letter by letter, including the two underscores in LIST_OF__HOLIDAYS of
  // NETWORKDAYS@ where WORKDAY@ has one.
  EXPECT_EQ(params, (std::vector<std::vector<std::string>>{
                        {"DATE_STR"},
                        {"START_DATE", "END_DATE", "METHOD"},
                        {"START_DATE", "MONTHS"},
                        {"START_DATE", "MONTHS"},
                        {"IN_START_DATE", "IN_END_DATE", "LIST_OF__HOLIDAYS"},
                        {"TIME_STR"},
                        {"DATE_NUMBER", "TYPE"},
                        {"IN_START_DATE", "IN_DAYS", "LIST_OF_HOLIDAYS"},
                        {"START_DATE", "END_DATE", "BASIS"}}));
  // The global shared with sslib, under one id in both.
  for (const MoxModuleHeader* m : {&MOX_BIN_ssfuncs, &MOX_BIN_sslib}) {
    const auto globals = gwtest::Variables(m->globals);
    // Fatal for this module's check because the next lines read element 0. The trace text names
    // the module, as the loop runs over two of them.
    ASSERT_EQ(globals.size(), 1u) << m->name;
    EXPECT_STREQ(globals[0]->name, "SS_ADDINS_INSTALLED");
    // The record shows the name in capitals, while the id is computed from the small-letter
    // spelling. Both modules must carry this same id for the variable to be shared between them.
    EXPECT_EQ(globals[0]->id, static_cast<int32_t>(mox::NameId("ss_addins_installed")));
    EXPECT_TRUE(gwtest::Variables(m->variables).empty());
  }
  EXPECT_TRUE(gwtest::Imports(h).empty());
}

// kd5sqv and kd5num hold exactly the functions of their Parts, sorted as the directory is.
TEST_F(ModuleImagesTest, TheOlapSubsetAndNumberModulesHoldTheirFunctions) {
  // The order is by character code, in which digits come before capitals, capitals before the
  // underscore, and $ before @. So KD5SUBSET_ names precede KD5_ names, ELEMENTS$ precedes
  // ELEMENT_LIST$, and KD_VIEW_DATA$ precedes KD_VIEW_DATA@. A name added at another place fails
  // the comparison even if the module holds it.
  const std::vector<std::string> sqv = {"ADD_OR_REPLACE_SUBSTRUCTURE_IN_CDA$",
                                        "KD5SUBSET_ADD_CACHE_INFORMATION$",
                                        "KD5SUBSET_GET_ELEMENTS$",
                                        "KD5SUBSET_GET_NAME$",
                                        "KD5SUBSET_GET_SINGLE_ELEMENT$",
                                        "KD5SUBSET_REMOVE_CACHE_INFORMATION$",
                                        "KD5SUBSET_RETRIEVE_LAYOUT_ENTRY$",
                                        "KD5SUBSET_RETRIEVE_SUBSET_MAX_HEIGHT$",
                                        "KD5SUBSET_RETRIEVE_SUBSET_MAX_WIDTH$",
                                        "KD5SUBSET_STORE_SUBSET_MAX_HEIGHT$",
                                        "KD5SUBSET_STORE_SUBSET_MAX_WIDTH$",
                                        "KD5UI_CALC_BROWSE_CANVAS_LAYOUT$",
                                        "KD5UI_CALC_BROWSE_INIT_CANVAS_LAYOUT$",
                                        "KD5UI_SUBSET_CALC_LAYOUT_INIT$",
                                        "KD5_ADD_CACHED_SUBSET$",
                                        "KD5_APPLY_MIN_COL_WIDTH$",
                                        "KD5_BROWSER_RETRIEVE_INTERRUPTED$",
                                        "KD5_CONSTRUCT_DIM_REF$",
                                        "KD5_CREATE_LOCAL_PATHNAME$",
                                        "KD5_CREATE_LOCAL_PATHNAME_THAT_MUST_EXIST$",
                                        "KD5_DO_CELL_BORDERING$",
                                        "KD5_GET_DIM_INFO_S7$",
                                        "KD5_GET_FILE_RVAL",
                                        "KD5_HAS_SVR_NAME$",
                                        "KD5_PARSE_SUBSET_ELEMENT$",
                                        "KD5_PARSE_SUBSET_NAME$",
                                        "KD5_PARSE_TWO_ELEMENT_LINE$",
                                        "KD5_READ_FILE_FOR_HEADERS$",
                                        "KD5_READ_FILE_FOR_SUBSTRUCTURE$",
                                        "KD5_READ_QUERY_FILE_FOR_ELEMENTS$",
                                        "KD5_READ_QUERY_FILE_FOR_HEADERS$",
                                        "KD5_READ_SUBSET_FILE_FOR_ELEMENTS$",
                                        "KD5_READ_SUBSET_FILE_FOR_ELEMENT_LIST$",
                                        "KD5_READ_SUBSET_FILE_FOR_HEADERS$",
                                        "KD5_READ_VIEW_FILE_FOR_ELEMENTS$",
                                        "KD5_READ_VIEW_FILE_FOR_HEADERS$",
                                        "KD5_REMOVE_FILE_SUBSTRUCTURE$",
                                        "KD5_REMOVE_QUERY_ENTRY$",
                                        "KD5_REMOVE_SUBSET_ENTRY$",
                                        "KD5_REMOVE_VIEW_ENTRY$",
                                        "KD5_RETRIEVE_DIMENSION_CHILDREN_LIST$",
                                        "KD5_RETRIEVE_DIMENSION_LEVEL_LIST$",
                                        "KD5_RETRIEVE_DIMENSION_PARENT_LIST$",
                                        "KD5_RETRIEVE_SUBSET$",
                                        "KD5_RETRIEVE_SUBSET_ELEMENT_BY_INDEX$",
                                        "KD5_RETRIEVE_SUBSET_LAYOUT$",
                                        "KD5_RETRIEVE_SUBSET_SIZE$",
                                        "KD5_STORE_SUBSET_LAYOUT$",
                                        "KD5_WRITE_FILE_SUBSTRUCTURE$",
                                        "KD5_WRITE_QUERY_ENTRY$",
                                        "KD5_WRITE_SUBSET_ENTRY$",
                                        "KD5_WRITE_VIEW_ENTRY$",
                                        "KD_ADD_SUBSET_LAYOUT$",
                                        "KD_CLEAR_SUBSET_CACHES$",
                                        "KD_DO_LAYOUT$",
                                        "KD_GET_SUBSET$",
                                        "KD_QUERY_DEFINE@",
                                        "KD_QUERY_EXPORT@",
                                        "KD_QUERY_LOOP@",
                                        "KD_QUERY_MAKE_DIMS_AND_ELEMS$",
                                        "KD_QUERY_SUBSET@",
                                        "KD_SUBNM@",
                                        "KD_SUBSET_DEFINE@",
                                        "KD_SUBSET_PICK@",
                                        "KD_SUBSIZ@",
                                        "KD_TO_QUERY_SUBSETS$",
                                        "KD_VIEW_DATA$",
                                        "KD_VIEW_DATA@",
                                        "KD_VIEW_DEFINE@",
                                        "KD_VIEW_SLICE@",
                                        "MY_KD5_CHILDREN$",
                                        "MY_KD5_PARENTS$",
                                        "PARSE_CDA_FOR_CHARLINES$",
                                        "PARSE_CDA_FOR_SUBSTRUCTURE$",
                                        "REMOVE_SUBSTRUCTURE_IN_CDA$"};
  // The same order applies here: the KD5RT_ names come before the KD5_ names because R has a lower
  // code than the underscore.
  const std::vector<std::string> num = {"KD5RT_ATTRS_CREATE_ROWCOL@",
                                        "KD5RT_ATTRS_DLG@",
                                        "KD5RT_ATTRS_INIT_DB",
                                        "KD5RT_GRAY_SHADE_COLORS@",
                                        "KD5RT_GRAY_SHADE_PATTERNS@",
                                        "KD5RT_MK_ATTRS_STRING@",
                                        "KD5_MAP_MORVEX_NUMBERS_FORMAT_TO_ORIGINAL_KD5_VERSION",
                                        "KD5_MAP_ORIGINAL_KD5_VERSION_TO_MORVEX_NUMBERS_FORMAT",
                                        "KD5_NUMBERS_DLG"};
  // Each pair holds its own copy of the expected list, and the temporary list of pairs lives until
  // the loop ends, so the references bound here remain valid.
  for (const auto& [h, expected] :
       {std::pair{&MOX_BIN_kd5sqv, sqv}, std::pair{&MOX_BIN_kd5num, num}}) {
    std::vector<std::string> names;
    for (const MoxFunctionRec* f : gwtest::Functions(h)) names.push_back(f->name);
    // The vectors must match in full, so a function that is extra, absent or out of order in the
    // module fails the test.
    EXPECT_EQ(names, expected);
  }
  // This counts the list written above, not the module. With the comparison in the loop it fixes
  // the module's size at 75, so adding a function means changing both the list and this number.
  EXPECT_EQ(sqv.size(), 75u);
}

}  // namespace
