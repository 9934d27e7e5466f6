// The gateway stand-in's answers over a copy of the committed store: logins
// and their refusals, delivery between the two users with lists and blind
// copies, the directory's name checks, names that would leave the store,
// and a store that holds salted hashes only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gateway.h"
#include "mail_store_fixture.h"

namespace {

using mailwire::Value;
using omgateway::Op;
using omgateway::Status;

// Shorthand for a text item, the form in which names, passwords and message text go into a request
// here.
Value T(const std::string& s) { return Value::Text(s); }
// Builds a list item with one text item per name, in the order given. It fills the blind copy
// argument of Send.
Value Names(std::initializer_list<const char*> names) {
  Value a = Value::Array();
  for (const char* n : names) a.items.push_back(T(n));
  return a;
}

// Each test gets its own copy of the store and a gateway over it, so mail, folders and passwords
// changed in one test don't reach the next. Login has to come before Ask wherever an operation
// needs a session, because Ask sends whatever key_ holds at that moment.
class GatewayTest : public ::testing::Test {
 protected:
  // A request with the session's key.
  Value Ask(Op op, std::vector<Value> args = {}) {
    // A request is one flat array: the operation number, the session key, then the operation's own
    // arguments from index 2 on. Before a successful login the key is the empty text.
    std::vector<Value> items = {Value::Int(static_cast<int32_t>(op)), T(key_)};
    items.insert(items.end(), args.begin(), args.end());
    return gateway_.Handle(Value::Array(std::move(items)));
  }
  Value Login(const std::string& user, const std::string& password,
              const std::string& server = "mailhost") {
    // The login request is built by hand because it carries an empty text where Ask would put the
    // key. User, password and server follow in that order.
    Value r =
        gateway_.Handle(Value::Array({Value::Int(1), T(""), T(user), T(password), T(server)}));
    // Only a reply with status 0 has the key at the start of its result. A refused login leaves
    // key_ as it was, so a session opened earlier in the test stays the current one.
    if (r.At(0).AsInt() == 0) key_ = r.At(1).At(0).AsText();
    return r;
  }
  Value Send(std::vector<Value> to, const std::string& subject, Value attachments = Value::Array(),
             Value bc = Value::Array(), const std::string& priority = "normal") {
    // The arguments go by position: recipients, a second name list left empty here, blind copies,
    // subject, priority, three further texts, attachments and a number. The message text is the
    // one that kReadMessage later gives back at index 12.
    return Ask(Op::kSend, {Value::Array(std::move(to)), Value::Array(), std::move(bc), T(subject),
                           T(priority), T("company"), T("normal"), T("Figures attached."),
                           std::move(attachments), Value::Int(0)});
  }
  // Item 0 of a reply is the status, with 0 for success. Item 1 is the result on success and the
  // message text on a refusal.
  static int32_t StatusOf(const Value& reply) { return reply.At(0).AsInt(); }

  gwtest::MailStoreCopy stores_;
  // stores_ must stay declared above this member, since members are built in order of declaration
  // and root() is read here. The fixed clock lets a test compare a message's time as an exact
  // string.
  omgateway::Gateway gateway_{stores_.root(), [] { return std::string("2026-12-28 15:00:00"); }};
  std::string key_;
};

TEST_F(GatewayTest, LoginChecksServerUserAndPassword) {
  const struct {
    const char* user;
    const char* password;
    const char* server;
    Status status;
    // The whole text is compared, including the user or server name that some refusals repeat as
    // it was sent.
    const char* text;
  } cases[] = {
      {"anna", "wrong", "mailhost", Status::kWrongPassword,
       "Incorrect OpenMail password - try again"},
      {"anna", "", "mailhost", Status::kPasswordRequired,
       "This account requires an OpenMail password"},
      {"anna", "anna20261", "mailhost", Status::kPasswordTooLong,
       "OpenMail passwords may not exceed 8 characters in length"},
      {"carl", "x", "mailhost", Status::kUnknownUser, "No such OpenMail user: carl"},
      {"anna", gwtest::kAnnaPassword, "../mailhost", Status::kNoServer,
       "No such OpenMail server: ../mailhost"},
      {"anna", gwtest::kAnnaPassword, "otherhost", Status::kNoServer,
       "No such OpenMail server: otherhost"},
  };
  // The rows with a bad server use anna's right password, so the server name alone explains the
  // refusal. "anna20261" has 9 characters and gets the length message, not the one for a wrong
  // password.
  for (const auto& c : cases) {
    const Value r = Login(c.user, c.password, c.server);
    EXPECT_EQ(StatusOf(r), static_cast<int32_t>(c.status)) << c.user << " " << c.password;
    EXPECT_EQ(r.At(1).AsText(), c.text);
  }
  // All logins so far were refused, so key_ is still empty and the request belongs to no session.
  EXPECT_EQ(StatusOf(Ask(Op::kNewCount)), static_cast<int32_t>(Status::kNoSession));
  // The user name is matched without regard to case: "ANNA" logs in, and the reply gives the name
  // back as "anna".
  const Value ok = Login("ANNA", gwtest::kAnnaPassword);
  ASSERT_EQ(StatusOf(ok), 0) << ok.At(1).AsText();
  EXPECT_EQ(ok.At(1).At(1).AsText(), "Anna Adler");
  EXPECT_EQ(ok.At(1).At(3).AsText(), "anna");
  EXPECT_EQ(key_.size(), 32u);
  // Another key is no session.
  const std::string key = key_;
  key_ = "0";
  EXPECT_EQ(StatusOf(Ask(Op::kNewCount)), static_cast<int32_t>(Status::kNoSession));
  key_ = key;
  // The request with the wrong key did not end the real session, which still answers.
  EXPECT_EQ(Ask(Op::kNewCount).At(1).AsInt(), 0);
  // key_ keeps its value after the logout, so the next request shows that the gateway itself has
  // dropped the key.
  EXPECT_EQ(StatusOf(Ask(Op::kLogout)), 0);
  EXPECT_EQ(StatusOf(Ask(Op::kNewCount)), static_cast<int32_t>(Status::kNoSession));
}

TEST_F(GatewayTest, ASendReachesTheRecipientsInTray) {
  ASSERT_EQ(StatusOf(Login("anna", gwtest::kAnnaPassword)), 0);
  // An attachment is a pair of name and data. This name climbs two directories, to show what is
  // kept of it.
  Value attachments = Value::Array({Value::Array({T("../../x"), T("cell data")})});
  const Value sent = Send({T("ben")}, "Budget", attachments);
  ASSERT_EQ(StatusOf(sent), 0) << sent.At(1).AsText();
  const Value out = Ask(Op::kMessageList, {T("Out tray")});
  ASSERT_EQ(out.At(1).items.size(), 1u);
  EXPECT_EQ(out.At(1).At(0).At(7).AsInt(), 1);  // the sender's copy is read

  // This login replaces key_, so from here on every Ask acts for ben.
  ASSERT_EQ(StatusOf(Login("ben", gwtest::kBenPassword)), 0);
  EXPECT_EQ(Ask(Op::kNewCount).At(1).AsInt(), 1);
  const Value in = Ask(Op::kMessageList, {T("In tray")});
  ASSERT_EQ(in.At(1).items.size(), 1u);
  const Value& summary = in.At(1).At(0);
  EXPECT_EQ(summary.At(1).AsText(), "anna");
  EXPECT_EQ(summary.At(2).AsText(), "Budget");
  EXPECT_EQ(summary.At(3).AsText(), "2026-12-28 15:00:00");
  EXPECT_EQ(summary.At(8).AsInt(), 1);
  // Item 0 of a summary identifies the message within its container. Reading, fetching attachments
  // and deleting all take the container and this value. Reading also marks the message as read,
  // which takes the new count from 1 to 0.
  const Value read = Ask(Op::kReadMessage, {T("In tray"), summary.At(0)});
  ASSERT_EQ(StatusOf(read), 0);
  EXPECT_EQ(read.At(1).At(12).AsText(), "Figures attached.");
  EXPECT_EQ(read.At(1).At(13).At(0).AsText(), "x");  // the base name only
  EXPECT_EQ(Ask(Op::kNewCount).At(1).AsInt(), 0);
  const Value att = Ask(Op::kGetAttachments, {T("In tray"), summary.At(0)});
  EXPECT_EQ(att.At(1).At(0).At(1).AsText(), "cell data");
  EXPECT_FALSE(std::filesystem::exists(stores_.root() + "/x"));

  // Delete goes to the waste basket, emptying it removes it.
  EXPECT_EQ(StatusOf(Ask(Op::kDelete, {T("In tray"), summary.At(0)})), 0);
  EXPECT_EQ(Ask(Op::kMessageList, {T("WASTE BASKET")}).At(1).items.size(), 1u);
  // The result is the number of messages removed, here the one just deleted.
  EXPECT_EQ(Ask(Op::kEmptyTrash).At(1).AsInt(), 1);
  EXPECT_TRUE(Ask(Op::kMessageList, {T("In tray")}).At(1).items.empty());
}

TEST_F(GatewayTest, RecipientsAreResolvedBeforeAnythingIsDelivered) {
  ASSERT_EQ(StatusOf(Login("anna", gwtest::kAnnaPassword)), 0);
  const struct {
    std::vector<Value> to;
    const char* priority;
    Status status;
    const char* text;
  } refusals[] = {
      {{}, "normal", Status::kNoRecipients, "No recipients specified!"},
      {{T("ben"), T("zed")},
       "normal",
       Status::kRecipientNotFound,
       "Name not found in directory: zed"},
      {{T("ben"), T("benedikt")}, "normal", Status::kNotRoutable, "Address not routable: benedikt"},
      {{T("ben")}, "high", Status::kBadAttribute, "Invalid message priority"},
  };
  // Three of the rows name ben, who is a valid recipient, next to something that gets the whole
  // message refused. His tray is counted further down, so a delivery made before the refusal would
  // show there.
  for (const auto& c : refusals) {
    const Value r = Send(c.to, "Refused", Value::Array(), Value::Array(), c.priority);
    EXPECT_EQ(StatusOf(r), static_cast<int32_t>(c.status)) << c.text;
    EXPECT_EQ(r.At(1).AsText(), c.text);
  }
  // The list reaches both users once each; the blind copy knows only its own name.
  ASSERT_EQ(StatusOf(Send({T("team"), T("ben")}, "Team")), 0);
  ASSERT_EQ(StatusOf(Send({T("anna")}, "Blind", Value::Array(), Names({"ben"}))), 0);
  // Anna has "Team" through the list and "Blind" as its direct recipient.
  EXPECT_EQ(Ask(Op::kMessageList, {T("In tray")}).At(1).items.size(), 2u);
  ASSERT_EQ(StatusOf(Login("ben", gwtest::kBenPassword)), 0);
  const Value in = Ask(Op::kMessageList, {T("In tray")});
  // Exactly two: "Team" once, although ben is named both by the list and directly, and "Blind". A
  // "Refused" message that had reached him would raise the count.
  ASSERT_EQ(in.At(1).items.size(), 2u);
  // Both messages carry the same time from the fixed clock. Index 1 is the one sent second.
  const Value blind = Ask(Op::kReadMessage, {T("In tray"), in.At(1).At(1).At(0)});
  EXPECT_EQ(blind.At(1).At(2).AsText(), "Blind");
  EXPECT_EQ(blind.At(1).At(11).At(0).AsText(), "ben");
}

TEST_F(GatewayTest, NameChecksAnswerAsTheDirectoryHasIt) {
  ASSERT_EQ(StatusOf(Login("anna", gwtest::kAnnaPassword)), 0);
  const struct {
    const char* name;
    omgateway::NameCheck answer;
    // How many directory entries the answer lists. A name that is not routable still lists its one
    // match, while names not found or badly formed list none.
    size_t alternatives;
  } cases[] = {
      {"Ben", omgateway::NameCheck::kExact, 1},
      {"be", omgateway::NameCheck::kNotUnique, 2},
      {"zed", omgateway::NameCheck::kNotFound, 0},
      {"a,b", omgateway::NameCheck::kInvalidFormat, 0},
      {"benedikt", omgateway::NameCheck::kNotRoutable, 1},
      // Compact names: matched by their attributes, whatever their case.
      {"sn=brandt/ORG=Morvexware", omgateway::NameCheck::kExact, 1},
      {"ORG=Morvexware", omgateway::NameCheck::kNotUnique, 2},
      {"SN=Bauer", omgateway::NameCheck::kNotRoutable, 1},
      {"SN=Clark/ORG=Morvexware", omgateway::NameCheck::kRoutableNotFound, 0},
      {"SN=Clark/XX=1", omgateway::NameCheck::kInvalidFormat, 0},
      {"SN=/GN=Ben", omgateway::NameCheck::kInvalidFormat, 0},
      {"SN=Brandt//GN=Ben", omgateway::NameCheck::kInvalidFormat, 0},
  };
  for (const auto& c : cases) {
    // "Ben" is exact although it also begins "benedikt", whereas "be" fits both and is not unique.
    // Among the compact names, an unknown attribute, an empty value and an empty part between
    // slashes are format errors.
    const Value r = Ask(Op::kCheckName, {T(c.name)});
    EXPECT_EQ(r.At(1).At(0).AsInt(), static_cast<int32_t>(c.answer)) << c.name;
    EXPECT_EQ(r.At(1).At(1).items.size(), c.alternatives) << c.name;
  }
  // The search finds ben by "Brandt", so it looks at more than the short user name.
  const Value found = Ask(Op::kSearchDirectory, {T("Brandt")});
  ASSERT_EQ(found.At(1).items.size(), 1u);
  EXPECT_EQ(found.At(1).At(0).At(0).AsText(), "ben");
}

// A search within limits gives what it found before a limit ended it, and
// which one did.
TEST_F(GatewayTest, ADirectorySearchStopsAtItsDataOrTimeLimit) {
  ASSERT_EQ(StatusOf(Login("anna", gwtest::kAnnaPassword)), 0);
  int64_t now = 0;
  // The lambda holds now by reference, which lets the loop below set the clock back.
  gateway_.SetMillisClock([&now] { return now += 400; });  // each look at the clock 0.4 s on
  const struct {
    // A limit of 0 means no limit, for the data as for the seconds.
    int32_t data, seconds;
    size_t found;
    const char* stop;
  } cases[] = {
      {0, 0, 4, ""},      // anna, ben, benedikt and the list team
      {10, 10, 4, ""},    // limits that are not reached
      {2, 0, 2, "data"},  // more matches than the limit
      {4, 0, 4, ""},      // exactly the limit: nothing cut
      {0, 1, 2, "time"},  // 0.8 s of the second gone by the third entry
  };
  for (const auto& c : cases) {
    // Gives every case the same readings, 400, 800, 1200 and so on, however often the case before
    // looked at the clock.
    now = 0;
    const Value r =
        Ask(Op::kSearchDirectoryLimited, {T(""), Value::Int(c.data), Value::Int(c.seconds)});
    ASSERT_EQ(StatusOf(r), 0) << c.data << " " << c.seconds;
    EXPECT_EQ(r.At(1).At(0).items.size(), c.found) << c.data << " " << c.seconds;
    EXPECT_EQ(r.At(1).At(1).AsText(), c.stop) << c.data << " " << c.seconds;
  }
  // Reaching a limit exactly is not reported as a stop, so "data" here also tells that more than
  // one entry matches "morvex".
  const Value some = Ask(Op::kSearchDirectoryLimited, {T("morvex"), Value::Int(1), Value::Int(0)});
  ASSERT_EQ(some.At(1).At(0).items.size(), 1u);
  EXPECT_EQ(some.At(1).At(0).At(0).At(0).AsText(), "anna");
  EXPECT_EQ(some.At(1).At(1).AsText(), "data");
}

TEST_F(GatewayTest, NamesThatWouldLeaveTheStoreAreRefused) {
  ASSERT_EQ(StatusOf(Login("anna", gwtest::kAnnaPassword)), 0);
  // Besides paths that climb with "..", the list has a child of a tray and the empty name. All get
  // the same answer as a container that does not exist.
  for (const char* container : {"Filing Cabinet/../../ben/In tray", "Filing Cabinet/..", "../users",
                                "Bulletin Board/../mail", "In tray/x", ""}) {
    EXPECT_EQ(StatusOf(Ask(Op::kMessageList, {T(container)})),
              static_cast<int32_t>(Status::kNoContainer))
        << container;
  }
  // For these three only a refusal is required, not a particular status.
  EXPECT_NE(StatusOf(Ask(Op::kCreateFolder, {T("a/../../b")})), 0);
  EXPECT_NE(StatusOf(Ask(Op::kPutConfig, {T("../x"), T("text")})), 0);
  EXPECT_NE(StatusOf(Ask(Op::kReadMessage, {T("In tray"), T("../../users")})), 0);
  ASSERT_EQ(StatusOf(Ask(Op::kCreateFolder, {T("Plans")})), 0);
  EXPECT_EQ(Ask(Op::kCreateFolder, {T("Plans")}).At(1).AsText(), "Folder already exists: Plans");
  const Value list = Ask(Op::kContainers);
  std::vector<std::string> names;
  for (const Value& c : list.At(1).items) names.push_back(c.At(0).AsText());
  // The comparison covers order and content, so a folder left behind by the refused "a/../../b"
  // would fail it. "Plans" is listed once, right after its parent.
  EXPECT_EQ(names,
            (std::vector<std::string>{"In tray", "Out tray", "Pending tray", "WASTE BASKET",
                                      "Message Log", "Filing Cabinet", "Filing Cabinet/Plans",
                                      "Bulletin Board", "Bulletin Board/News"}));
}

TEST_F(GatewayTest, TheStoreKeepsSaltedHashesOnly) {
  ASSERT_EQ(StatusOf(Login("anna", gwtest::kAnnaPassword)), 0);
  // The new password has 8 characters, the longest allowed. The change and the message after it
  // make the gateway write to the store before the files are searched.
  ASSERT_EQ(StatusOf(Ask(Op::kChangePassword, {T(gwtest::kAnnaPassword), T("newpass1")})), 0);
  ASSERT_EQ(StatusOf(Send({T("ben")}, "Budget")), 0);
  for (const auto& e : std::filesystem::recursive_directory_iterator(stores_.root())) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    // Every regular file is searched for the old password, the new one and ben's, so a plain copy
    // in a message or a settings file would be found as well as one in "users".
    for (const char* secret : {gwtest::kAnnaPassword, gwtest::kBenPassword, "newpass1"})
      EXPECT_EQ(text.str().find(secret), std::string::npos) << e.path();
    // What the gateway wrote is the user's alone (the committed files keep their modes).
    if (e.path().string().find("/mail/") != std::string::npos || e.path().filename() == "users") {
      EXPECT_EQ(
          std::filesystem::status(e.path()).permissions() & std::filesystem::perms::others_read,
          std::filesystem::perms::none)
          << e.path();
    }
  }
  // The change holds for later logins: the old password is refused and the new one accepted.
  EXPECT_NE(StatusOf(Login("anna", gwtest::kAnnaPassword)), 0);
  EXPECT_EQ(StatusOf(Login("anna", "newpass1")), 0);
}

}  // namespace
