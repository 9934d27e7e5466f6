// The mail dialogs over the gateway's further services, answered by the
// scripted answerer as a user would: folders moved (never into themselves)
// and boards renamed, designates added, shown, changed and removed, the
// auto-forward and auto-reply boxes, deferred messages changed and held
// back, the attributes box and the three date boxes, the acknowledgement
// views, list checks and name expansions, recipient preferences and the
// formats a send takes from them.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "mail_store.h"
#include "passwords.h"

namespace {

using Answer = hosttest::DialogAnswer;

using gwtest::A;
using gwtest::kSeen;
using gwtest::ReadFile;
using gwtest::S;

class MailDialogsTest : public gwtest::MailModuleTest {
 protected:
  static std::vector<std::string> StatusLines() { return Shown("status"); }
  // The value the box's "date" field came up with.
  static std::string DateShown(const hosttest::ShownDialog& box) {
    for (size_t k = 0; k < box.controls.size() && k < box.values.size(); ++k)
      if (box.controls[k] == "date") return box.values[k];
    return "(no date field)";
  }
  static std::vector<hosttest::ShownDialog> Boxes() {
    std::vector<hosttest::ShownDialog> out;
    for (const auto& d : hosttest::ShownDialogs())
      if (d.kind == "dialog") out.push_back(d);
    return out;
  }
  // Sends as the user logged in: To, the subject, attribute fields by index
  // ([3] ack requested, [8] deferral date). The id of the sender's copy.
  static std::string Send(const std::string& to, const std::string& subject,
                          const std::vector<std::pair<int32_t, MoxData>>& more = {}) {
    MoxData attrs = 0;
    EXPECT_EQ(MoxCallByName("OM_GET_DEFAULT_MSG_ATTRS$", &attrs, 0), 0);
    attrs = WqWriteArray(attrs, 11, S(subject));
    for (const auto& [field, value] : more) attrs = WqWriteArray(attrs, field, value);
    const std::string r = Call("OM_SEND_MESSAGE@", {WqWriteArray(WqMakeArray(12), 0, A({S(to)})),
                                                    attrs, S("Figures for next year.")});
    EXPECT_EQ(r.rfind("0 \"", 0), 0u) << r;
    return r.size() > 4 ? r.substr(3, r.size() - 4) : "";
  }

  // The subjects of a list of summaries, in its order, or sorted.
  static std::string Subjects(MoxData list, bool sorted = false) {
    std::vector<std::string> subjects;
    for (int32_t k = 0; k < WqArraySize(list); ++k)
      subjects.emplace_back(WqStrFromArray(WqArrayElement(list, k), 2));
    if (sorted) std::sort(subjects.begin(), subjects.end());
    std::string out;
    for (const std::string& t : subjects) out += (out.empty() ? "" : "|") + t;
    return out;
  }
  // A query box answered: its result's subjects, sorted ("null" when it
  // answered none); the in tray's list is the result.
  static std::string Query(const char* function, const std::vector<Answer>& answers) {
    Answers(answers);
    MoxData result = 0;
    EXPECT_EQ(MoxCallByName(function, &result, 0), 0) << function;
    std::string out = "null";
    if (WqIsArray(result)) {
      out = Subjects(result, true);
      EXPECT_EQ(Call("SYSTEM_VAR@", {S("om_message_list$")}),
                "0 " + hosttest::DescribeValue(result))
          << function;
    }
    WqFreeData(result);
    return out;
  }
};

TEST_F(MailDialogsTest, AFolderMovesUnderAnotherNeverIntoItselfAndTheInTrayFollowsIt) {
  LogIn("anna", gwtest::kAnnaPassword);
  for (const char* f : {"Projects", "Projects/2027", "Archive"})
    ASSERT_EQ(Call("UAL_CREATE_FOLDER$", {S(f)}), "0 1") << f;
  Call("SET_SYSTEM_VAR@", {S("om_current_container$"), S("Filing Cabinet/Projects/2027")});

  // Projects goes into Archive: the choices leave out Projects and what is
  // below it; the in tray, showing a folder below it, follows.
  Answers({{{{"choice", "1"}}, "ok"}});
  EXPECT_EQ(Call("OM_MOVE_FOLDER@", {S("Projects")}), "0 \"Archive/Projects\"");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Move Projects to");
  EXPECT_EQ(Boxes()[0].texts,
            (std::vector<std::string>{"Folders:", "Filing Cabinet", "Archive", "OK", "Cancel"}));
  EXPECT_EQ(Call("UAL_LIST_ALL_FOLDERS$"),
            "0 [\"Archive\", \"Archive/Projects\", \"Archive/Projects/2027\"]");
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("om_current_container$")}),
            "0 \"Filing Cabinet/Archive/Projects/2027\"");

  // Without a name, the folder the in tray shows; "Filing Cabinet" is the
  // top level.
  Call("SET_SYSTEM_VAR@", {S("om_current_container$"), S("Filing Cabinet/Archive/Projects")});
  Answers({{{{"choice", "0"}}, "ok"}});
  EXPECT_EQ(Call("OM_MOVE_FOLDER@"), "0 \"Projects\"");
  EXPECT_EQ(Call("UAL_LIST_ALL_FOLDERS$"), "0 [\"Archive\", \"Projects\", \"Projects/2027\"]");

  // A folder of that name there already: the gateway's refusal is shown.
  ASSERT_EQ(Call("UAL_CREATE_FOLDER$", {S("Archive/Projects")}), "0 1");
  hosttest::ClearShownDialogs();
  Answers({{{{"choice", "1"}}, "ok"}, kSeen});
  EXPECT_EQ(Call("OM_MOVE_FOLDER@", {S("Projects")}), "0 null");
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes()[0].rfind("Unhandled Error: ", 0), 0u) << ErrorBoxes()[0];
  // Cancelled: nothing moves.
  Answers({{{}, "cancel"}});
  EXPECT_EQ(Call("OM_MOVE_FOLDER@", {S("Projects")}), "0 null");

  // A board renamed to the name typed: the one named, else one chosen.
  Answers({{{{"value", "Notices"}}, "ok"}});
  EXPECT_EQ(Call("OM_RENAME_BB_DLG@", {S("News")}), "0 1");
  EXPECT_EQ(Call("UAL_LIST_ALL_BBS$"), "0 [\"Notices\"]");
  Answers({{{{"choice", "0"}}, "ok"}, {{{"value", "News"}}, "ok"}});
  EXPECT_EQ(Call("OM_RENAME_BB_DLG@"), "0 1");
  EXPECT_EQ(Call("UAL_LIST_ALL_BBS$"), "0 [\"News\"]");
}

TEST_F(MailDialogsTest, DesignatesAreAddedShownChangedAndRemoved) {
  LogIn("anna", gwtest::kAnnaPassword);
  const std::vector<std::pair<std::string, std::string>> pseudo = {
      {"name", "assistant"}, {"pseudo", "1"}, {"start", "2026-01-01"}, {"intray", "1"}};
  auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
    std::vector<std::pair<std::string, std::string>> v = pseudo;
    v.insert(v.end(), more.begin(), more.end());
    return v;
  };
  Answers({
      {with({{"password", "help1"}, {"repeat", "help2"}}), "add"},
      kSeen,
      {with({{"password", ""}, {"repeat", ""}}), "add"},
      kSeen,
      {with({{"start", "2026-13-45"}, {"password", "help1"}, {"repeat", "help1"}}), "add"},
      kSeen,
      {{{"name", "zed"}, {"pseudo", "0"}, {"start", ""}}, "add"},
      kSeen,
      {with({{"password", "help1"}, {"repeat", "help1"}}), "add"},
      // "Show" fills the fields from the chosen row; "Change" then keeps
      // them and the password, adding a right.
      {{{"designates", "0"}}, "show"},
      {{{"outtray", "1"}}, "change"},
      {{}, "close"},
  });
  EXPECT_EQ(Call("OM_DESIGNATES_DLG@"), "0 1");
  EXPECT_EQ(ErrorBoxes(),
            (std::vector<std::string>{
                "Mismatch - try again", "Pseudo Designates must have a password",
                "Illegal Date Format: 2026-13-45", "Name not found in directory: zed"}));
  const std::string list = Call("UAL_LIST_DESIGNATES$");
  EXPECT_EQ(list,
            "0 [[\"assistant\", 1, \"2026-01-01 00:00:00\", \"\", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, "
            "null]]");
  EXPECT_EQ(ReadFile(stores_.store() + "/mail/anna/designates").find("help1"), std::string::npos);
  // The password kept by the change: the designate logs in with it.
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  Call("SET_SYSTEM_VAR@", {S("OMDESIGNAME$"), S("assistant")});
  LogIn("anna", "help1");
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("OMDESIGNAME$")}), "0 \"assistant\"");
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");

  // Removed by its row, the name field empty.
  LogIn("anna", gwtest::kAnnaPassword);
  Answers({{{{"designates", "0"}}, "delete"}, {{}, "close"}});
  EXPECT_EQ(Call("OM_DESIGNATES_DLG@"), "0 0");
  EXPECT_EQ(Call("UAL_LIST_DESIGNATES$"), "0 []");
}

// In another "omDateFmt" the designates box shows its dates in that form,
// so that Show then Change keeps them untyped; a year that two digits would
// not give back keeps its four, a time that is not midnight shows.
TEST_F(MailDialogsTest, TheDesignatesBoxShowsItsDatesInTheUsersForm) {
  hosttest::SetPreferenceByName("omDateFmt", "DD.MM.YY");
  LogIn("anna", gwtest::kAnnaPassword);
  Answers({
      {{{"name", "ben"}, {"start", "02.01.26"}, {"end", "31.12.2075 18:30"}}, "add"},
      {{{"designates", "0"}}, "show"},
      {{{"outtray", "1"}}, "change"},
      {{{"designates", "0"}}, "show"},
      {{{"start", "2026-01-03"}}, "change"},
      kSeen,
      {{}, "close"},
  });
  EXPECT_EQ(Call("OM_DESIGNATES_DLG@"), "0 1");
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Illegal Date Format: 2026-01-03"});
  EXPECT_EQ(Call("UAL_LIST_DESIGNATES$"),
            "0 [[\"ben\", 0, \"2026-01-02 00:00:00\", \"2075-12-31 18:30:00\", 0, 1, 0, 0, 0, 0, "
            "0, 0, 0, 0, null]]");
}

TEST_F(MailDialogsTest, TheAutomaticActionsAreSetUpInTheirBoxes) {
  LogIn("anna", gwtest::kAnnaPassword);
  Answers({
      {{{"enabled", "1"}, {"names", "ben"}}, "ok"},
      kSeen,
      {{{"ctype", "1"}, {"ctext", "budget"}}, "addcond"},
      {{{"ctype", "0"}, {"ctext", "carl"}, {"creverse", "1"}}, "addcond"},
      {{{"conditions", "1"}}, "delcond"},
      {{{"names", ""}}, "ok"},
      kSeen,
      {{{"names", "ben"}, {"subject", "FYI"}, {"usesubject", "1"}}, "ok"},
  });
  EXPECT_EQ(Call("OM_SFAA_DLG@"), "0 1");
  EXPECT_EQ(ErrorBoxes(), (std::vector<std::string>{"Specify one or more AutoForward Conditions",
                                                    "Specify at least one recipient"}));
  EXPECT_EQ(Call("UAL_GET_SFAA_INFO$"),
            "0 [[0, \"\", \"\", \"FYI\", \"\", \"\", \"\", 1, 0, [[\"subject\", 0, null, null, "
            "null, "
            "\"budget\", null]]], [\"ben\"]]");
  // Opened again, the box shows what was stored; cancelled, nothing changes.
  hosttest::ClearShownDialogs();
  Answers({{{}, "cancel"}});
  EXPECT_EQ(Call("OM_SFAA_DLG@"), "0 0");

  hosttest::ClearShownDialogs();
  Answers({
      {{{"enabled", "1"}, {"text", "Away until Monday."}}, "ok"},
      kSeen,
      {{{"ctype", "0"}, {"ctext", "ben"}}, "addcond"},
      {{{"names", "ben"}}, "ok"},
  });
  EXPECT_EQ(Call("OM_SRAA_DLG@"), "0 1");
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Specify one or more AutoReply Conditions"});
  const std::string reply = Call("UAL_GET_SRAA_INFO$");
  EXPECT_NE(reply.find("[[\"sender\", 0, null, null, null, \"ben\", null]]"), std::string::npos)
      << reply;
  EXPECT_NE(reply.find("\"Away until Monday.\"]"), std::string::npos) << reply;

  // The rule answers ben's next message to anna.
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  LogIn("ben", gwtest::kBenPassword);
  Send("anna", "Lunch");
  EXPECT_NE(Call("UAL_MESSAGE_LIST$", {S("In tray")}).find("\"Re: Lunch\""), std::string::npos);
}

TEST_F(MailDialogsTest, ADeferredMessageIsChangedAndHeldBack) {
  LogIn("anna", gwtest::kAnnaPassword);
  const std::string id = Send("ben", "Later", {{8, S("2099-12-31 00:00:00")}});
  // A bad date shows the box again; the text changes with the date.
  Answers({
      {{{"date", "soon"}}, "ok"},
      kSeen,
      {{{"date", "2098-06-30"}, {"body", "New figures."}}, "ok"},
  });
  EXPECT_EQ(Call("OM_MODIFY_DEFERRED_MSG@", {S(id)}), "0 1");
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"! soon - illegal date format"});
  const std::string held = Call("UAL_READ_MESSAGE$", {S("Pending tray"), S(id)});
  EXPECT_NE(held.find("\"New figures.\""), std::string::npos) << held;
  EXPECT_NE(held.find("\"2098-06-30 00:00:00\", 55]"), std::string::npos) << held;

  // "omVerifyMsgCancel": the user confirms; "no" keeps the date.
  hosttest::SetPreferenceByName("omVerifyMsgCancel", "1");
  Answers({{{}, "no"}, {{}, "yes"}});
  EXPECT_EQ(Call("OM_CANCEL_DEFERRED@", {S(id)}), "0 0");
  EXPECT_EQ(Call("OM_CANCEL_DEFERRED@", {S(id)}), "0 1");
  EXPECT_NE(Call("UAL_READ_MESSAGE$", {S("Pending tray"), S(id)}).find("0, \"\", 55]"),
            std::string::npos);
  hosttest::ClearShownDialogs();
  hosttest::SetPreferenceByName("omVerifyMsgCancel", "0");
  Answers({kSeen});
  EXPECT_EQ(Call("OM_CANCEL_DEFERRED@", {S("99999999")}), "0 0");
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes()[0].rfind("Unhandled Error: ", 0), 0u);
}

TEST_F(MailDialogsTest, TheDateBoxesSetTheirDateInTheStoresForm) {
  hosttest::SetPreferenceByName("omDateFmt", "MM/DD/YYYY");
  const struct {
    const char* function;
    const char* title;
    int field;
  } cases[] = {
      {"OM_DEFER_DATE_DLG@", "Message Deferral Date", 8},
      {"OM_EXPIRE_DATE_DLG@", "Message Expiration Date", 6},
      {"OM_REPLY_DATE_DLG@", "Message Reply-By Date", 7},
  };
  for (const auto& c : cases) {
    hosttest::ClearShownDialogs();
    Answers({{{{"date", "2099-01-02"}}, "ok"}, kSeen, {{{"date", "01/02/2099"}}, "ok"}});
    MoxData attrs = 0;
    ASSERT_EQ(MoxCallByName(c.function, &attrs, 1, WqMakeArray(19)), 0) << c.function;
    EXPECT_EQ(WqStrFromArray(attrs, c.field), std::string("2099-01-02 00:00:00")) << c.function;
    WqFreeData(attrs);
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"! 2099-01-02 - illegal date format"});
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].title, c.title);
    EXPECT_EQ(Boxes()[0].texts[1], "Format: MM/DD/YYYY");
    // Emptied, the date goes; cancelled, the record stays as it came.
    Answers({{{{"date", ""}}, "ok"}, {{}, "cancel"}});
    EXPECT_EQ(Call(c.function, {WqWriteArray(WqMakeArray(19), c.field, S("2099-01-02 00:00:00"))})
                  .find("\"2099-01-02"),
              std::string::npos);
    EXPECT_NE(Call(c.function, {WqWriteArray(WqMakeArray(19), c.field, S("2099-01-02 00:00:00"))})
                  .find("\"2099-01-02 00:00:00\""),
              std::string::npos);
    // A date the record has shows in the user's form and, left as shown,
    // stays as it was.
    hosttest::ClearShownDialogs();
    Answers({{{}, "ok"}});
    EXPECT_NE(Call(c.function, {WqWriteArray(WqMakeArray(19), c.field, S("2099-01-02 18:30:00"))})
                  .find("\"2099-01-02 18:30:00\""),
              std::string::npos);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(DateShown(Boxes()[0]), "01/02/2099 18:30:00") << c.function;
  }
}

// The preferences box's patterns are the one reading of "omDateFmt": the
// session's format, and the deferred message's date shown and read in it
// (a year two digits would not give back keeps its four).
TEST_F(MailDialogsTest, TheSessionsDateFormatIsTheUsersPattern) {
  EXPECT_EQ(Call("OM_SET_DATE_FORMAT$"), "0 \"YYYY-MM-DD\"");
  hosttest::SetPreferenceByName("omDateFmt", "DD.MM.YY");
  EXPECT_EQ(Call("OM_SET_DATE_FORMAT$"), "0 \"DD.MM.YY\"");
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("om_date_format$")}), "0 \"DD.MM.YY\"");

  LogIn("anna", gwtest::kAnnaPassword);
  const std::string id = Send("ben", "Later", {{8, S("2099-12-31 00:00:00")}});
  Answers({{{{"date", "30.06.2098"}}, "ok"}, {{{"body", "New figures."}}, "ok"}});
  EXPECT_EQ(Call("OM_MODIFY_DEFERRED_MSG@", {S(id)}), "0 1");
  EXPECT_EQ(Call("OM_MODIFY_DEFERRED_MSG@", {S(id)}), "0 1");
  const std::string held = Call("UAL_READ_MESSAGE$", {S("Pending tray"), S(id)});
  EXPECT_NE(held.find("\"New figures.\""), std::string::npos) << held;
  EXPECT_NE(held.find("\"2098-06-30 00:00:00\""), std::string::npos) << held;
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(DateShown(Boxes()[0]), "31.12.2099");
  EXPECT_EQ(DateShown(Boxes()[1]), "30.06.2098");
  EXPECT_EQ(Boxes()[1].texts[2], "Format: DD.MM.YY");
}

TEST_F(MailDialogsTest, TheAcknowledgementViewsShowWhatCame) {
  LogIn("anna", gwtest::kAnnaPassword);
  const std::string id = Send("ben", "Budget", {{3, WqMakeIntData(1)}});
  Answers({{{}, "close"}});
  EXPECT_EQ(Call("OM_ACK_INFO_DLG@", {S("Out tray"), S(id)}),
            "0 [[\"ben\", \"to\", \"Yes\", \"No\", \"\"]]");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Message Acknowledgements");
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");

  // ben reads it: the acknowledgement comes back with its date.
  LogIn("ben", gwtest::kBenPassword);
  const std::string inbox = Call("UAL_MESSAGE_LIST$", {S("In tray")});
  ASSERT_EQ(Call("UAL_READ_MESSAGE$", {S("In tray"), S(inbox.substr(5, 8))}).rfind("0 ", 0), 0u)
      << inbox;
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  LogIn("anna", gwtest::kAnnaPassword);
  // The in tray's selection in the container it shows.
  Call("SET_SYSTEM_VAR@", {S("om_current_container$"), S("Out tray")});
  Call("OM_SELECT_MESSAGES@", {A({S(id)})});
  Answers({{{}, "close"}, {{}, "close"}});
  const std::string acks = Call("OM_MESSAGE_ACKS_DLG@");
  EXPECT_EQ(acks.rfind("0 [[\"ben\", \"to\", \"Yes\", \"Yes\", \"20", 0), 0u) << acks;
  const std::string byRecipient = Call("OM_RECIPIENT_ACKS_DLG@", {S("ben")});
  EXPECT_EQ(byRecipient.rfind("0 [[\"Budget\", \"20", 0), 0u) << byRecipient;
  EXPECT_NE(byRecipient.find("\"Yes\", \"Yes\", \"20"), std::string::npos) << byRecipient;
  EXPECT_EQ(Boxes().back().title, "Recipient Acknowledgements");
}

TEST_F(MailDialogsTest, TheAttributesBoxSetsTheWordsTheAcknowledgementAndTheDates) {
  // urgent, private, low and an acknowledgement; the deferral date through
  // its own box, then OK.
  Answers({
      {{{"priority", "0"}, {"sensitivity", "1"}, {"importance", "2"}, {"ack", "1"}}, "deferdate"},
      {{{"date", "2099-01-02"}}, "ok"},
      {{}, "ok"},
  });
  MoxData attrs = 0;
  ASSERT_EQ(MoxCallByName("OM_MSG_ATTRS_DLG@", &attrs, 0), 0);
  ASSERT_TRUE(WqIsArray(attrs));
  EXPECT_EQ(WqStrFromArray(attrs, 0), std::string("urgent"));
  EXPECT_EQ(WqStrFromArray(attrs, 1), std::string("private"));
  EXPECT_EQ(WqStrFromArray(attrs, 2), std::string("low"));
  EXPECT_EQ(WqIntFromArray(attrs, 3), 1);
  EXPECT_EQ(WqStrFromArray(attrs, 8), std::string("2099-01-02 00:00:00"));
  // Shown again, the box starts from the record: OK keeps it; so does
  // Cancel, after a change (a window keeps what it had).
  Answers({{{}, "ok"}});
  const std::string again = Call("OM_SET_MSGATTRS_DLG@", {WqCopyData(attrs)});
  EXPECT_EQ(again.rfind("0 [\"urgent\", \"private\", \"low\", 1, ", 0), 0u) << again;
  EXPECT_NE(again.find("\"2099-01-02 00:00:00\""), std::string::npos) << again;
  Answers({{{{"priority", "1"}}, "cancel"}});
  EXPECT_EQ(Call("OM_MSG_ATTRS_DLG@", {WqCopyData(attrs)}), again);
  WqFreeData(attrs);
  const auto boxes = Boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Message Attributes");
  EXPECT_EQ(boxes[1].title, "Message Deferral Date");
}

TEST_F(MailDialogsTest, ListChecksAndExpansionsAreShownInAView) {
  LogIn("anna", gwtest::kAnnaPassword);
  Answers({kSeen, {{}, "close"}});
  EXPECT_EQ(Call("OM_CHECK_LIST_DLG@", {A({S("ben"), S("zed")})}),
            "0 [[\"zed\", \"Name not found in directory - no alternatives\"]]");
  EXPECT_EQ(ErrorBoxes(),
            std::vector<std::string>{"Warning: Some List members could not be validated"});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Check List");
  // Every name exact: no warning, no view, but "No errors".
  hosttest::ClearShownDialogs();
  Answers({kSeen});
  EXPECT_EQ(Call("OM_CHECK_LIST_DLG@", {A({S("ben"), S("SN=Adler")})}), "0 []");
  ASSERT_EQ(hosttest::ShownDialogs().size(), 1u);
  EXPECT_EQ(hosttest::ShownDialogs()[0].kind, "info");
  EXPECT_EQ(hosttest::ShownDialogs()[0].texts, std::vector<std::string>{"No errors"});
  // A compact name that no entry has is routable, but not in the directory.
  Answers({kSeen, {{}, "close"}});
  EXPECT_EQ(Call("OM_CHECK_LIST_DLG@", {A({S("SN=Clark/ORG=Morvexware")})}),
            "0 [[\"SN=Clark/ORG=Morvexware\", \"Routable name not found in directory\"]]");

  // The store's list expanded to its members.
  Answers({{{}, "close"}});
  EXPECT_EQ(Call("OM_EXPAND_RECIP_DLG@", {S("team")}), "0 [\"anna\", \"ben\"]");
  EXPECT_EQ(Boxes().back().title, "Expand Name");
}

constexpr char kDirectoryPassword[] = "dir2026";

// Recipient preferences come from the directory entry's attributes; the box
// offers the format lists' choices and writes a change with the directory
// password, refused as any change of the directory is.
TEST_F(MailDialogsTest, TheRecipientPreferencesBoxShowsAndChangesTheDirectorysFormats) {
  omgateway::MailStore store;
  std::string reason;
  ASSERT_TRUE(omgateway::MailStore::Open(stores_.store(), &store, &reason));
  ASSERT_TRUE(store.SetDirectoryHash(omgateway::HashPassword(kDirectoryPassword)));
  LogIn("anna", gwtest::kAnnaPassword);
  const std::string ben =
      "0 [\"ben\", \"\", \"\", \"Morvex Spreadsheet\", \"\", \"\", \"\", "
      "\"mail_convert_documents$\", \"\", 0, null, null, null, null]";
  EXPECT_EQ(Call("OM_RECIPIENT_PREFS_FROM_DIR$", {S("BEN")}), ben);

  // A word processor format from its list, the sheet's own from the list
  // this system fills; a format nothing here writes has no macro.
  Call("SET_SYSTEM_VAR@", {S("om_wp_doc_flavors$"), A({S("Word Document")})});
  Answers({{{{"wp", "1"}, {"ss", "1"}}, "ok"}, {{{"password", kDirectoryPassword}}, "ok"}});
  const std::string changed =
      "0 [\"benedikt\", \"Word Document\", \"\", \"Morvex Spreadsheet\", \"\", \"\", "
      "\"\", \"mail_convert_documents$\", \"\", 0, null, null, null, null]";
  EXPECT_EQ(Call("OM_RECIPIENT_PREFS_DLG@", {S("benedikt")}), changed);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].title, "Recipient Preferences");
  EXPECT_EQ(Boxes()[0].texts,
            (std::vector<std::string>{"benedikt", "Morvexware WP preference", "None",
                                      "Word Document", "Morvexware GR preference", "None",
                                      "Morvexware SS preference", "None", "Morvex Spreadsheet",
                                      "Morvexware DD preference", "None", "OK", "Cancel"}));
  EXPECT_EQ(Boxes()[1].title, "OpenMail Directory Password");
  const std::string directory = ReadFile(stores_.store() + "/directory");
  EXPECT_NE(directory.find("\tMORVEX_WP_PREF=Word Document\tMORVEX_SS_PREF=Morvex Spreadsheet\n"),
            std::string::npos)
      << directory;
  EXPECT_EQ(directory.find(kDirectoryPassword), std::string::npos);

  // Shown again, the box starts from the directory: OK without a change asks
  // for no password. The name typed when none is given.
  hosttest::ClearShownDialogs();
  Answers({{{{"value", "Benedikt"}}, "ok"}, {{}, "ok"}});
  EXPECT_EQ(Call("OM_RECIPIENT_PREFS_DLG@"), changed);
  EXPECT_EQ(Boxes().size(), 2u);

  // A store user's entry is not changed this way: the refusal is shown, the
  // box comes again, and Cancel gives the record as it was.
  hosttest::ClearShownDialogs();
  Answers(
      {{{{"ss", "0"}}, "ok"}, {{{"password", kDirectoryPassword}}, "ok"}, kSeen, {{}, "cancel"}});
  EXPECT_EQ(Call("OM_RECIPIENT_PREFS_DLG@", {S("ben")}), ben);
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"Error: directory modify returned: Error: No "
                                                   "access permission to modify directory"});
  EXPECT_EQ(Call("OM_RECIPIENT_PREFS_FROM_DIR$", {S("ben")}), ben);

  hosttest::ClearShownDialogs();
  Answers({kSeen});
  EXPECT_EQ(Call("OM_RECIPIENT_PREFS_DLG@", {S("zed")}), "0 null");
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"No match found in directory"});
}

// A directory change made with the directory password alone keeps the
// entry's type, compact name and attributes; the name is matched whole and
// without regard to case, so "Ben" finds no other entry than ben's.
TEST_F(MailDialogsTest, APasswordEntryChangeKeepsTheEntryAsItWas) {
  omgateway::MailStore store;
  std::string reason;
  ASSERT_TRUE(omgateway::MailStore::Open(stores_.store(), &store, &reason));
  ASSERT_TRUE(store.SetDirectoryHash(omgateway::HashPassword(kDirectoryPassword)));
  const std::string path = stores_.store() + "/directory";
  std::string directory = ReadFile(path);
  const size_t at = directory.find("CTRY=AT\n");
  ASSERT_NE(at, std::string::npos) << directory;
  directory.insert(at + 7, "\tMORVEX_WP_PREF=Word Document");
  std::ofstream(path, std::ios::trunc) << directory;
  LogIn("anna", gwtest::kAnnaPassword);

  const auto modify = [](const std::string& name, const std::string& password) {
    MoxData entry = 0;
    EXPECT_EQ(MoxCallByName("OM_GET_PASSWD_ENTRY$", &entry, 1, S(name)), 0);
    return Call("OM_MODIFY_PASSWD_ENTRY$", {entry, S(password)});
  };
  EXPECT_EQ(modify("BENEDIKT", kDirectoryPassword), "0 1");
  EXPECT_EQ(ReadFile(path), directory);
  EXPECT_NE(directory.find("benedikt\texternal\tSN=Bauer/GN=Benedikt/ORG=Elsewhere/CTRY=AT\t"
                           "MORVEX_WP_PREF=Word Document\n"),
            std::string::npos);

  const char* text = "";
  EXPECT_NE(modify("benedikt", "wrong").rfind("0 ", 0), 0u);
  MoxLastError(&text, nullptr);
  EXPECT_STREQ(text,
               "Error: directory modify returned: Error: No access permission to modify directory");
  EXPECT_NE(modify("bene", kDirectoryPassword).rfind("0 ", 0), 0u);
  MoxLastError(&text, nullptr);
  EXPECT_STREQ(text, "No match found in directory");
  EXPECT_EQ(ReadFile(path), directory);
}

// At send each recipient's preference (a list's members', the message's own
// for a recipient without one) is the format its kind of attachment is
// converted to; one this system does not write is noted once, and a file of
// no kind takes no preference.
TEST_F(MailDialogsTest, ASendConvertsAttachmentsToTheRecipientsFormats) {
  const std::string sheet = stores_.root() + "/budget.ms", text = stores_.root() + "/notes.txt";
  std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", sheet);
  std::ofstream(text) << "plain";
  LogIn("anna", gwtest::kAnnaPassword);
  auto send = [&](MoxData to, const std::string& ssPref) {
    hosttest::ClearShownDialogs();
    MoxData msg = WqWriteArray(WqMakeArray(12), 0, to);
    msg = WqWriteArray(msg, 6, A({S(sheet), S(text)}));
    if (!ssPref.empty()) msg = WqWriteArray(msg, 10, S(ssPref));
    MoxData attrs = 0;
    EXPECT_EQ(MoxCallByName("OM_GET_DEFAULT_MSG_ATTRS$", &attrs, 0), 0);
    attrs = WqWriteArray(attrs, 11, S("Budget"));
    const std::string r = Call("OM_SEND_MESSAGE@", {msg, attrs, S("Figures.")});
    EXPECT_EQ(r.rfind("0 \"", 0), 0u) << r;
    std::vector<std::string> notes;
    for (const std::string& line : StatusLines())
      if (line.find(" is attached as it is") != std::string::npos) notes.push_back(line);
    return notes;
  };
  auto note = [](const char* format) {
    return std::string("budget.ms is attached as it is: it cannot be converted to ") + format;
  };
  // ben prefers the sheet's own format: nothing to note.
  EXPECT_EQ(send(A({S("ben")}), ""), std::vector<std::string>{});
  const std::string path = stores_.store() + "/directory";
  std::string directory = ReadFile(path);
  const size_t at = directory.find("Morvex Spreadsheet");
  ASSERT_NE(at, std::string::npos);
  std::ofstream(path, std::ios::trunc) << directory.replace(at, 18, "Lotus 1-2-3");
  EXPECT_EQ(send(A({S("team"), S("ben")}), ""), std::vector<std::string>{note("Lotus 1-2-3")});
  EXPECT_EQ(send(A({S("team")}), "Word Document"),
            (std::vector<std::string>{note("Word Document"), note("Lotus 1-2-3")}));
}

// The query boxes over ben's In tray: anna's "Budget" (asking for an
// acknowledgement, read) and "Lunch", ben's own "Reminder"; every body
// "Figures for next year.". Each box's values reach the server's search,
// and the in tray lists what it answers.
TEST_F(MailDialogsTest, TheQueryBoxesSearchTheInTrayByTheirValues) {
  LogIn("anna", gwtest::kAnnaPassword);
  Send("ben", "Budget", {{3, WqMakeIntData(1)}});
  Send("ben", "Lunch");
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  LogIn("ben", gwtest::kBenPassword);
  Send("ben", "Reminder");
  const std::string inbox = Call("UAL_MESSAGE_LIST$", {S("In tray")});
  ASSERT_EQ(Call("UAL_READ_MESSAGE$", {S("In tray"), S(inbox.substr(5, 8))}).rfind("0 ", 0), 0u);
  hosttest::SetPreferenceByName("omDateFmt", "MM/DD/YYYY");
  hosttest::ClearShownDialogs();

  const struct {
    const char* function;
    std::vector<std::pair<std::string, std::string>> values;
    const char* subjects;
  } cases[] = {
      {"OM_SENDER_QUERY_DLG@", {{"sender", " ANN "}}, "Budget|Lunch"},
      {"OM_STATUS_QUERY_DLG@", {{"status", "0"}}, "Budget"},
      {"OM_STATUS_QUERY_DLG@", {{"status", "1"}}, "Lunch|Reminder"},
      {"OM_STATUS_QUERY_DLG@", {{"status", "2"}}, "Budget"},
      {"OM_STATUS_QUERY_DLG@", {{"status", "3"}}, "Budget"},
      {"OM_KEYWORD_QUERY_DLG@", {{"keyword", "figures"}, {"where", "0"}}, "Budget|Lunch|Reminder"},
      {"OM_KEYWORD_QUERY_DLG@", {{"keyword", "figures"}, {"where", "1"}}, ""},
      {"OM_KEYWORD_QUERY_DLG@", {{"keyword", "MIND"}, {"where", "1"}}, "Reminder"},
      {"OM_KEYWORD_QUERY_DLG@", {{"keyword", "lunch"}, {"where", "2"}}, ""},
      {"OM_DATE_QUERY_DLG@", {{"from", "01/01/2000"}, {"to", ""}}, "Budget|Lunch|Reminder"},
      {"OM_DATE_QUERY_DLG@", {{"from", ""}, {"to", "12/31/2000"}}, ""},
      {"OM_DATE_QUERY_DLG@", {{"from", "01/01/2099"}, {"to", "12/31/2099"}}, ""},
      {"OM_DATE_QUERY_DLG@", {{"from", ""}, {"to", ""}}, "Budget|Lunch|Reminder"},
      // The combined box uses what its check boxes turn on.
      {"OM_COMBINED_QUERY_DLG@",
       {{"use_sender", "1"},
        {"sender", "anna"},
        {"use_status", "1"},
        {"status", "1"},
        {"use_keyword", "0"},
        {"use_date", "0"}},
       "Lunch"},
      {"OM_COMBINED_QUERY_DLG@",
       {{"use_sender", "0"},
        {"use_status", "0"},
        {"use_keyword", "1"},
        {"keyword", "e"},
        {"where", "1"},
        {"use_date", "1"},
        {"from", "01/01/2000"},
        {"to", "12/31/2099"}},
       "Budget|Reminder"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Query(c.function, {{c.values, "ok"}}), c.subjects) << c.function;
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), std::size(cases));
  EXPECT_EQ(boxes[0].title, "Sender Query");
  EXPECT_EQ(boxes[1].title, "Status Query");
  EXPECT_EQ(boxes[5].title, "Keyword Query");
  EXPECT_EQ(boxes[9].title, "Date Query");
  EXPECT_EQ(boxes[13].title, "Combined Query");
  EXPECT_NE(std::find(boxes[9].texts.begin(), boxes[9].texts.end(),
                      "Dates as MM/DD/YYYY; an empty one is open-ended"),
            boxes[9].texts.end());
}

// A bad entry shows the box again with the refusal; Cancel answers null and
// leaves the in tray as it was; the last values are kept for the next box.
// The query stays in force as the in tray's list is read again, until
// Display All Messages, another container shown or the session's end.
TEST_F(MailDialogsTest, AQueryIsCheckedKeptAndStaysInForceUntilDropped) {
  LogIn("anna", gwtest::kAnnaPassword);
  Send("ben", "Budget");
  Send("ben", "Lunch");
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  LogIn("ben", gwtest::kBenPassword);
  hosttest::SetPreferenceByName("omDateFmt", "MM/DD/YYYY");

  EXPECT_EQ(Query("OM_DATE_QUERY_DLG@", {{{{"from", "13/45/2026"}}, "ok"},
                                         kSeen,
                                         {{{"from", "01/01/2000"}, {"to", "2000-02-01"}}, "ok"},
                                         kSeen,
                                         {{{"to", ""}}, "cancel"}}),
            "null");
  EXPECT_EQ(Query("OM_SENDER_QUERY_DLG@", {{{{"sender", "  "}}, "ok"}, kSeen, {{}, "cancel"}}),
            "null");
  EXPECT_EQ(
      Query("OM_COMBINED_QUERY_DLG@",
            {{{{"use_sender", "0"}, {"use_status", "0"}, {"use_keyword", "0"}, {"use_date", "0"}},
              "ok"},
             kSeen,
             {{}, "cancel"}}),
      "null");
  EXPECT_EQ(ErrorBoxes(), (std::vector<std::string>{
                              "Illegal Date Format: 13/45/2026", "Illegal Date Format: 2000-02-01",
                              "Specify a sender", "Specify one or more query conditions"}));
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("om_inbox_query$")}), "0 null");

  // The keyword typed once is there the next time the box is shown.
  EXPECT_EQ(Query("OM_KEYWORD_QUERY_DLG@", {{{{"keyword", "lunch"}}, "ok"}}), "Lunch");
  EXPECT_EQ(Query("OM_KEYWORD_QUERY_DLG@", {{{}, "ok"}}), "Lunch");
  // A new message read with the list again: only a match joins it.
  Send("ben", "Lunch on Friday");
  Send("ben", "Budget again");
  MoxData list = 0;
  ASSERT_EQ(MoxCallByName("OM_UPDATE_FOLDER_CONTENTS$", &list, 0), 0);
  EXPECT_EQ(Subjects(list).find("Budget"), std::string::npos) << Subjects(list);
  EXPECT_NE(Subjects(list).find("Lunch on Friday"), std::string::npos) << Subjects(list);
  WqFreeData(list);
  // Display All Messages drops it; so does another container shown.
  EXPECT_NE(Call("OM_DISPLAY_ALL_MESSAGES@").find("\"Budget again\""), std::string::npos);
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("om_inbox_query$")}), "0 null");
  EXPECT_EQ(Query("OM_KEYWORD_QUERY_DLG@", {{{}, "ok"}}), "Lunch|Lunch on Friday");
  Call("SET_SYSTEM_VAR@", {S("om_current_container$"), S("Out tray")});
  EXPECT_NE(Call("OM_UPDATE_FOLDER_CONTENTS$").find("\"Budget again\""), std::string::npos);
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("om_inbox_query$")}), "0 null");

  // The criteria as a record or as typed; one the queries do not know is
  // refused.
  Call("SET_SYSTEM_VAR@", {S("om_current_container$"), S("In tray")});
  MoxData found = 0;
  ASSERT_EQ(MoxCallByName("OM_COMBINED_QUERY@", &found, 1, S("Sender=anna; subject=LUNCH")), 0);
  EXPECT_EQ(Subjects(found), "Lunch");
  WqFreeData(found);
  EXPECT_EQ(Call("OM_COMBINED_QUERY@", {S("date=2000-01-01,2000-12-31")}), "0 []");
  EXPECT_EQ(Call("OM_COMBINED_QUERY@", {S("colour=red")}),
            "4135 [\"Unknown query criterion: colour\", \"colour\"]");
  EXPECT_EQ(Call("OM_COMBINED_QUERY@", {S("sender=anna;lunch")})
                .rfind("4135 [\"Unknown query criterion: lunch\"", 0),
            0u);

  // The query in force and the boxes' values go with the session.
  EXPECT_EQ(Query("OM_KEYWORD_QUERY_DLG@", {{{}, "ok"}}), "Lunch|Lunch on Friday");
  ASSERT_EQ(Call("OM_LOGOUT@"), "0 1");
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("om_inbox_query$")}), "0 null");
  EXPECT_EQ(Call("SYSTEM_VAR@", {S("om_query_values$")}), "0 null");
}

}  // namespace
