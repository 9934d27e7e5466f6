// The mail modules' directory, lists, folders and file types, with the
// scripted answerer and the gateway on a copy of the committed store:
// directory searches within their limits and abandoned, name checks and list
// checks, the global lists from the preferences and their failures, the
// names checked at a send, the container tree as the preferences order it,
// the Message Log, saved messages, and the file-type hooks and maps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "connector/connector.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "mail_module_fixture.h"

namespace {

using Answer = hosttest::DialogAnswer;

using gwtest::A;
using gwtest::kSeen;
using gwtest::ReadFile;
using gwtest::S;
using gwtest::Texts;

// Runs the mail modules' functions by name through the fixture's Call and compares the text they
// answer, where a leading "0 " marks success and the value follows it. A test scripts its box
// answers and sets its preferences first, makes the call, then looks at the answer, the boxes
// shown and the last error. SetUp gives every test a new interpreter, no preferences and its own
// store. Within a test, preferences and shown boxes pile up until they are changed or cleared, so
// the order of the steps matters.
class MailDirectoryTest : public gwtest::MailModuleTest {
 protected:
  // True when one text of a box of the kind equals the text in full, at any time since the boxes
  // were last cleared. It tells nothing of order or number; compare Shown's whole list for those.
  static bool Showed(const std::string& kind, const std::string& text) {
    for (const std::string& t : Shown(kind))
      if (t == text) return true;
    return false;
  }
  // Sends to the names with the subject; the call's answer.
  static std::string Send(const std::vector<std::string>& to, const std::string& subject) {
    MoxData attrs = 0;
    // The default attributes are fetched anew for each send because they follow the preferences in
    // force. EXPECT is used since an ASSERT cannot stand in a function that returns a value. Field
    // 11 is the subject, and field 0 of the message holds the To names.
    EXPECT_EQ(MoxCallByName("OM_GET_DEFAULT_MSG_ATTRS$", &attrs, 0), 0);
    attrs = WqWriteArray(attrs, 11, S(subject));
    return Call("OM_SEND_MESSAGE@",
                {WqWriteArray(WqMakeArray(12), 0, Texts(to)), attrs, S("Figures for next year.")});
  }
};

// The store's directory: anna, ben and benedikt, then the list team.
TEST_F(MailDirectoryTest, ASearchStopsAtTheUsersLimitsAndSaysWhich) {
  LogIn("anna", gwtest::kAnnaPassword);
  // The directory has more than two entries, so a limit of 2 cuts the answer short, and the reason
  // stands as its last element. Both facts are matched in one piece, up to the closing bracket.
  const std::string cut = Call("OM_SEARCH_DIRECTORY$", {S(""), WqMakeIntData(2), 0});
  EXPECT_NE(cut.find("\"2 matching records found in directory\", \"search terminated by User "
                     "Data Limit\"]"),
            std::string::npos)
      << cut;
  EXPECT_TRUE(Showed("status", "Searching directory on mailhost"));
  EXPECT_TRUE(Showed("status", "search terminated by User Data Limit"));
  // Limits not reached, or none: the whole answer and no stop.
  for (MoxData limit : {WqMakeIntData(10), MoxData{0}}) {
    const std::string all = Call("OM_SEARCH_DIRECTORY$", {S("Morvexware"), limit, limit});
    EXPECT_NE(all.find("\"2 matching records found in directory\", \"\"]"), std::string::npos)
        << all;
  }

  // The query box: the limits typed, bad ones refused, a cancel abandons.
  Answers({{{{"value", "b"}, {"limit", "1"}, {"seconds", "5"}}, "ok"}, kSeen});
  // "b" begins both ben and benedikt; with a limit of 1 the answer's rows hold ben first and the
  // box reports the stop. The second scripted answer closes that report.
  const std::string boxed = Call("OM_SEND_DIR_QUERY_DLG@");
  EXPECT_NE(boxed.find("[[[\"ben\", \"user\", "), std::string::npos) << boxed;
  EXPECT_EQ(Shown("info"), (std::vector<std::string>{"1 matching record found in directory",
                                                     "search terminated by User Data Limit"}));
  // Shown and ShownDialogs go back to the last clearing, so the first query's boxes must be
  // dropped before the second one's are compared and its first title is read.
  hosttest::ClearShownDialogs();
  // Three answers are used in turn: a limit that is no number, the closing of the error box, and a
  // cancel when the query box comes back. A cancel is no error: the call succeeds with null.
  Answers({{{{"value", "b"}, {"limit", "many"}}, "ok"}, kSeen, {{}, "cancel"}});
  EXPECT_EQ(Call("OM_SEND_DIR_QUERY_DLG@"), "0 null");
  EXPECT_EQ(
      Shown("error"),
      std::vector<std::string>{"The limits are whole numbers of entries and seconds (0 for none)"});
  EXPECT_TRUE(Showed("status", "Query Abandoned"));
  const auto boxes = hosttest::ShownDialogs();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].title, "OpenMail Directory Query");
}

// Names written as KEY=value pairs joined by "/" give four outcomes: an entry found, a name that
// can be routed though it is not listed, a key the form does not accept, and a surname alone,
// which is too little to route.
TEST_F(MailDirectoryTest, NameChecksAnswerTheCompactForm) {
  LogIn("anna", gwtest::kAnnaPassword);
  const struct {
    const char* name;
    const char* answer;
  } cases[] = {
      {"SN=Brandt/GN=Ben", "Exact match found in directory"},
      {"SN=Clark/ORG=Morvexware", "Routable name not found in directory"},
      {"SN=Clark/NAME=Carl", "Name has invalid format"},
      {"SN=Bauer", "Address not routable"},
  };
  for (const auto& c : cases)
    EXPECT_NE(Call("OM_NAME_MATCH$", {S(c.name)}).find(c.answer), std::string::npos) << c.name;
}

// The global lists come from the preferences when they are set; a list that
// cannot be had says where it failed.
TEST_F(MailDirectoryTest, GlobalListsComeFromThePreferencesOrTheDirectory) {
  LogIn("anna", gwtest::kAnnaPassword);
  // No preference is set yet, so both lists come from the directory through the session opened
  // above. The list team is kept apart from the users.
  EXPECT_EQ(Call("OM_REFRESH_GLOBAL_USERLIST@"), "0 [\"anna\", \"ben\"]");
  EXPECT_EQ(Call("OM_LIST_GLOBAL_DLISTS@"), "0 [\"team\"]");
  EXPECT_EQ(Shown("status"), (std::vector<std::string>{"Waiting for user lists...",
                                                       "Waiting for distribution lists..."}));

  const std::string users = stores_.root() + "/global-users";
  // One name to a line: the empty line is skipped and the spaces around "dora" are dropped, which
  // leaves two names. The unnamed stream closes at the end of the statement, so the file is
  // complete before the call reads it.
  std::ofstream(users) << "carl\n\n  dora \n";
  hosttest::SetPreferenceByName("omGlobalUserList", users);
  EXPECT_EQ(Call("OM_REFRESH_GLOBAL_USERLIST@"), "0 [\"carl\", \"dora\"]");
  EXPECT_EQ(Call("OM_LIST_GLOBAL_USERS@"), "0 [\"carl\", \"dora\"]");
  hosttest::SetPreferenceByName("omGlobalUserList", stores_.root() + "/none");
  // rfind with position 0 looks at the start of the text alone, so a result other than 0 means the
  // answer does not begin with "0 ": the call failed.
  EXPECT_NE(Call("OM_REFRESH_GLOBAL_USERLIST@").rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "Error obtaining directory list");

  // This preference names a function that supplies the list, not a file as the one for users does.
  hosttest::SetPreferenceByName("omGlobalDListFunc", "UAL_LIST_DLISTS$");
  EXPECT_EQ(Call("OM_LIST_GLOBAL_DLISTS@"), "0 [\"team\"]");
  // Neither name yields a list, and both failures reach the user under the same directory error.
  for (const char* macro : {"NO_SUCH_MACRO$", "OM_GET_PARENT_INFO$"}) {
    hosttest::SetPreferenceByName("omGlobalDListFunc", macro);
    EXPECT_NE(Call("OM_LIST_GLOBAL_DLISTS@").rfind("0 ", 0), 0u) << macro;
    EXPECT_EQ(LastError(), "Error obtaining directory list") << macro;
  }

  // With the preference emptied the list must come from the server again, and after the logout
  // there is no session to ask. The error text therefore differs from the one for a file.
  hosttest::SetPreferenceByName("omGlobalUserList", "");
  Call("OM_LOGOUT@");
  EXPECT_NE(Call("OM_REFRESH_GLOBAL_USERLIST@").rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "Error obtaining directory list from server");
}

// A name of the session's tables is taken as checked unless every name is
// to be checked; a name never seen is checked before anything goes.
TEST_F(MailDirectoryTest, ASendChecksNewNamesOrEveryNameWhenAsked) {
  LogIn("anna", gwtest::kAnnaPassword);
  // The three steps build on each other: the name is stored in the user's configuration, the local
  // list is read again, and the tables are built from it. They are asserted because the cases
  // below need carl in the tables.
  ASSERT_EQ(Call("UAL_PUT_CONFIG_FILE$", {S("omLocalUserList"), S("carl")}), "0 1");
  ASSERT_EQ(Call("OM_REFRESH_LOCAL_USERLIST@").rfind("0 ", 0), 0u);
  ASSERT_EQ(Call("BACK_BUILD_LISTS$").rfind("0 [[\"carl\"", 0), 0u);

  EXPECT_NE(Send({"zed"}, "Budget").rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "Name not found in directory - no alternatives: zed");
  // carl is in the user's list: the gateway's refusal, not the check's.
  EXPECT_NE(Send({"carl"}, "Budget").rfind("0 ", 0), 0u);
  const std::string gateway = LastError();
  EXPECT_EQ(gateway.find("no alternatives"), std::string::npos) << gateway;
  // The same carl that passed unchecked above is now stopped by the check. ben is in the
  // directory, so the error names carl alone.
  hosttest::SetPreferenceByName("omCheckAllNames", "1");
  EXPECT_NE(Send({"ben", "carl"}, "Budget").rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "Name not found in directory - no alternatives: carl");
  // The empty tray shows that none of the three refused sends left a message, not even the last,
  // which had one good name.
  EXPECT_EQ(Call("UAL_MESSAGE_LIST$", {S("Out tray")}), "0 []");
}

// A message that went is logged in the Message Log, or in the folder
// "omAltLogFldr" names, made when it is missing.
TEST_F(MailDirectoryTest, SentMessagesAreLoggedWhereThePreferenceSays) {
  LogIn("anna", gwtest::kAnnaPassword);
  ASSERT_EQ(Send({"ben"}, "Budget").rfind("0 \"", 0), 0u) << LastError();
  EXPECT_NE(Call("UAL_MESSAGE_LIST$", {S("Message Log")}).find("\"Budget\""), std::string::npos);

  hosttest::SetPreferenceByName("omAltLogFldr", "Sent");
  ASSERT_EQ(Send({"ben"}, "Plans").rfind("0 \"", 0), 0u) << LastError();
  // The folder named "Sent" is made inside the Filing Cabinet, so it is listed by that path. The
  // next check shows that a message is logged in one place, not in both.
  EXPECT_NE(Call("UAL_MESSAGE_LIST$", {S("Filing Cabinet/Sent")}).find("\"Plans\""),
            std::string::npos);
  EXPECT_EQ(Call("UAL_MESSAGE_LIST$", {S("Message Log")}).find("\"Plans\""), std::string::npos);

  // A folder that cannot be made: the message still goes, and the user is told.
  hosttest::SetPreferenceByName("omAltLogFldr", "..");
  // Clearing here lets the count of one error box below speak for this send alone; the scripted
  // answer closes that box.
  hosttest::ClearShownDialogs();
  Answers({kSeen});
  ASSERT_EQ(Send({"ben"}, "Notes").rfind("0 \"", 0), 0u) << LastError();
  const auto errors = Shown("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error creating Message Log Folder: ", 0), 0u) << errors[0];
  EXPECT_TRUE(Showed("status", "Message sent"));
}

// Making a folder answers 1 when it was made and 0 when it already exists. The second case is
// still a successful call, but it shows an error box, so it needs one more scripted answer.
TEST_F(MailDirectoryTest, FoldersAreMadeOnceAndMessagesSavedWhereThePreferenceSays) {
  LogIn("anna", gwtest::kAnnaPassword);
  Answers({{{{"value", "Plans"}}, "ok"}});
  EXPECT_EQ(Call("OM_CREATE_FOLDER@"), "0 1");
  Answers({{{{"value", "Plans"}}, "ok"}, kSeen});
  EXPECT_EQ(Call("OM_CREATE_FOLDER@"), "0 0");
  EXPECT_EQ(Shown("error"), std::vector<std::string>{"Folder already exists: Plans"});

  const std::string sent = Send({"ben"}, "Budget");
  ASSERT_EQ(sent.rfind("0 \"", 0), 0u) << LastError();
  // In an answer such as 0 "00000001" the first three characters are the 0, the space and the
  // quote, so the eight digits of the id start at index 3.
  const std::string id = sent.substr(3, 8);
  const std::string folder = stores_.root() + "/saved";
  std::filesystem::create_directory(folder);
  hosttest::SetPreferenceByName("omAltSaveFldr", folder);
  // The typed name has no folder, so it is joined to the preference's folder, and the call answers
  // the full path.
  Answers({{{{"value", "budget.txt"}}, "ok"}});
  EXPECT_EQ(Call("OM_SAVE_MESSAGE_DLG@", {S("Out tray"), S(id)}),
            "0 \"" + folder + "/budget.txt\"");
  EXPECT_EQ(ReadFile(folder + "/budget.txt").rfind("Subject: Budget\n", 0), 0u);
  // A name with a folder of its own stays where it says.
  const std::string own = stores_.root() + "/own.txt";
  Answers({{{{"value", own}}, "ok"}});
  EXPECT_EQ(Call("OM_SAVE_MESSAGE_DLG@", {S("Out tray"), S(id)}), "0 \"" + own + "\"");
}

// The titles of the tree's nodes, their subnodes after them indented.
std::string Titles(const std::string& tree) {
  std::string out;
  // Each node's text begins with its title: ["title", "kind", [...
  for (size_t at = tree.find("[\""); at != std::string::npos; at = tree.find("[\"", at + 2)) {
    const size_t end = tree.find('"', at + 2);
    const std::string title = tree.substr(at + 2, end - at - 2);
    // A title counts when its closing quote is followed by a comma and another text, as in a node.
    // For ["News", "x" the bracket is at 0 and the closing quote at 6, so the title is the 4
    // characters from index 2. A title with a quote inside would be cut there.
    if (tree.compare(end, 4, "\", \"") == 0) out += (out.empty() ? "" : "|") + title;
  }
  return out;
}

// Folders and boards are passed in as lists, so no login is needed. The lambda makes new arguments
// for every call, and the preferences add up: sorting stays on when the later two are set.
TEST_F(MailDirectoryTest, TheContainerTreeFollowsTheFolderPreferences) {
  const auto tree = [] {
    return Titles(Call("MAKE_OM_CONTAINER_LIST$",
                       {Texts({"Beta", "alpha", "Beta/gamma", "Beta/Delta"}), Texts({"News"})}));
  };
  // Unsorted, the folders keep the given order, but a subfolder moves under its parent and shows
  // its last part: "Beta/gamma" becomes gamma, ahead of alpha.
  EXPECT_EQ(tree(),
            "In tray|Out tray|Pending tray|Filing Cabinet|Beta|gamma|Delta|alpha|Bulletin "
            "Board|News|WASTE BASKET|Message Log");
  // Sorting ignores case, since alpha comes before Beta, and it orders the subfolders within their
  // parent as well.
  hosttest::SetPreferenceByName("omSortFolderNodes", "1");
  EXPECT_EQ(tree(),
            "In tray|Out tray|Pending tray|Filing Cabinet|alpha|Beta|Delta|gamma|Bulletin "
            "Board|News|WASTE BASKET|Message Log");
  // The list mode shows subfolders by their full path, and the hidden boards move to a last group
  // of their own.
  hosttest::SetPreferenceByName("omFolderListMode", "1");
  hosttest::SetPreferenceByName("omHideBBs", "1");
  EXPECT_EQ(tree(),
            "In tray|Out tray|Pending tray|Filing Cabinet|alpha|Beta|Beta/Delta|Beta/gamma|WASTE "
            "BASKET|Message Log|(Hidden items)|Bulletin Board|News");
}

TEST_F(MailDirectoryTest, TheInTrayNamesSendersAsThePreferenceSays) {
  LogIn("anna", gwtest::kAnnaPassword);
  // Each row goes in as id, sender, subject and date, and comes back without the id. With full
  // names on, anna's is looked up in the directory, while carl, who has no entry there, keeps the
  // name he came with.
  const auto rows = [] {
    return Call("MAKE_OM_MESSAGE_LIST$",
                {A({A({S("00000001"), S("anna"), S("Budget"), S("2026-12-28 15:00:00")}),
                    A({S("00000002"), S("carl"), S("Plans"), S("2026-12-28 16:00:00")})})});
  };
  EXPECT_EQ(rows(),
            "0 [[\"anna\", \"Budget\", \"2026-12-28 15:00:00\"], [\"carl\", \"Plans\", "
            "\"2026-12-28 16:00:00\"]]");
  hosttest::SetPreferenceByName("omShowFullSenderName", "1");
  EXPECT_EQ(rows(),
            "0 [[\"Anna Adler\", \"Budget\", \"2026-12-28 15:00:00\"], [\"carl\", \"Plans\", "
            "\"2026-12-28 16:00:00\"]]");
}

TEST_F(MailDirectoryTest, FileTypesMapThroughThePreferencesAndTheHooksTable) {
  const std::string hooks = std::string(MAIL_MODULE_SOURCES) + "/../../host/data/hooks.dat";
  const struct {
    const char* type;
    const char* bitmap;
  } icons[] = {{"spreadsheet", "ssobj"}, {"TEXT", "wpobj"}, {"video", "unkobj"}};
  for (const auto& c : icons)
    EXPECT_EQ(Call("OM_RESOLVE_BITMAP$", {S(c.type), S(hooks)}),
              std::string("0 \"") + c.bitmap + "\"")
        << c.type;
  const std::string other = stores_.root() + "/hooks.dat";
  // A row has tabs between the type, the bitmap and a command. The "*" row takes a type the table
  // does not name, and the answer is the bitmap, without the command.
  std::ofstream(other) << "# any type\n*\tgeobj\trm -rf /tmp/x\n";
  EXPECT_EQ(Call("OM_RESOLVE_BITMAP$", {S("video"), S(other)}), "0 \"geobj\"");

  hosttest::SetPreferenceByName("omMapWQ2OM", ".csv=text; .ms=binary");
  hosttest::SetPreferenceByName("omMapOM2WQ", "text=document");
  const struct {
    const char* path;
    int32_t toSuite;
    const char* type;
  } maps[] = {
      {"/tmp/Figures.CSV", 0, "text"}, {"budget.ms", 0, "binary"}, {"notes.txt", 0, "text"},
      {"picture.png", 0, "binary"},    {"text", 1, "document"},    {"binary", 1, "binary"},
  };
  // With 0 a path is mapped by its extension, in either case of letters, and one the preference
  // does not list still gets text or binary. With 1 a mail type is mapped to the suite's, and a
  // type without an entry, such as binary, stays as it is.
  for (const auto& c : maps)
    EXPECT_EQ(Call("OM_MAP_FILETYPES$", {S(c.path), WqMakeIntData(c.toSuite)}),
              std::string("0 \"") + c.type + "\"")
        << c.path;
}

// Message parts kept in the work folder are object files of their own.
TEST_F(MailDirectoryTest, PartsKeptInTheWorkFolderAreObjectFiles) {
  LogIn("ben", gwtest::kBenPassword);
  const std::string sheet = stores_.root() + "/budget.ms";
  std::ofstream(sheet) << "figures";
  // ben writes to himself, so the message and its part can be read back in the same session. Field
  // 6 lists the attached files.
  MoxData msg = WqWriteArray(WqMakeArray(12), 0, Texts({"ben"}));
  msg = WqWriteArray(msg, 6, Texts({sheet}));
  MoxData attrs = 0;
  ASSERT_EQ(MoxCallByName("OM_GET_DEFAULT_MSG_ATTRS$", &attrs, 0), 0);
  ASSERT_EQ(Call("OM_SEND_MESSAGE@", {msg, attrs, S("See the sheet.")}).rfind("0 \"", 0), 0u)
      << LastError();
  // The list begins with 0 [[" and so the id of its first row starts at index 5.
  const std::string id = Call("UAL_MESSAGE_LIST$", {S("In tray")}).substr(5, 8);
  const std::string work = Call("SYSTEM_VAR@", {S("openmail_work_directory$")});
  ASSERT_EQ(work.rfind("0 \"", 0), 0u) << work;
  // No folder and the work folder itself must act alike: both give a generated object file, not
  // the sheet's own name. Cutting 3 characters in front and 1 behind takes the path out of its
  // quotes.
  for (MoxData folder : {MoxData{0}, S(work.substr(3, work.size() - 4))}) {
    std::string path =
        Call("UAL_GET_OBJECT_FILE$", {S("In tray"), S(id), WqMakeIntData(1), folder});
    ASSERT_EQ(path.rfind("0 \"", 0), 0u) << path << LastError();
    path = path.substr(3, path.size() - 4);
    EXPECT_EQ(std::filesystem::path(path).extension(), ".wqobjfile") << path;
    EXPECT_EQ(ReadFile(path), "figures");
    // The file may hold private mail, so its mode must be exactly owner read and write.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::filesystem::remove(path);
  }
  std::string put = Call("UAL_PUT_OBJECT_FILE$", {0, S("kept text")});
  ASSERT_EQ(put.rfind("0 \"", 0), 0u) << put;
  put = put.substr(3, put.size() - 4);
  EXPECT_EQ(std::filesystem::path(put).extension(), ".wqobjfile");
  EXPECT_EQ(ReadFile(put), "kept text");
  std::filesystem::remove(put);
}

}  // namespace
