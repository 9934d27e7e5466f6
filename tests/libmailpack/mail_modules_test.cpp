// The five mail modules installed by the connector and run against the
// gateway stand-in on a copy of the committed store: the directories as the
// modules list them, the default attributes, the attribute words, the login
// box's checks and the gateway's refusals as the user sees them, sending,
// replies and forwards, the directory's answers, printing, and what a
// session leaves behind (no password anywhere, the work file gone).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "connector/connector.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/modules_testing.h"
#include "host/testing/prefs_testing.h"
#include "mail_module_fixture.h"

namespace {

using gwtest::A;
using gwtest::ReadFile;
using gwtest::S;
using gwtest::Texts;

// Takes the modules through whole sessions: a scripted login, messages composed and sent, held or
// printed, and then a look at the answers, the boxes and the files in the store. Compose builds a
// message as one array of three parts and Send uses that array up. One session is open at a time,
// so a test that reads mail as another user logs out first. Ids are given out from 00000001 in the
// test's own store, and many checks count on that.
class MailModulesTest : public gwtest::MailModuleTest {
 protected:
  // A composed message: [message, attributes, body] with To and the subject.
  // More attributes by field index ([3] ack requested, [8] deferral date).
  static MoxData Compose(const std::vector<std::string>& to, const std::string& subject,
                         const std::vector<std::pair<int32_t, MoxData>>& more = {}) {
    // An empty list of names gives an empty array here, which is how a message without recipients
    // is made for the refusal test.
    MoxData recips = WqMakeArray(0);
    for (size_t k = 0; k < to.size(); ++k)
      recips = WqWriteArray(recips, static_cast<int32_t>(k), S(to[k]));
    MoxData msg = WqWriteArray(WqMakeArray(12), 0, recips);
    MoxData attrs = 0;
    EXPECT_EQ(MoxCallByName("OM_GET_DEFAULT_MSG_ATTRS$", &attrs, 0), 0);
    attrs = WqWriteArray(attrs, 11, S(subject));
    // The extra fields are written after the defaults and the subject, so they win over both; {17,
    // flags}, for one, replaces the default flags.
    for (const auto& [field, value] : more) attrs = WqWriteArray(attrs, field, value);
    // The writes nest from the inside out: message at 0, attributes at 1, body at 2. The array
    // returned belongs to the caller, who hands it to Send or frees it.
    return WqWriteArray(WqWriteArray(WqWriteArray(WqMakeArray(0), 0, msg), 1, attrs), 2,
                        S("Figures for next year.\nSee the sheet."));
  }
  static std::string Send(MoxData compose) {
    // The call gets copies of the three parts, so the composed array stays whole until it is freed
    // below. Send takes over its argument: a caller must not use or free it afterwards.
    const std::string r = Call("OM_SEND_MESSAGE@", {WqCopyData(WqArrayElement(compose, 0)),
                                                    WqCopyData(WqArrayElement(compose, 1)),
                                                    WqCopyData(WqArrayElement(compose, 2))});
    WqFreeData(compose);
    return r;
  }
};

// Holds three things against each other: the list of functions in a text file, the directories of
// the installed modules, and the function lines in the module sources. The order of lines counts
// for the sources; the installed directories are compared with a sorted copy.
TEST_F(MailModulesTest, TheDirectoriesAreThePartsLists) {
  std::ifstream in(MAIL_MODULE_FUNCTIONS);
  std::string line;
  std::map<std::string, std::vector<std::string>> expected;
  while (std::getline(in, line)) {
    // A line reads "module: name name ...". Lines without a colon and a space are passed over, and
    // a module may have several lines, whose names are added in order.
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    std::istringstream names(line.substr(colon + 2));
    std::string name;
    while (names >> name) expected[line.substr(0, colon)].push_back(name);
  }
  // Checked before the loop, because indexing the map with an unknown module's name would quietly
  // add an empty entry.
  ASSERT_EQ(expected.size(), 5u);
  for (const auto& m : hosttest::InstalledModules()) {
    // The image's directory is sorted by name; the sources keep the Part's order of lines.
    std::vector<std::string> sorted = expected[m.name];
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(m.functions, sorted) << m.name;
    // The functions in the order of the text, the parts a module includes where they stand.
    std::vector<std::string> lines;
    // A std::function lets the lambda call itself for included parts, so an included file's
    // functions land exactly where its include line stands.
    std::function<void(const std::string&)> read = [&](const std::string& file) {
      std::ifstream source(std::string(MAIL_MODULE_SOURCES) + "/" + file);
      ASSERT_TRUE(source) << file;
      std::string text;
      while (std::getline(source, text)) {
        // Both "function " and the include word with its space and quote are 9 characters long. In
        // "function FOO@(x)" the parenthesis is at 13, so the name is the 4 characters from index
        // 9.
        if (text.rfind("function ", 0) == 0) lines.push_back(text.substr(9, text.find('(') - 9));
        if (text.rfind("include \"", 0) == 0) read(text.substr(9, text.rfind('"') - 9));
      }
    };
    read(m.name + ".mox");
    EXPECT_EQ(lines, expected[m.name]) << m.name;
  }
  // The fixed counts notice a function dropped from the list and from the sources together, which
  // the comparisons above would let pass.
  EXPECT_EQ(expected["mailx"].size(), 82u);
  EXPECT_EQ(expected["omclient"].size(), 43u);
  EXPECT_EQ(expected["omdlg"].size(), 100u);
  EXPECT_EQ(expected["omlib"].size(), 78u);
  EXPECT_EQ(expected["xutils"].size(), 87u);
}

TEST_F(MailModulesTest, DefaultAttributesAndTheAttributeWords) {
  // The array has 19 fields. Index 11 is the empty subject and index 17 the flags, the same places
  // Compose and the tests write to. The default 55 is 1 + 2 + 4 + 16 + 32, so the bits 8, 64 and
  // 128 are off.
  EXPECT_EQ(Call("OM_GET_DEFAULT_MSG_ATTRS$"),
            "0 [\"normal\", \"company\", \"normal\", 0, 0, \"to\", null, null, null, null, null, "
            "\"\", null, null, null, null, null, 55, null]");
  // The message properties from their yes/no preferences (MSG_FLAGS bits).
  const struct {
    const char* pref;
    const char* value;
    int flags;
  } props[] = {
      {"omAllowAutoForward", "0", 55 - 2},       {"omAllowAutoReply", "no", 55 - 4},
      {"omAllowAltRecip", "0", 55 - 1},          {"omAllowRDLExpand", "0", 55 - 16},
      {"omDiscloseRecips", "0", 55 - 32},        {"omReturnContents", "1", 55 + 64},
      {"omAllowConversions", "0", 55 + 8 + 128}, {"omAllowConversions", "yes", 55},
  };
  // Preferences are cleared each time so that a case changes the default 55 and not the result of
  // the case before. Forbidding automatic forwarding gives 53; forbidding conversions sets two
  // bits at once and gives 191. The search text runs to the closing bracket, so the number is
  // matched in the flags field and nowhere else.
  for (const auto& p : props) {
    hosttest::ClearPreferences();
    hosttest::SetPreferenceByName(p.pref, p.value);
    EXPECT_NE(Call("OM_GET_DEFAULT_MSG_ATTRS$").find(", " + std::to_string(p.flags) + ", null]"),
              std::string::npos)
        << p.pref << "=" << p.value;
  }
  // Drops the preference of the last case before the word checks begin.
  hosttest::ClearPreferences();
  const struct {
    const char* function;
    const char* word;
    const char* error;
  } cases[] = {
      {"OM_ADD_PRIORITY@", "urgent", ""},
      {"OM_ADD_PRIORITY@", "normal", ""},
      {"OM_ADD_PRIORITY@", "non-urgent", ""},
      {"OM_ADD_PRIORITY@", "high", "Invalid message priority"},
      {"OM_ADD_SENSITIVITY@", "private", ""},
      {"OM_ADD_SENSITIVITY@", "secret", "Invalid message sensitivity"},
      {"OM_ADD_IMPORTANCE@", "low", ""},
      {"OM_ADD_IMPORTANCE@", "very", "Invalid message importance"},
  };
  // An empty error text marks a word that is accepted, which must then appear in the attributes
  // answered. A refused word makes the call fail and leaves its message as the last error.
  for (const auto& c : cases) {
    const std::string r = Call(c.function, {WqMakeArray(19), S(c.word)});
    if (*c.error) {
      EXPECT_NE(r.rfind("0 ", 0), 0u) << c.word;
      EXPECT_EQ(LastError(), c.error) << c.word;
    } else {
      EXPECT_NE(r.find(std::string("\"") + c.word + "\""), std::string::npos) << r;
    }
  }
}

TEST_F(MailModulesTest, TheLoginBoxAndTheGatewayRefuseAsTheUserSees) {
  const struct {
    const char* user;
    const char* password;
    const char* server;
    const char* error;
  } cases[] = {
      {"", "x", "mailhost", "Specify an OpenMail user name"},
      {"anna", "x", "", "Specify the OpenMail server name"},
      {"anna", "anna20261", "mailhost", "OpenMail passwords may not exceed 8 characters in length"},
      {"anna", "wrong", "mailhost", "Incorrect OpenMail password - try again"},
  };
  // Every refusal is a successful call that answers 0, for no session, and shows exactly one
  // error. The third password has nine characters, one over the limit. Boxes are cleared each time
  // so that the list holds this case's error alone.
  for (const auto& c : cases) {
    hosttest::ClearShownDialogs();
    EXPECT_EQ(Login(c.user, c.password, c.server), "0 0") << c.error;
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{c.error});
  }
  hosttest::ClearShownDialogs();
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  EXPECT_EQ(hosttest::ShownDialogs().at(0).title, "OpenMail Login");
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("XUSRNAME$")}), "0 \"anna\"");
  // No session variable keeps the password; the work file is the user's alone.
  for (const char* name :
       {"starting_openmail_session$", "active_openmail_session$", "openmail_rpc_channel$",
        "openmail_service_level$", "openmail_work_directory$", "XSVRNAME$", "XUSRNAME$",
        "XWRKFILE$", "OMDESIGNAME$", "OMSOFLGS$", "limited_om_session!"})
    EXPECT_EQ(Call("SYSTEM_VAR@", {S(name)}).find(gwtest::kAnnaPassword), std::string::npos)
        << name;
  // The path is taken while the session is open, because it is needed after the logout to see that
  // the file is gone. Its surrounding 0, space and quotes are cut off: 3 characters in front, 1
  // behind.
  const std::string work = Call("SYSTEM_VAR@", {S("XWRKFILE$")});
  const std::string path = work.substr(3, work.size() - 4);
  EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("OM", 0), 0u) << path;
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Call("OM_LOGOUT@"), "0 1");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("active_openmail_session$")}), "0 null");
}

// A gateway host that is not this machine fails the login with a box of its own text; the call
// itself still succeeds and answers 0.
TEST_F(MailModulesTest, AGatewayHostOnAnotherMachineIsTheSessionsConnectionError) {
  hosttest::SetPreferenceByName("omGtwyHost", "mail.example.com");
  EXPECT_EQ(Login("anna", gwtest::kAnnaPassword), "0 0");
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"The gateway runs on this machine only"});
  // Put back at once, because TearDown logs out with whatever preferences the test has left.
  hosttest::SetPreferenceByName("omGtwyHost", "");
}

TEST_F(MailModulesTest, SendingRepliesAndForwards) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  // The refused message uses up no id: the next one sent is still 00000001.
  EXPECT_NE(Send(Compose({}, "Budget")).rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "No recipients specified!");
  ASSERT_EQ(Send(Compose({"ben"}, "Budget")), "0 \"00000001\"");
  // Both users share one interpreter and its session variables, so anna's session has to end
  // before ben's begins.
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");

  ASSERT_EQ(Login("ben", gwtest::kBenPassword), "0 1");
  const std::string list = Call("UAL_MESSAGE_LIST$", {S("In tray")});
  ASSERT_NE(list.find("\"anna\", \"Budget\""), std::string::npos) << list;
  MoxData read = 0;
  MoxData container = S("In tray"), id = S("00000001");
  // Called directly and not through Call, because the tests below need the message itself and not
  // its text. The two arguments stay with the test and are freed after the call, and read is
  // passed on as copies until it is freed at the end.
  ASSERT_EQ(MoxCallByName("UAL_READ_MESSAGE$", &read, 2, container, id), 0);
  WqFreeData(container);
  WqFreeData(id);
  const std::string reply = Call("OM_REPLY_MSG$", {WqCopyData(read), WqMakeIntData(0)});
  EXPECT_NE(reply.find("[[\"anna\"]"), std::string::npos) << reply;
  EXPECT_NE(reply.find("\"Re: Budget\""), std::string::npos) << reply;
  // Every line of the body gets "> " in front and a line end behind, also the last one, which had
  // none when it was sent.
  EXPECT_NE(reply.find("\"> Figures for next year.\n> See the sheet.\n\""), std::string::npos)
      << reply;
  EXPECT_NE(Call("OM_FORWARD_MSG$", {WqCopyData(read)}).find("\"Forw: Budget\""),
            std::string::npos);
  EXPECT_EQ(Call("OM_GET_REPLY_BODY$", {WqCopyData(read)}),
            "0 \"> Figures for next year.\n> See the sheet.\n\"");
  WqFreeData(read);
}

// "be" fits more than one entry and so brings alternatives, while "ben" is taken as exact although
// a longer name begins with it too. The searches also fix the wording: one record, two records.
TEST_F(MailModulesTest, TheDirectoryAnswersNameChecksAndSearches) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  const struct {
    const char* name;
    const char* answer;
  } cases[] = {
      {"ben", "Exact match found in directory"},
      {"zed", "Name not found in directory - no alternatives"},
      {"be", "Name is not unique - see alternatives"},
  };
  for (const auto& c : cases)
    EXPECT_NE(Call("OM_NAME_MATCH$", {S(c.name)}).find(c.answer), std::string::npos) << c.name;
  EXPECT_NE(
      Call("OM_SEARCH_DIRECTORY$", {S("Brandt")}).find("\"1 matching record found in directory\""),
      std::string::npos);
  EXPECT_NE(Call("OM_SEARCH_DIRECTORY$", {S("Morvexware")})
                .find("\"2 matching records found in directory\""),
            std::string::npos);
}

TEST_F(MailModulesTest, APrintedMessageBeginsWithItsHeaderLinesAndNoServerCommandRuns) {
  // The server's configuration names a print command; it is data, never run.
  std::filesystem::create_directories(stores_.store() + "/mail/anna/config");
  // Written before the login so that the session finds it. The ninth line is the print command,
  // with a second command after the semicolon that would leave a file named x if a shell ran it.
  std::ofstream(stores_.store() + "/mail/anna/config/defaults")
      << "0\n8\n0\n0\n1\n0\n0\n1\nlp; touch x\nISO8859-1\n";
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  // Shows that the configuration really was read; without this, the missing file x at the end
  // would prove nothing.
  EXPECT_NE(Call("UAL_GET_DEFAULTS$").find("\"lp; touch x\""), std::string::npos);
  ASSERT_EQ(Send(Compose({"anna"}, "Budget")), "0 \"00000001\"");
  const std::string out = stores_.root() + "/printed.ps";
  ASSERT_EQ(Call("OM_PRINT_MESSAGE@", {S("In tray"), S("00000001"), S(out)}).rfind("0 ", 0), 0u)
      << LastError();
  const std::string ps = ReadFile(out);
  // The output is PostScript, where a text in parentheses followed by show is drawn on the page.
  // Comparing the three positions checks the order of the header lines.
  const size_t subject = ps.find("(Subject: Budget) show");
  const size_t sender = ps.find("(Sender: anna) show");
  const size_t created = ps.find("(Creation Date: ");
  ASSERT_NE(subject, std::string::npos) << ps;
  EXPECT_LT(subject, sender);
  EXPECT_LT(sender, created);
  // With no header options set, the priority line is left out.
  EXPECT_EQ(ps.find("Priority: "), std::string::npos);
  EXPECT_NE(ps.find("(Figures for next year.) show"), std::string::npos);
  // A command would run in the current directory or perhaps in the store's, so both are looked at.
  EXPECT_FALSE(std::filesystem::exists("x"));
  EXPECT_FALSE(std::filesystem::exists(stores_.root() + "/x"));
}

// Every header line by its bit of "omPrintHdrOpts", in order; the message's
// properties read as its sender's preferences set them.
TEST_F(MailModulesTest, ThePrintedHeaderLinesFollowTheirOptionBits) {
  // Set before the message is sent, since the printed properties come from the message: "Auto
  // Reply Allowed: No" must show, and the long properties line must leave automatic replies out.
  hosttest::SetPreferenceByName("omAllowAutoReply", "0");
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  ASSERT_EQ(Send(Compose({"anna", "ben"}, "Budget")), "0 \"00000001\"");
  const std::string out = stores_.root() + "/printed.ps";
  // The old output is removed before each print, so a print that wrote nothing cannot pass on the
  // text of the one before.
  auto print = [&](int32_t opts) {
    hosttest::SetPreferenceByName("omPrintHdrOpts", std::to_string(opts));
    std::filesystem::remove(out);
    EXPECT_EQ(Call("OM_PRINT_MESSAGE@", {S("In tray"), S("00000001"), S(out)}).rfind("0 ", 0), 0u)
        << LastError();
    return ReadFile(out);
  };
  // (1 << 21) - 1 sets the 21 bits from 0 to 20, which turns all the lines listed below on.
  const std::string all = print((1 << 21) - 1);
  const char* lines[] = {
      "(Subject: Budget)", "(Sender: anna)", "(Creation Date: 20", "(Attached Date: 20",
      "(Priority: normal)", "(Sensitivity: company)", "(Importance: normal)",
      "(Ack. Requested: No)", "(Ack. Sent: No)",
      // A long line goes on in the next.
      "(Message Properties: Alternate Recipient Allowed, Auto Forward Allowed, ",
      "Disclose Envelope Recipients)", "(Conversion Prohibited: No)",
      "(Alternate Recipient Allowed: Yes)", "(Contents Returned on Non-Delivery: No)",
      "(Auto Forward Allowed: Yes)", "(Auto Reply Allowed: No)",
      "(Distribution List Expansion Allowed: Yes)", "(Disclose Envelope Recipients: Yes)",
      "(Conversion with Loss Prohibited: No)", "(Recipient Reassignment Prohibited: No)",
      "(Message ID: 00000001)", "(Distribution List: )", "(To recipients:)", "(    anna)",
      "(    ben)", "(Cc recipients:)", "(Bc recipients:)", "(Figures for next year.)"};
  // Each search starts where the last line was found, so the lines must come in this order as well
  // as be there. The opening parenthesis in each text keeps a match from falling inside the long
  // properties line.
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = all.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after " << at << "\n" << all;
    at = found;
  }
  // One bit, one line: the message id alone.
  const std::string idOnly = print(1 << 19);
  // Bit 19 alone prints the id line; the subject and the recipient lists, which have bits of their
  // own, must be missing.
  EXPECT_NE(idOnly.find("(Message ID: 00000001)"), std::string::npos);
  EXPECT_EQ(idOnly.find("Subject: "), std::string::npos);
  EXPECT_EQ(idOnly.find("recipients:"), std::string::npos);
}

// The send window's preferences: a new message ends with the signature
// file's text, the body is wrapped at the chosen width and the attachment
// goes under a generated name.
TEST_F(MailModulesTest, TheSendPreferencesShapeWhatIsSent) {
  const std::string doc = stores_.root() + "/budget.ms";
  std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", doc);
  const std::string signature = stores_.root() + "/signature.txt";
  std::ofstream(signature) << "Anna Adler, Morvexware budget office";
  hosttest::SetPreferenceByName("omSignatureFile", signature);
  // The first preference turns the wrapping on and the second gives the width, here 12 characters.
  hosttest::SetPreferenceByName("omMsgWidthPref", "1");
  hosttest::SetPreferenceByName("omMsgWidthWrap", "12");
  hosttest::SetPreferenceByName("omUseOrigFname", "0");
  // No session is open yet, so MAIL_DOC$ shows the login box first and the send window next. The
  // answers are used in the order they are queued.
  hosttest::QueueDialogAnswer(
      {{{"user", "anna"}, {"server", "mailhost"}, {"password", gwtest::kAnnaPassword}}, "ok"});
  hosttest::QueueDialogAnswer({{{"to", "ben"}}, "send"});
  ASSERT_EQ(Call("MAIL_DOC$", {S(doc)}), "0 \"00000001\"") << LastError();
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  ASSERT_EQ(Login("ben", gwtest::kBenPassword), "0 1");
  const std::string read = Call("UAL_READ_MESSAGE$", {S("In tray"), S("00000001")});
  // At a width of 12, "Anna Adler," takes 11 characters and stands alone. "budget office" would
  // need 13, so those two words part as well. The attachment loses its own name because the
  // preference for original names is 0.
  EXPECT_NE(read.find("\"\nAnna Adler,\nMorvexware\nbudget\noffice\""), std::string::npos) << read;
  EXPECT_NE(read.find("[\"attachment1.ms\"]"), std::string::npos) << read;
  // A signature file that cannot be read is told in the window; the message goes on.
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  // The preference still names the file just removed, so the window cannot read it. The send must
  // nevertheless answer an id, the second in this store.
  std::filesystem::remove(signature);
  hosttest::SetPreferenceByName("omMsgWidthPref", "0");
  hosttest::QueueDialogAnswer(
      {{{"user", "anna"}, {"server", "mailhost"}, {"password", gwtest::kAnnaPassword}}, "ok"});
  hosttest::QueueDialogAnswer({{{"to", "ben"}}, "send"});
  ASSERT_EQ(Call("MAIL_DOC$", {S(doc)}), "0 \"00000002\"") << LastError();
}

// Holding a message with the subject of one already held asks first; Yes
// replaces the held one, No keeps it and holds nothing.
TEST_F(MailModulesTest, HoldingOverAHeldMessageAsksBeforeItReplacesIt) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  // Holds a message with the fixed body "Draft". The call gets copies, so the composed array is
  // freed here whatever the answer.
  auto hold = [&](const std::string& subject) {
    MoxData compose = Compose({"ben"}, subject);
    const std::string r =
        Call("OM_HOLD_CURRENT_MESSAGE@", {WqCopyData(WqArrayElement(compose, 0)),
                                          WqCopyData(WqArrayElement(compose, 1)), S("Draft")});
    WqFreeData(compose);
    return r;
  };
  // Collects the ids in the Pending tray in list order. A row starts with a bracket, a quote and
  // the id, so the id begins 2 characters on and is 8 long. Looking for "0000" is enough while the
  // ids stay below 10000.
  auto held = [&] {
    const std::string list = Call("UAL_MESSAGE_LIST$", {S("Pending tray")});
    std::vector<std::string> ids;
    for (size_t at = list.find("[\"0000"); at != std::string::npos;
         at = list.find("[\"0000", at + 1))
      ids.push_back(list.substr(at + 2, 8));
    return ids;
  };
  ASSERT_EQ(hold("Plan"), "0 \"00000001\"");
  hosttest::ClearShownDialogs();
  ASSERT_EQ(hold("Other"), "0 \"00000002\"") << "another subject does not ask";
  std::string status;
  // The loop runs to the end and so keeps the last status text, the one the user is left with.
  for (const auto& d : hosttest::ShownDialogs())
    if (d.kind == "status" && !d.texts.empty()) status = d.texts.back();
  EXPECT_EQ(status, "Message held") << "a held message is not sent";
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{}, "yes"});
  // Yes does not reuse the old id: the new message becomes 00000003 and 00000001 goes, which
  // leaves 2 and 3 in the tray.
  ASSERT_EQ(hold("Plan"), "0 \"00000003\"");
  std::vector<hosttest::ShownDialog> boxes;
  for (const auto& d : hosttest::ShownDialogs())
    if (d.kind == "dialog") boxes.push_back(d);
  // One box of the kind "dialog" and no more: the question is asked once. Status boxes are of
  // another kind and are not counted.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Overwrite Held Message");
  EXPECT_NE(std::find(boxes[0].texts.begin(), boxes[0].texts.end(), "Overwrite existing message?"),
            boxes[0].texts.end());
  EXPECT_EQ(held(), (std::vector<std::string>{"00000002", "00000003"}));
  hosttest::QueueDialogAnswer({{}, "no"});
  // No makes the call fail with an error text, so a caller can tell it from a message that was
  // held. The tray keeps the same two ids.
  EXPECT_NE(hold("Plan").rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "The held message is kept: nothing was held");
  EXPECT_EQ(held(), (std::vector<std::string>{"00000002", "00000003"}));
}

// A recipient removed is offered again by the address box, unless
// "omTossDelNames" tosses it.
TEST_F(MailModulesTest, RemovedRecipientsAreOfferedAgainUnlessTossed) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  auto readdressed = [&](bool toss) {
    hosttest::SetPreferenceByName("omTossDelNames", toss ? "1" : "0");
    // The list of removed names lives in a session variable, so it is emptied to keep the first
    // run's carl out of the second.
    Call("SET_SYSTEM_VAR@", {S("om_removed_recips$"), WqMakeArray(0)});
    MoxData compose = Compose({"ben", "carl"}, "Team");
    MoxData msg = 0;
    MoxData in = WqCopyData(WqArrayElement(compose, 0)), name = S("carl");
    // The call answers a new message without carl, which goes on to the address box. The arguments
    // and the composed array are the lambda's own and are freed here.
    EXPECT_EQ(MoxCallByName("OM_REMOVE_TO_RECIPIENT@", &msg, 2, in, name), 0);
    WqFreeData(in);
    WqFreeData(name);
    WqFreeData(compose);
    // No name typed: the removed one chosen goes to Cc.
    hosttest::QueueDialogAnswer({{{"removed", "0"}}, "cc"});
    // Each press of a button takes one answer: "cc" leaves the box open, so "done" must follow to
    // close it. The boxes are cleared last, so any error seen afterwards comes from the address
    // box.
    hosttest::QueueDialogAnswer({{}, "done"});
    hosttest::ClearShownDialogs();
    return Call("OM_ADDRESS_MESSAGE_DLG@", {msg});
  };
  // carl has moved from To to Cc. In the tossed run below there is no removed name to choose, so
  // "cc" has nothing to add: the box shows an error and Cc stays null.
  const std::string kept = readdressed(false);
  EXPECT_NE(kept.find("[[\"ben\"], [\"carl\"]"), std::string::npos) << kept;
  EXPECT_TRUE(ErrorBoxes().empty());
  const std::string tossed = readdressed(true);
  EXPECT_NE(tossed.find("[[\"ben\"], null"), std::string::npos) << tossed;
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Specify at least one recipient"});
}

// The address box lists the session's name tables, built the first time
// it opens; a name chosen there fills the field and goes where asked.
TEST_F(MailModulesTest, TheAddressBoxOffersTheNameTables) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  // A 0 in place of the tables makes the box build them itself when it opens.
  Call("SET_SYSTEM_VAR@", {S("om_name_tables$"), WqMakeIntData(0)});
  MoxData compose = Compose({"ben"}, "Tables");
  hosttest::QueueDialogAnswer({{}, "done"});
  Call("OM_ADDRESS_MESSAGE_DLG@", {WqCopyData(WqArrayElement(compose, 0))});
  const std::string built = Call("SYSTEM_VAR@", {S("om_name_tables$")});
  EXPECT_NE(built.find("\"ben\""), std::string::npos) << built;

  // Tables of the user's and the directory's names: a name in both is
  // listed once ("carl", then "ben", "dora"); choosing "dora" fills the field.
  Call("SET_SYSTEM_VAR@",
       {S("om_name_tables$"), A({Texts({"carl"}), Texts({"ben", "carl", "dora"})})});
  // The merged list is carl, ben, dora, counted from 0, so "2" picks dora. Choosing fills the name
  // field, and the next answer, "cc", takes the name from there.
  hosttest::QueueDialogAnswer({{{"names", "2"}}, "names"});
  hosttest::QueueDialogAnswer({{}, "cc"});
  hosttest::QueueDialogAnswer({{}, "done"});
  const std::string addressed =
      Call("OM_ADDRESS_MESSAGE_DLG@", {WqCopyData(WqArrayElement(compose, 0))});
  // The message was handed over as a copy both times, so the first addressing could not change
  // what the second one started from.
  WqFreeData(compose);
  EXPECT_NE(addressed.find("[[\"ben\"], [\"dora\"]"), std::string::npos) << addressed;
  EXPECT_TRUE(ErrorBoxes().empty());
}

// A designate session without the right to send mail is told so before
// anything goes to the gateway.
TEST_F(MailModulesTest, ADesignateWithoutTheSendRightSendsNothing) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  std::vector<MoxData> caps;
  // Ten rights, all granted except the one at index 7, which is the right to send.
  for (int k = 0; k < 10; ++k) caps.push_back(WqMakeIntData(k == 7 ? 0 : 1));
  Call("SET_SYSTEM_VAR@", {S("om_designate_caps$"), A(caps)});
  // Setting the variables by hand makes anna's session look like a designate's without a second
  // login. The rights are set first, then the name.
  Call("SET_SYSTEM_VAR@", {S("OMDESIGNAME$"), S("assistant")});
  EXPECT_NE(Send(Compose({"ben"}, "As anna")).rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "Not configured to send messages as the Principal");
  // The designate's name is taken away again, so the tray is listed, and TearDown logs out, as
  // anna's own session. The empty tray shows that nothing was sent.
  Call("SET_SYSTEM_VAR@", {S("OMDESIGNAME$"), WqMakeIntData(0)});
  EXPECT_EQ(Call("UAL_MESSAGE_LIST$", {S("Out tray")}), "0 []");
}

// A prohibited conversion converts nothing: no note of a format missed.
TEST_F(MailModulesTest, AMessageThatProhibitsConversionIsNotConverted) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  const std::string attach = stores_.root() + "/budget.ms";
  std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", attach);
  // ben prefers a format this system does not write.
  const std::string path = stores_.store() + "/directory";
  // The whole file is read into memory before the stream below empties it. The text looked for is
  // 18 characters long, the number that replace takes out, and it is asserted to be there since
  // replace would throw on a position past the end.
  std::string directory = ReadFile(path);
  const size_t at = directory.find("Morvex Spreadsheet");
  ASSERT_NE(at, std::string::npos);
  std::ofstream(path, std::ios::trunc) << directory.replace(at, 18, "Lotus 1-2-3");
  // Sends one message with the flags in field 17 and the sheet in field 6, and counts the notes
  // about a format that cannot be written. The send itself has to succeed with either set of
  // flags.
  auto notes = [&](int32_t flags) {
    MoxData compose = Compose({"ben"}, "Notes", {{17, WqMakeIntData(flags)}});
    MoxData msg = WqCopyData(WqArrayElement(compose, 0));
    msg = WqWriteArray(msg, 6, WqWriteArray(WqMakeArray(0), 0, S(attach)));
    hosttest::ClearShownDialogs();
    EXPECT_EQ(Call("OM_SEND_MESSAGE@", {msg, WqCopyData(WqArrayElement(compose, 1)), S("")})
                  .rfind("0 ", 0),
              0u)
        << LastError();
    WqFreeData(compose);
    size_t n = 0;
    for (const auto& d : hosttest::ShownDialogs())
      for (const std::string& t : d.texts)
        if (t.find("cannot be converted") != std::string::npos) ++n;
    return n;
  };
  // 55 leaves conversion allowed, so the format ben prefers is missed once. 55 + 8 + 128 is 191,
  // the value the attribute test gets when conversions are forbidden, and no note appears.
  EXPECT_EQ(notes(55), 1u);
  EXPECT_EQ(notes(55 + 8 + 128), 0u);
}

TEST_F(MailModulesTest, AnAttachmentIsSavedUnderItsBaseNameInTheFolder) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  const std::string folder = stores_.root() + "/saved";
  std::filesystem::create_directory(folder);
  const std::string attach = stores_.root() + "/x";
  std::ofstream(attach) << "cell data";
  MoxData compose = Compose({"anna"}, "With file");
  MoxData msg = WqCopyData(WqArrayElement(compose, 0));
  MoxData files = WqWriteArray(WqMakeArray(0), 0, S(attach));
  msg = WqWriteArray(msg, 6, files);
  ASSERT_EQ(Call("OM_SEND_MESSAGE@", {msg, WqCopyData(WqArrayElement(compose, 1)), S("")}),
            "0 \"00000001\"");
  WqFreeData(compose);
  // The attached file is removed after the send, so what is saved below can come from the store
  // alone.
  std::filesystem::remove(attach);
  // Part 1 is the attachment. Given a folder, the call keeps the file's own name without the
  // folder it was attached from, and answers the new path.
  EXPECT_EQ(
      Call("UAL_GET_OBJECT_FILE$", {S("In tray"), S("00000001"), WqMakeIntData(1), S(folder)}),
      "0 \"" + folder + "/x\"");
  EXPECT_EQ(ReadFile(folder + "/x"), "cell data");
}

// The sheet's mail (SS_MAIL@ hands MAIL_DOC$ the document's mail copy): the
// login, then the send window with the document attached and its name as the
// subject; what is sent reaches the recipient with the attachment.
TEST_F(MailModulesTest, MailingADocumentOpensTheSendWindowWithItAttached) {
  const std::string doc = stores_.root() + "/budget.ms";
  std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", doc);
  hosttest::QueueDialogAnswer(
      {{{"user", "anna"}, {"server", "mailhost"}, {"password", gwtest::kAnnaPassword}}, "ok"});
  hosttest::QueueDialogAnswer({{{"to", "ben"}}, "send"});
  // This clears the boxes already shown, not the answers waiting in the queue, so it may follow
  // the queueing.
  hosttest::ClearShownDialogs();
  ASSERT_EQ(Call("MAIL_DOC$", {S(doc)}), "0 \"00000001\"") << LastError();
  std::vector<hosttest::ShownDialog> boxes;
  for (const auto& d : hosttest::ShownDialogs())
    if (d.kind == "dialog") boxes.push_back(d);
  // Asserted before the boxes are indexed. Exactly two means that the login leads straight to the
  // send window, with no question in between.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].resource, "omlogin");
  EXPECT_EQ(boxes[1].resource, "omsend");
  EXPECT_EQ(boxes[1].title, "Send Message");
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  ASSERT_EQ(Login("ben", gwtest::kBenPassword), "0 1");
  const std::string read = Call("UAL_READ_MESSAGE$", {S("In tray"), S("00000001")});
  // The subject is the document's base name without its folder, and the attachment has the same
  // name.
  EXPECT_NE(read.find("\"anna\", \"budget.ms\""), std::string::npos) << read;
  EXPECT_NE(read.find("[\"budget.ms\"]"), std::string::npos) << read;
}

}  // namespace

TEST_F(MailModulesTest, TheFurtherServicesGoThroughTheUalFunctions) {
  ASSERT_EQ(Login("anna", gwtest::kAnnaPassword), "0 1");
  // A pseudo designate: its password reaches the gateway once, as a hash
  // only in the store, and never comes back.
  auto designate = [&](const char* password) {
    // The record has 15 fields: the name, a 1, two texts, ten flags and the password last, at
    // index 14.
    std::vector<MoxData> rec = {S("assistant"), WqMakeIntData(1), S(""), S("")};
    for (int k = 0; k < 10; ++k) rec.push_back(WqMakeIntData(1));
    rec.push_back(S(password));
    return A(rec);
  };
  // An empty password is refused before a designate is made; the same record with a password is
  // accepted. The later checks look for that password in the listing and in the store's file and
  // must not find it.
  EXPECT_NE(Call("UAL_ADD_DESIGNATE$", {designate("")}).rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "Pseudo Designates must have a password");
  EXPECT_EQ(Call("UAL_ADD_DESIGNATE$", {designate("help1")}), "0 1");
  const std::string designates = Call("UAL_LIST_DESIGNATES$");
  EXPECT_NE(designates.find("\"assistant\""), std::string::npos) << designates;
  EXPECT_EQ(designates.find("help1"), std::string::npos);
  EXPECT_EQ(ReadFile(stores_.store() + "/mail/anna/designates").find("help1"), std::string::npos);

  // Dates typed in the user's format; a deferred message waits, held.
  hosttest::SetPreferenceByName("omDateFmt", "MM/DD/YYYY");
  // The typed date becomes the stored form, year first, with midnight as its time. The same digits
  // with the day in front are refused, because 31 is no month in this format.
  EXPECT_EQ(Call("XGET_DATE$", {S("12/31/2099")}), "0 \"2099-12-31 00:00:00\"");
  EXPECT_NE(Call("XGET_DATE$", {S("31/12/2099")}).rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "Illegal Date Format: 31/12/2099");
  // The format goes back to its default before the deferral date, which is already in the stored
  // form, is used.
  hosttest::SetPreferenceByName("omDateFmt", "");
  // Field 8 holds the deferral date, and the call still answers an id, though the message waits in
  // the Pending tray. The id is cut out from index 3, as the cancel needs it bare.
  const std::string later = Send(Compose({"ben"}, "Later", {{8, S("2099-12-31 00:00:00")}}));
  ASSERT_EQ(later.rfind("0 \"", 0), 0u) << later << LastError();
  EXPECT_NE(Call("UAL_MESSAGE_LIST$", {S("Pending tray")}).find("\"Later\""), std::string::npos);
  EXPECT_EQ(Call("UAL_CANCEL_DEFERRED_MESSAGE$", {S(later.substr(3, 8))}), "0 1");

  // An acknowledgement asked for, not yet given.
  const std::string sent = Send(Compose({"ben"}, "Budget", {{3, WqMakeIntData(1)}}));
  ASSERT_EQ(sent.rfind("0 \"", 0), 0u) << sent << LastError();
  EXPECT_EQ(Call("UAL_GET_ACK_INFO$", {S("Out tray"), S(sent.substr(3, 8))}),
            "0 [[\"ben\", \"to\", 1, 0, \"\"]]");

  // Auto-forward: conditions are required; set, it reads back.
  auto rule = [&](MoxData conditions) {
    // A rule has ten fields with the conditions last, at index 9. The refusal below comes from an
    // empty array there.
    return A({WqMakeIntData(0), S(""), S(""), S(""), WqMakeIntData(1), WqMakeIntData(0),
              WqMakeIntData(1), WqMakeIntData(0), WqMakeIntData(0), conditions});
  };
  EXPECT_NE(Call("UAL_MAKE_SFAA$", {rule(WqMakeArray(0)), A({S("ben")})}).rfind("0 ", 0), 0u);
  EXPECT_EQ(LastError(), "Specify one or more AutoForward Conditions");
  MoxData conditions = 0;
  // The conditions are built by the modules' own function from pairs of a field and a text.
  // "Subject" reads back as "subject" in a row of seven fields, with the text at index 5.
  ASSERT_EQ(MoxCallByName("UAL_MAKE_AA_LIST$", &conditions, 1, A({A({S("Subject"), S("budget")})})),
            0);
  EXPECT_EQ(Call("UAL_MAKE_SFAA$", {rule(conditions), A({S("ben")})}), "0 1");
  const std::string forward = Call("UAL_GET_SFAA_INFO$");
  EXPECT_NE(forward.find("[\"subject\", 0, null, null, null, \"budget\", null]"), std::string::npos)
      << forward;
  EXPECT_NE(forward.find("[\"ben\"]"), std::string::npos) << forward;

  // Boards renamed; the directory refuses a change without its password.
  EXPECT_EQ(Call("UAL_RENAME_BB$", {S("News"), S("Notices")}), "0 1");
  // The list holds the new name alone, so the board was renamed and not copied.
  EXPECT_EQ(Call("UAL_LIST_ALL_BBS$"), "0 [\"Notices\"]");
  EXPECT_NE(Call("UAL_MODIFY_OMDIR$",
                 {A({S("carl"), S("external"), 0, 0, S("guess")}), S("SN=Clark"), S("add")})
                .rfind("0 ", 0),
            0u);
  EXPECT_EQ(LastError(), "Error: No access permission to modify directory");
}

namespace {

// The preferences box keeps its choices in the preferences file for the next
// session; the in tray never grows past the screen.
TEST_F(MailModulesTest, PreferencesChosenAreSavedAndTheInTrayFitsTheScreen) {
  const std::string path = stores_.root() + "/prefs";
  // The file starts with the opposite value for one preference and none for the other, so the box
  // must both change an existing choice and add a new one.
  std::ofstream(path) << "omConfirmMsgDel 0\n";
  // The variable points the preferences at this file for the one call and is removed right after
  // it, so that it does not reach the tests that follow.
  setenv("WQ_PREFS_FILE", path.c_str(), 1);
  hosttest::QueueDialogAnswer({{{"omConfirmMsgDel", "1"}, {"omReplyToAll", "1"}}, "ok"});
  EXPECT_EQ(Call("OM_PREFS_DLG@"), "0 1");
  unsetenv("WQ_PREFS_FILE");
  const std::string saved = ReadFile(path);
  EXPECT_NE(saved.find("omConfirmMsgDel 1\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("omReplyToAll 1\n"), std::string::npos) << saved;

  const std::string screen = Call("DISPLAY_SIZE@");
  // The whole answers are compared, so a size far too large must come back as exactly the
  // screen's, in width and height. A size that fits is answered unchanged.
  EXPECT_EQ(Call("OMINBOX_RESIZE_MOTION$", {WqMakeIntData(99999), WqMakeIntData(99999)}), screen);
  EXPECT_EQ(Call("OMINBOX_RESIZE_MOTION$", {WqMakeIntData(300), WqMakeIntData(200)}),
            "0 [300, 200]");
}

}  // namespace
