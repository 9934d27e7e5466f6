// The gateway's further services over a copy of the committed store, with a
// clock the tests move: deferred, expiring and acknowledged messages,
// designates and their logins, auto-forward and auto-reply rules, events
// across sessions, bulletin boards and folders moved, and the directory
// changed only with its password.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gateway.h"
#include "mail_store_fixture.h"
#include "passwords.h"

namespace {

using mailwire::Value;
using omgateway::Op;
using omgateway::Status;

// Requests go straight to omgateway::Gateway::Handle as arrays of operation, session key and
// arguments, and the replies are checked as [status, value], with no process or socket between. A
// Session owns one gateway and remembers the key its login returned, so a login has to come before
// its other requests. The sessions of a test have in common the store directory and the clock text
// now_, so what one user does reaches another through the store. Tests that depend on time assign
// now_ and then make a request, since it is the request that shows the effect. Each test works on
// its own copy of the store.
Value T(const std::string& s) { return Value::Text(s); }
Value I(int32_t n) { return Value::Int(n); }
Value Names(std::initializer_list<const char*> names) {
  Value a = Value::Array();
  for (const char* n : names) a.items.push_back(T(n));
  return a;
}

// The plain text is what a request carries. The store is given its hash, and the tests check that
// this text does not turn up in the directory file.
constexpr char kDirectoryPassword[] = "dir2026";

// One user's session: its own gateway over the shared store, as each client
// has its own process.
class Session {
 public:
  // The gateway gets a function that reads the string through the pointer at each call, so
  // assigning the clock later moves the time for sessions already open. The string must outlive
  // the session.
  Session(const std::string& root, const std::string* now)
      : gateway_(root, [now] { return *now; }) {}

  // Puts the operation at index 0 and the key at index 1, so the caller's arguments start at index
  // 2. Before a successful login the key is empty. The whole reply comes back: status at 0, value
  // at 1.
  Value Ask(Op op, std::vector<Value> args = {}) {
    std::vector<Value> items = {I(static_cast<int32_t>(op)), T(key_)};
    items.insert(items.end(), args.begin(), args.end());
    return gateway_.Handle(Value::Array(std::move(items)));
  }
  // Built by hand rather than through Ask, because the key slot must be empty for a login even if
  // this session already holds a key.
  Value Login(const std::string& user, const std::string& password) {
    return Keep(gateway_.Handle(Value::Array({I(1), T(""), T(user), T(password), T("mailhost")})));
  }
  // The first name is the principal whose mail is opened, the second the one who logs in. The
  // password belongs to the second.
  Value DesignateLogin(const std::string& user, const std::string& designate,
                       const std::string& password) {
    return Keep(gateway_.Handle(
        Value::Array({I(36), T(""), T(user), T(designate), T(password), T("mailhost")})));
  }
  // [SEND ...] with the dates after the ack flag.
  Value Send(Value to, const std::string& subject, int ack = 0, const std::string& defer = "",
             const std::string& expires = "", const std::string& replyBy = "") {
    // Passes thirteen arguments and leaves out the property word altogether, which the gateway
    // then reads as its default flags. The body is built from the subject, as in "Body of Lunch",
    // and the search test relies on that wording.
    return Ask(Op::kSend, {std::move(to), Value::Array(), Value::Array(), T(subject), T("normal"),
                           T("company"), T("normal"), T("Body of " + subject), Value::Array(),
                           I(ack), T(defer), T(expires), T(replyBy)});
  }
  // [SEND ...] to and cc with the message's property bits.
  Value SendWith(Value to, Value cc, const std::string& subject, int32_t flags) {
    // The same layout as Send with the property word as a fourteenth argument. The ack flag is 0
    // and the three dates are empty, so they hold the places before it.
    return Ask(Op::kSend, {std::move(to), std::move(cc), Value::Array(), T(subject), T("normal"),
                           T("company"), T("normal"), T("Body of " + subject), Value::Array(), I(0),
                           T(""), T(""), T(""), I(flags)});
  }
  // The subjects of a container, in id order.
  std::vector<std::string> Subjects(const std::string& container) {
    std::vector<std::string> out;
    // Listing is a request like any other: deferred mail that is due is delivered and expired mail
    // moved before the answer comes. The reply is kept in a local so that it outlives the loop
    // over its items.
    const Value list = Ask(Op::kMessageList, {T(container)});
    for (const Value& m : list.At(1).items) out.push_back(m.At(2).AsText());
    return out;
  }
  std::string FirstId(const std::string& container) {
    // Value, first message, its id. The container must hold at least one message when this is
    // called.
    return Ask(Op::kMessageList, {T(container)}).At(1).At(0).At(0).AsText();
  }
  // Events as "code:data" texts.
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    // Asking takes the events away, so a second call gives just what has happened since. Tests
    // also call this and drop the result, to clear events that earlier steps caused.
    const Value events = Ask(Op::kEvents);
    for (const Value& e : events.At(1).items)
      out.push_back(std::to_string(e.At(0).AsInt()) + ":" + e.At(1).AsText());
    return out;
  }

 private:
  // The key is the first item of a successful login's value. A refused login leaves the earlier
  // key in place.
  Value Keep(Value r) {
    if (r.At(0).AsInt() == 0) key_ = r.At(1).At(0).AsText();
    return r;
  }
  omgateway::Gateway gateway_;
  std::string key_;
};

int32_t StatusOf(const Value& r) { return r.At(0).AsInt(); }
// The value read as text: the reason when a request is refused, or the new message's id after a
// send that succeeds.
std::string TextOf(const Value& r) { return r.At(1).AsText(); }

class GatewayServicesTest : public ::testing::Test {
 protected:
  // The fatal checks keep a test's body from running when either login fails, so later failures
  // are not just the result of a missing key.
  void SetUp() override {
    ASSERT_EQ(StatusOf(anna_.Login("anna", gwtest::kAnnaPassword)), 0);
    ASSERT_EQ(StatusOf(ben_.Login("ben", gwtest::kBenPassword)), 0);
  }
  // The path is relative to the store's own directory and may contain blanks, as in "mail/ben/In
  // tray". A file that cannot be opened reads as an empty text.
  std::string ReadStoreFile(const std::string& rel) {
    std::ifstream in(stores_.store() + "/" + rel, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A designate's record: name, pseudo, dates, ten rights, password.
  static Value Designate(const std::string& name, int pseudo, const std::string& password,
                         std::vector<int> caps = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                         const std::string& end = "") {
    // Name, pseudo flag and two dates fill slots 0 to 3, so the ten rights lie in 4 to 13 and the
    // password in 14. The caps list must have exactly ten entries for the password to land there.
    Value rec = Value::Array({T(name), I(pseudo), T(""), T(end)});
    for (int c : caps) rec.items.push_back(I(c));
    rec.items.push_back(T(password));
    return rec;
  }
  // An auto-action record: DISABLED, eight fields, then the conditions.
  static Value Rule(int disabled, const std::string& subject, int useSubject, Value conditions,
                    Value field8 = Value()) {
    // The slots the tests read back: 0 disabled, 3 subject, 7 whether that subject is used, 9 the
    // conditions. With reverse at 1 and text at 5 inside a condition, At(9).At(0).At(5) is the
    // text of the first one.
    return Value::Array({I(disabled), T(""), T(""), T(subject), I(1), I(0), I(1), I(useSubject),
                         std::move(field8), std::move(conditions)});
  }
  static Value Condition(const std::string& type, const std::string& text, int reverse = 0) {
    return Value::Array({T(type), I(reverse), Value(), Value(), Value(), T(text), Value()});
  }

  // The order of these members matters: both sessions are built from the store's path and the
  // address of now_, so those two are declared first and destroyed last.
  gwtest::MailStoreCopy stores_;
  std::string now_ = "2026-12-28 15:00:00";
  Session anna_{stores_.root(), &now_};
  Session ben_{stores_.root(), &now_};
};

TEST_F(GatewayServicesTest, DeferredMessagesWaitForTheirDate) {
  // February 30 has the right form but is no day of the calendar, so more than the pattern is
  // checked. The refusal quotes the date as it was given.
  const Value bad = anna_.Send(Names({"ben"}), "Late", 0, "2026-02-30 09:00:00");
  EXPECT_EQ(StatusOf(bad), static_cast<int32_t>(Status::kBadDate));
  EXPECT_EQ(TextOf(bad), "Illegal Date Format: 2026-02-30 09:00:00");
  // The clock stands at December 28, 15:00, so this date is 18 hours ahead. Until then the message
  // lies in the sender's Pending tray and the recipient sees nothing.
  const Value deferred = anna_.Send(Names({"ben"}), "Budget", 0, "2026-12-29 09:00:00");
  ASSERT_EQ(StatusOf(deferred), 0) << TextOf(deferred);
  const std::string id = TextOf(deferred);
  EXPECT_EQ(anna_.Subjects("Pending tray"), std::vector<std::string>{"Budget"});
  EXPECT_TRUE(ben_.Subjects("In tray").empty());
  // Moved, then cancelled: it stays held and never goes.
  const Value kept = anna_.Send(Names({"ben"}), "Held back", 0, "2026-12-29 09:00:00");
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kModifyDeferred, {T(TextOf(kept)), T("2026-12-30 09:00:00")})),
            0);
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kCancelDeferred, {T(TextOf(kept))})), 0);
  // A second cancel finds no deferred message, although "Held back" still lies in the Pending
  // tray: once cancelled, it no longer counts as one.
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kCancelDeferred, {T(TextOf(kept))})),
            static_cast<int32_t>(Status::kNoMessage));
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kModifyDeferred, {T(id), T("tomorrow")})),
            static_cast<int32_t>(Status::kBadDate));
  // Past both December 29 and the December 30 to which "Held back" was moved, so only the cancel
  // can be what keeps that one back.
  now_ = "2026-12-31 10:00:00";
  // Ben's listing is the first request after the clock moved. It delivers anna's message without
  // her session doing anything.
  EXPECT_EQ(ben_.Subjects("In tray"), std::vector<std::string>{"Budget"});
  EXPECT_EQ(anna_.Subjects("Pending tray"), std::vector<std::string>{"Held back"});
  EXPECT_EQ(anna_.Subjects("Out tray"), std::vector<std::string>{"Budget"});
  const std::vector<std::string> events = anna_.Events();
  ASSERT_EQ(events.size(), 1u);
  // On delivery the sender's copy moves from the Pending tray to the Out tray. Anna is told with
  // code 2 and the id found there, ben with code 1 and the id in his own tray.
  EXPECT_EQ(events[0], "2:" + anna_.FirstId("Out tray"));
  EXPECT_EQ(ben_.Events(), std::vector<std::string>{"1:" + ben_.FirstId("In tray")});
  EXPECT_TRUE(ben_.Events().empty()) << "taken once";
}

TEST_F(GatewayServicesTest, ExpiredMessagesLeaveTheInTrayForTheWasteBasket) {
  ASSERT_EQ(StatusOf(anna_.Send(Names({"ben"}), "Offer", 0, "", "2026-12-30 00:00:00",
                                "2026-12-29 12:00:00")),
            0);
  const Value read = ben_.Ask(Op::kReadMessage, {T("In tray"), T(ben_.FirstId("In tray"))});
  // In a message that has been read, slot 16 holds the expiry date and slot 17 the reply-by date,
  // both as they were sent.
  EXPECT_EQ(read.At(1).At(16).AsText(), "2026-12-30 00:00:00");
  EXPECT_EQ(read.At(1).At(17).AsText(), "2026-12-29 12:00:00");
  // Drops the arrival event, so that the last check sees only what the expiry causes.
  ben_.Events();
  // One second past the expiry date. The listing on the next line is the request that moves the
  // message.
  now_ = "2026-12-30 00:00:01";
  EXPECT_TRUE(ben_.Subjects("In tray").empty());
  EXPECT_EQ(ben_.Subjects("WASTE BASKET"), std::vector<std::string>{"Offer"});
  // The expiry event carries 1 as its data, where the arrival event carries a message id.
  EXPECT_EQ(ben_.Events(), std::vector<std::string>{"6:1"});
}

TEST_F(GatewayServicesTest, AcknowledgementsReachTheSendersCopyOnce) {
  const Value sent = anna_.Send(Names({"ben", "team"}), "Budget", 1);
  ASSERT_EQ(StatusOf(sent), 0) << TextOf(sent);
  const std::string id = TextOf(sent);
  // Prints each recipient as name, kind, two flags side by side and a date. "ben to 10 " ends in a
  // blank because the date is still empty; after ben has read the message the second flag is 1 and
  // the date follows.
  auto acks = [&] {
    std::vector<std::string> out;
    const Value info = anna_.Ask(Op::kAckInfo, {T("Out tray"), T(id)});
    for (const Value& a : info.At(1).items)
      out.push_back(a.At(0).AsText() + " " + a.At(1).AsText() + " " +
                    std::to_string(a.At(2).AsInt()) + std::to_string(a.At(3).AsInt()) + " " +
                    a.At(4).AsText());
    return out;
  };
  EXPECT_EQ(acks(), (std::vector<std::string>{"ben to 10 ", "team to 10 "}));
  anna_.Events();
  now_ = "2026-12-28 16:30:00";
  const std::string inbox = ben_.FirstId("In tray");
  // The read reply shows the sender's ack request in slot 18. This first read, at 16:30, is also
  // what acknowledges the message.
  EXPECT_EQ(ben_.Ask(Op::kReadMessage, {T("In tray"), T(inbox)}).At(1).At(18).AsInt(), 1);
  now_ = "2026-12-28 17:00:00";
  // The second read, half an hour later, must change nothing: the date stays 16:30 and anna gets
  // one event, not two. Its data is the id of her own copy followed by the reader's name.
  ben_.Ask(Op::kReadMessage, {T("In tray"), T(inbox)});
  EXPECT_EQ(acks(), (std::vector<std::string>{"ben to 11 2026-12-28 16:30:00", "team to 10 "}));
  EXPECT_EQ(anna_.Events(), std::vector<std::string>{"3:" + id + " ben"});
}

TEST_F(GatewayServicesTest, DesignatesAreKeptWithHashesAndWorkWithinTheirRights) {
  // Each record breaks one rule: no name, a pseudo designate without a password, nine characters
  // where eight are allowed, and a name that is not pseudo and so must be in the directory. None
  // of them is kept, as the list below holds two entries.
  const struct {
    Value record;
    Status status;
    const char* text;
  } refused[] = {
      {Designate("", 1, "x"), Status::kBadRequest, "Specify a Designate name"},
      {Designate("assistant", 1, ""), Status::kPasswordRequired,
       "Pseudo Designates must have a password"},
      {Designate("assistant", 1, "123456789"), Status::kPasswordTooLong,
       "OpenMail passwords may not exceed 8 characters in length"},
      {Designate("carl", 0, ""), Status::kRecipientNotFound, "Name not found in directory: carl"},
  };
  for (const auto& c : refused) {
    const Value r = anna_.Ask(Op::kAddDesignate, {c.record});
    EXPECT_EQ(StatusOf(r), static_cast<int32_t>(c.status)) << c.text;
    EXPECT_EQ(TextOf(r), c.text);
  }
  // The assistant may read the in tray but not send.
  ASSERT_EQ(StatusOf(anna_.Ask(Op::kAddDesignate, {Designate("assistant", 1, "help1",
                                                             {1, 1, 1, 1, 1, 1, 1, 0, 0, 0})})),
            0);
  ASSERT_EQ(StatusOf(anna_.Ask(Op::kAddDesignate, {Designate("ben", 0, "")})), 0);
  // Designate names are compared without regard to case, so "BEN" is the "ben" just added.
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kAddDesignate, {Designate("BEN", 0, "")})),
            static_cast<int32_t>(Status::kExists));
  const Value list = anna_.Ask(Op::kListDesignates);
  ASSERT_EQ(list.At(1).items.size(), 2u);
  EXPECT_EQ(list.At(1).At(0).At(0).AsText(), "assistant");
  // Slot 11 is 4 + 7, the eighth right and the first of the three zeros given to the assistant.
  EXPECT_EQ(list.At(1).At(0).At(11).AsInt(), 0);
  EXPECT_TRUE(list.At(1).At(0).At(14).IsNull()) << "no password comes back";
  const std::string file = ReadStoreFile("mail/anna/designates");
  EXPECT_EQ(file.find("help1"), std::string::npos);
  // Hashes in the yescrypt form of crypt begin with "$y$", so this shows that a hash was stored in
  // place of the password.
  EXPECT_NE(file.find("$y$"), std::string::npos);

  Session desk(stores_.root(), &now_);
  // The two refusals differ: a known designate with a wrong password gets kWrongPassword, while a
  // name that is no designate of anna's gets kNoAccess whatever the password.
  EXPECT_EQ(StatusOf(desk.DesignateLogin("anna", "assistant", "wrong")),
            static_cast<int32_t>(Status::kWrongPassword));
  EXPECT_EQ(StatusOf(desk.DesignateLogin("anna", "carl", "x")),
            static_cast<int32_t>(Status::kNoAccess));
  const Value in = desk.DesignateLogin("anna", "assistant", "help1");
  ASSERT_EQ(StatusOf(in), 0) << TextOf(in);
  // The login reply names the principal in slot 3 and the designate in slot 4.
  EXPECT_EQ(in.At(1).At(3).AsText(), "anna");
  EXPECT_EQ(in.At(1).At(4).AsText(), "assistant");
  EXPECT_EQ(StatusOf(desk.Ask(Op::kMessageList, {T("In tray")})), 0);
  // The same session has just listed the In tray, so the key is good and it is the missing right
  // that stops the send. Deleting a designate is refused for this login too.
  const Value asAnna = desk.Send(Names({"ben"}), "As anna");
  EXPECT_EQ(StatusOf(asAnna), static_cast<int32_t>(Status::kNoAccess));
  EXPECT_EQ(TextOf(asAnna), "Not configured to send messages as the Principal");
  EXPECT_EQ(StatusOf(desk.Ask(Op::kDeleteDesignate, {T("ben")})),
            static_cast<int32_t>(Status::kNoAccess));
  // Ben works in anna's mail with his own password; a modify keeps the
  // assistant's password when none is given; a lapsed designate is refused.
  Session bens(stores_.root(), &now_);
  EXPECT_EQ(StatusOf(bens.DesignateLogin("anna", "ben", gwtest::kBenPassword)), 0);
  // An empty password is refused when a pseudo designate is added, but here it means that the
  // stored one is kept. The new end date is an hour ahead of the clock, so the login after it
  // still works.
  ASSERT_EQ(StatusOf(anna_.Ask(Op::kModifyDesignate,
                               {Designate("assistant", 1, "", {1, 1, 1, 1, 1, 1, 1, 1, 0, 0},
                                          "2026-12-28 16:00:00")})),
            0);
  EXPECT_EQ(StatusOf(Session(stores_.root(), &now_).DesignateLogin("anna", "assistant", "help1")),
            0);
  // One second past the end date: the same name and password are now refused, with kNoAccess
  // rather than kWrongPassword.
  now_ = "2026-12-28 16:00:01";
  EXPECT_EQ(StatusOf(Session(stores_.root(), &now_).DesignateLogin("anna", "assistant", "help1")),
            static_cast<int32_t>(Status::kNoAccess));
  // After the delete, ben's password is still right for his own mail but no longer opens anna's.
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kDeleteDesignate, {T("ben")})), 0);
  EXPECT_EQ(
      StatusOf(Session(stores_.root(), &now_).DesignateLogin("anna", "ben", gwtest::kBenPassword)),
      static_cast<int32_t>(Status::kNoAccess));
}

TEST_F(GatewayServicesTest, AutoForwardAndAutoReplyAnswerOnceWithoutLoops) {
  // Asking for a rule that was never set is not an error: a record comes back with its disabled
  // flag at 1.
  const Value none = ben_.Ask(Op::kGetAutoAction, {T("forward")});
  EXPECT_EQ(none.At(1).At(0).At(0).AsInt(), 1) << "never set: disabled";
  // The extra value depends on the kind: a list of recipients for "forward", the text of the
  // answer for "reply". Rows with no conditions carry a usable extra and rows with a bad extra
  // carry a condition, so each refusal has one cause.
  const struct {
    const char* kind;
    Value rule;
    Value extra;
    const char* text;
  } refused[] = {
      {"forward", Rule(0, "", 0, Value::Array()), Names({"anna"}),
       "Specify one or more AutoForward Conditions"},
      {"reply", Rule(0, "", 0, Value::Array()), T("x"), "Specify one or more AutoReply Conditions"},
      {"forward", Rule(0, "", 0, Value::Array({Condition("any", "")})), Names({"carl"}),
       "Name not found in directory: carl"},
      {"forward", Rule(0, "", 0, Value::Array({Condition("any", "")})), Value::Array(),
       "Specify at least one recipient"},
      {"later", Rule(0, "", 0, Value::Array({Condition("any", "")})), Value::Array(),
       "No such automatic action: later"},
  };
  for (const auto& c : refused)
    EXPECT_EQ(TextOf(ben_.Ask(Op::kPutAutoAction, {T(c.kind), c.rule, c.extra})), c.text);
  // Ben forwards what is about the budget to anna; anna answers everything
  // from ben while away.
  ASSERT_EQ(
      StatusOf(ben_.Ask(Op::kPutAutoAction, {T("forward"),
                                             Rule(0, "", 0,
                                                  Value::Array({Condition("subject", "budget"),
                                                                Condition("sender", "ben", 1)})),
                                             Names({"anna"})})),
      0);
  ASSERT_EQ(StatusOf(anna_.Ask(
                Op::kPutAutoAction,
                {T("reply"), Rule(0, "Away", 1, Value::Array({Condition("sender", "ben")})),
                 T("Back on Monday.")})),
            0);
  // The value is the rule followed by its extra, so At(1).At(0) is the record and At(1).At(1) the
  // reply text.
  const Value got = anna_.Ask(Op::kGetAutoAction, {T("reply")});
  EXPECT_EQ(got.At(1).At(0).At(3).AsText(), "Away");
  EXPECT_EQ(got.At(1).At(0).At(9).At(0).At(5).AsText(), "ben");
  EXPECT_EQ(got.At(1).At(1).AsText(), "Back on Monday.");

  // Ben's rule looks for "budget" and matches "Budget", so the case of letters does not count. The
  // message stays in his In tray and a copy titled "Forw: Budget" goes to anna.
  ASSERT_EQ(StatusOf(anna_.Send(Names({"ben"}), "Budget")), 0);
  EXPECT_EQ(ben_.Subjects("In tray"), std::vector<std::string>{"Budget"});
  // Anna's forward from ben is automatic: anna's rule does not answer it.
  EXPECT_EQ(anna_.Subjects("In tray"), std::vector<std::string>{"Forw: Budget"});
  // Still one message: had anna's reply rule answered the forwarded copy, an "Away" would lie here
  // as well.
  EXPECT_EQ(ben_.Ask(Op::kMessageList, {T("In tray")}).At(1).items.size(), 1u);
  // Written by ben himself, so anna's rule answers. The answer bears the rule's own subject,
  // "Away", because the rule's use-subject flag is 1.
  ASSERT_EQ(StatusOf(ben_.Send(Names({"anna"}), "Lunch")), 0);
  EXPECT_EQ(ben_.Subjects("In tray"), (std::vector<std::string>{"Budget", "Away"}));
  const std::vector<std::string> events = anna_.Events();
  // "Forw: Budget" was anna's first message, 00000001, so "Lunch" is 00000002. Other events may
  // stand beside this one, so it is searched for rather than compared by place.
  EXPECT_NE(std::find(events.begin(), events.end(), "5:00000002"), events.end()) << "Lunch";
  // Switched off, the reply rule stays but answers nothing.
  ASSERT_EQ(StatusOf(anna_.Ask(Op::kToggleAutoAction, {T("reply"), I(0)})), 0);
  ASSERT_EQ(StatusOf(ben_.Send(Names({"anna"}), "Dinner")), 0);
  EXPECT_EQ(ben_.Subjects("In tray").size(), 2u);
  // The two flags run in opposite senses: the toggle takes 0 to switch off, and the record then
  // shows 1 for disabled.
  EXPECT_EQ(anna_.Ask(Op::kGetAutoAction, {T("reply")}).At(1).At(0).At(0).AsInt(), 1);
}

TEST_F(GatewayServicesTest, MessagePropertiesAreKeptAndHonoured) {
  using omgateway::kDefaultMessageFlags;
  // Ben forwards and answers everything.
  ASSERT_EQ(StatusOf(ben_.Ask(Op::kPutAutoAction,
                              {T("forward"), Rule(0, "", 0, Value::Array({Condition("any", "")})),
                               Names({"anna"})})),
            0);
  ASSERT_EQ(StatusOf(ben_.Ask(Op::kPutAutoAction,
                              {T("reply"), Rule(0, "Away", 1, Value::Array({Condition("any", "")})),
                               T("Back on Monday.")})),
            0);
  // Each word is the default with a single bit cleared, so a difference in behaviour comes from
  // that bit alone.
  const int32_t noForward = kDefaultMessageFlags & ~omgateway::kAutoForwardAllowed;
  const int32_t noReply = kDefaultMessageFlags & ~omgateway::kAutoReplyAllowed;
  ASSERT_EQ(StatusOf(anna_.SendWith(Names({"ben"}), Value::Array(), "Private", noForward)), 0);
  EXPECT_EQ(anna_.Subjects("In tray"), std::vector<std::string>{"Away"})
      << "replied, not forwarded";
  // The other way round: this one is forwarded and not answered, so anna's tray grows by "Forw:
  // Quiet" and not by a second "Away".
  ASSERT_EQ(StatusOf(anna_.SendWith(Names({"ben"}), Value::Array(), "Quiet", noReply)), 0);
  EXPECT_EQ(anna_.Subjects("In tray"), (std::vector<std::string>{"Away", "Forw: Quiet"}));
  // The word is kept with the message and read back; the default is not written.
  const Value read = ben_.Ask(Op::kReadMessage, {T("In tray"), T("00000001")});
  EXPECT_EQ(read.At(1).At(20).AsInt(), noForward);
  // The file keeps the word as a decimal number on a line of its own; 53 is the default without
  // the auto-forward bit. The line breaks in the searched text keep longer numbers from matching.
  EXPECT_NE(ReadStoreFile("mail/ben/In tray/00000001.msg").find("\nProperties: 53\n"),
            std::string::npos);
  // Both rules go off so that "Plain" sets nothing in motion. It is ben's third message after
  // "Private" and "Quiet", hence 00000003 below.
  ASSERT_EQ(StatusOf(ben_.Ask(Op::kToggleAutoAction, {T("forward"), I(0)})), 0);
  ASSERT_EQ(StatusOf(ben_.Ask(Op::kToggleAutoAction, {T("reply"), I(0)})), 0);
  ASSERT_EQ(StatusOf(anna_.Send(Names({"ben"}), "Plain")), 0);
  EXPECT_EQ(ReadStoreFile("mail/ben/In tray/00000003.msg").find("Properties"), std::string::npos);
  // Though the file has no Properties line, the read gives the default word, so a missing line and
  // the default mean the same.
  EXPECT_EQ(ben_.Ask(Op::kReadMessage, {T("In tray"), T("00000003")}).At(1).At(20).AsInt(),
            kDefaultMessageFlags);

  // Undisclosed, each copy names its own recipient alone.
  const int32_t undisclosed = kDefaultMessageFlags & ~omgateway::kDiscloseRecipients;
  ASSERT_EQ(StatusOf(ben_.SendWith(Names({"anna"}), Names({"ben"}), "Secret", undisclosed)), 0);
  const Value annaList = anna_.Ask(Op::kMessageList, {T("In tray")});
  // Anna's tray already holds "Away" and "Forw: Quiet", so the new message is taken as the last in
  // the list. Its id is passed on as the value it came in.
  const Value secret = anna_.Ask(
      Op::kReadMessage, {T("In tray"), annaList.At(1).At(annaList.At(1).items.size() - 1).At(0)});
  EXPECT_EQ(secret.At(1).At(2).AsText(), "Secret");
  // Slot 9 is the list of direct recipients and slot 10 the copy list.
  EXPECT_EQ(secret.At(1).At(9).items.size(), 1u);
  EXPECT_EQ(secret.At(1).At(9).At(0).AsText(), "anna");
  EXPECT_TRUE(secret.At(1).At(10).items.empty()) << "ben's copy line is hidden from anna";

  // A list whose expansion is disallowed has no mailbox: refused, nothing kept.
  const size_t outBefore = anna_.Subjects("Out tray").size();
  const Value refused = anna_.SendWith(Names({"team"}), Value::Array(), "Team",
                                       kDefaultMessageFlags & ~omgateway::kListExpansionAllowed);
  EXPECT_EQ(StatusOf(refused), static_cast<int32_t>(Status::kNotRoutable));
  EXPECT_EQ(TextOf(refused), "Distribution List expansion not allowed: team");
  EXPECT_EQ(anna_.Subjects("Out tray").size(), outBefore);
  EXPECT_EQ(StatusOf(anna_.SendWith(Names({"team"}), Value::Array(), "Team", kDefaultMessageFlags)),
            0);
}

TEST_F(GatewayServicesTest, BoardsAndFoldersMove) {
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kRenameBoard, {T("News"), T("Notices")})), 0);
  // The board is now called "Notices", so the old name is no longer found. The next request fails
  // for its target, which would lead out of the boards' directory. Both messages name the board
  // that was to be renamed.
  EXPECT_EQ(TextOf(anna_.Ask(Op::kRenameBoard, {T("News"), T("X")})),
            "Error renaming Bulletin Board: News");
  EXPECT_EQ(TextOf(anna_.Ask(Op::kRenameBoard, {T("Notices"), T("../x")})),
            "Error renaming Bulletin Board: Notices");
  // An empty name would stand for the whole area of boards and is refused with a message of its
  // own.
  EXPECT_EQ(TextOf(anna_.Ask(Op::kDeleteBoard, {T("")})),
            "Deletion of the Bulletin Board area is not allowed");
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kDeleteBoard, {T("Notices")})), 0);
  EXPECT_FALSE(std::filesystem::exists(stores_.store() + "/boards/Notices"));

  // Parents come before children: "B" must exist before "B/C" is made.
  for (const char* f : {"A", "B", "B/C"})
    ASSERT_EQ(StatusOf(anna_.Ask(Op::kCreateFolder, {T(f)})), 0) << f;
  // The second argument is the folder to move into, and the contents go along: B with its C
  // becomes A/B and A/B/C.
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kMoveFolder, {T("B"), T("A")})), 0);
  EXPECT_NE(StatusOf(anna_.Ask(Op::kMoveFolder, {T("A"), T("A/B")})), 0) << "not into itself";
  EXPECT_NE(StatusOf(anna_.Ask(Op::kMoveFolder, {T("A"), T("../../..")})), 0);
  // An empty target is the top of the cabinet, so A/B/C becomes C.
  EXPECT_EQ(StatusOf(anna_.Ask(Op::kMoveFolder, {T("A/B/C"), T("")})), 0);
  std::vector<std::string> folders;
  const Value containers = anna_.Ask(Op::kContainers);
  for (const Value& c : containers.At(1).items)
    if (c.At(1).AsText() == "folder") folders.push_back(c.At(0).AsText());
  // The list also shows that the two refused moves changed nothing: A and A/B are where the first
  // move left them.
  EXPECT_EQ(folders, (std::vector<std::string>{"Filing Cabinet/A", "Filing Cabinet/A/B",
                                               "Filing Cabinet/C"}));
}

// Searches match their field over what the container's list shows: the
// subject, the body or either, the sender, the four statuses and the
// creation days (a deferred one's is the day it was written), open-ended
// on either side; a deferred message due is delivered first, as for the
// list.
TEST_F(GatewayServicesTest, SearchesMatchTheirFieldOverWhatTheListShows) {
  // The steps build a timeline: "Budget" on March 1, "Lunch" and the deferred "Later" on May 2,
  // "Budget review" on July 3. Ben then reads "Budget", which also acknowledges it. In August
  // "Later" is past its date of August 1.
  now_ = "2026-03-01 09:00:00";
  ASSERT_EQ(StatusOf(anna_.Send(Names({"ben"}), "Budget", 1)), 0);
  now_ = "2026-05-02 09:00:00";
  ASSERT_EQ(StatusOf(anna_.Send(Names({"ben"}), "Lunch")), 0);
  ASSERT_EQ(StatusOf(anna_.Send(Names({"ben"}), "Later", 0, "2026-08-01 00:00:00")), 0);
  now_ = "2026-07-03 09:00:00";
  ASSERT_EQ(StatusOf(ben_.Send(Names({"ben"}), "Budget review")), 0);
  const std::string budget = ben_.FirstId("In tray");
  ASSERT_EQ(StatusOf(ben_.Ask(Op::kReadMessage, {T("In tray"), T(budget)})), 0);
  now_ = "2026-08-02 09:00:00";
  // Gives the status and then the subjects found, as in "0|Budget|Lunch". A search that matches
  // nothing is "0"; a refused one is its status alone, such as "1" or "12".
  auto found = [&](Session& s, const std::string& container, const std::string& field,
                   const std::string& value) {
    const Value r = s.Ask(Op::kSearchMessages, {T(container), T(field), T(value)});
    std::string out = std::to_string(StatusOf(r));
    for (const Value& m : r.At(1).items) out += "|" + m.At(2).AsText();
    return out;
  };
  // "Later" stands last because it reached the tray in August, after "Budget review", yet the date
  // searches find it under May 2. Both ends of a range count. "body of" occurs in the bodies but
  // in no subject, so "keyword" finds four messages where "subject" finds none. An unknown field
  // or status gives 1, an unknown container 12.
  const struct {
    const char* container;
    const char* field;
    const char* value;
    const char* subjects;
  } cases[] = {
      {"In tray", "subject", "BUDGET", "0|Budget|Budget review"},
      {"In tray", "subject", "body of", "0"},
      {"In tray", "body", "body of lunch", "0|Lunch"},
      {"In tray", "keyword", "late", "0|Later"},
      {"In tray", "keyword", "body of", "0|Budget|Lunch|Budget review|Later"},
      {"In tray", "sender", "ann", "0|Budget|Lunch|Later"},
      {"In tray", "status", "read", "0|Budget"},
      {"In tray", "status", "Unread", "0|Lunch|Budget review|Later"},
      {"In tray", "status", "ack requested", "0|Budget"},
      {"In tray", "status", "acknowledged", "0|Budget"},
      {"Out tray", "status", "acknowledged", "0|Budget"},
      {"In tray", "date", "2026-05-02,2026-07-03", "0|Lunch|Budget review|Later"},
      {"In tray", "date", ",2026-05-02", "0|Budget|Lunch|Later"},
      {"In tray", "date", "2026-07-03,", "0|Budget review"},
      {"In tray", "status", "urgent", "1"},
      {"In tray", "colour", "red", "1"},
      {"Nowhere", "sender", "anna", "12"},
  };
  for (const auto& c : cases) {
    // The Out tray row is asked by anna, as the sent copy of "Budget" is hers; the other rows look
    // into ben's mail.
    Session& s = std::string(c.container) == "Out tray" ? anna_ : ben_;
    EXPECT_EQ(found(s, c.container, c.field, c.value), c.subjects)
        << c.container << " " << c.field << " " << c.value;
  }
}

TEST_F(GatewayServicesTest, TheDirectoryChangesOnlyWithItsPassword) {
  // The entry's address is the same for each action, so the cases differ in action, name, type and
  // password alone.
  auto modify = [&](const std::string& action, const std::string& name, const std::string& type,
                    const std::string& password) {
    return anna_.Ask(Op::kModifyDirectory,
                     {T(action), T(name), T(type), T("SN=Clark/GN=Carl"), T(password)});
  };
  const char* kRefused = "Error: No access permission to modify directory";
  // The store copy starts without a directory hash, so even the password that is accepted later is
  // refused here.
  EXPECT_EQ(TextOf(modify("add", "carl", "external", kDirectoryPassword)), kRefused)
      << "a store without a directory password";
  // Opens the same store beside the running gateways and writes the hash into it. Anna's session
  // takes the password afterwards without a new login.
  omgateway::MailStore store;
  std::string reason;
  ASSERT_TRUE(omgateway::MailStore::Open(stores_.store(), &store, &reason));
  ASSERT_TRUE(store.SetDirectoryHash(omgateway::HashPassword(kDirectoryPassword)));
  // The order of the rows matters: "carl" is added once and the last row then meets the existing
  // name. The row for "anna" is refused despite the right password, because its type is that of a
  // mail user.
  const struct {
    const char* action;
    const char* name;
    const char* type;
    const char* password;
    const char* text;
  } cases[] = {
      {"add", "carl", "external", "wrong", kRefused},
      {"add", "carl", "external", "", kRefused},
      {"modify", "anna", "user", kDirectoryPassword, kRefused},
      {"add", "carl", "printer", kDirectoryPassword, "Illegal directory type"},
      {"modify", "nobody", "external", kDirectoryPassword, "No match found in directory"},
      {"add", "carl", "external", kDirectoryPassword, "Directory Modified"},
      {"add", "carl", "external", kDirectoryPassword, "Name is not unique: carl"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextOf(modify(c.action, c.name, c.type, c.password)), c.text) << c.name;
  EXPECT_EQ(anna_.Ask(Op::kCheckName, {T("carl")}).At(1).At(0).AsInt(), 3) << "not routable";
  EXPECT_EQ(TextOf(modify("delete", "carl", "", kDirectoryPassword)), "Directory Modified");
  // The code for "carl" goes from 3 while the entry exists to 2 once it has been deleted.
  EXPECT_EQ(anna_.Ask(Op::kCheckName, {T("carl")}).At(1).At(0).AsInt(), 2);
  EXPECT_EQ(ReadStoreFile("directory").find(kDirectoryPassword), std::string::npos);
}

}  // namespace

namespace {

// A directory entry's attributes as "NAME=VALUE" texts, as a search gives them.
std::vector<std::string> AttributesOf(const Value& search, const std::string& name) {
  // The name is compared exactly, and the attributes are read from slot 3 of the entry as pairs.
  // An entry with no attributes and a name the search did not return both give an empty list.
  std::vector<std::string> out;
  for (const Value& e : search.At(1).items)
    if (e.At(0).AsText() == name)
      for (const Value& a : e.At(3).items) out.push_back(a.At(0).AsText() + "=" + a.At(1).AsText());
  return out;
}

Value Attrs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  // Builds the list in the same [name, value] pairs that a search returns, in the order given.
  Value a = Value::Array();
  for (const auto& [name, value] : pairs) a.items.push_back(Value::Array({T(name), T(value)}));
  return a;
}

TEST_F(GatewayServicesTest, PreferenceAttributesAreReadAndChangedAsTheDirectoryIs) {
  // The committed store: ben prefers the sheet's own format.
  EXPECT_EQ(AttributesOf(anna_.Ask(Op::kSearchDirectory, {T("")}), "ben"),
            std::vector<std::string>{"MORVEX_SS_PREF=Morvex Spreadsheet"});
  EXPECT_TRUE(AttributesOf(anna_.Ask(Op::kSearchDirectory, {T("")}), "anna").empty());

  omgateway::MailStore store;
  std::string reason;
  ASSERT_TRUE(omgateway::MailStore::Open(stores_.store(), &store, &reason));
  ASSERT_TRUE(store.SetDirectoryHash(omgateway::HashPassword(kDirectoryPassword)));
  // Sent with each change of the entry, also when only an attribute is meant to change, so that
  // the address in the file stays the same.
  const std::string compact = "SN=Bauer/GN=Benedikt/ORG=Elsewhere/CTRY=AT";
  auto modify = [&](const std::string& name, const std::string& type, const std::string& password,
                    Value attrs) {
    return TextOf(anna_.Ask(Op::kModifyDirectory, {T("modify"), T(name), T(type), T(compact),
                                                   T(password), std::move(attrs)}));
  };
  // Asks the directory anew at each call, so the checks see the stored entry and not the reply to
  // the change.
  auto benedikt = [&] {
    return AttributesOf(anna_.Ask(Op::kSearchDirectory, {T("benedikt")}), "benedikt");
  };
  // Set; then one removed by an empty value, the other kept; a change that
  // names none keeps them all.
  EXPECT_EQ(modify("benedikt", "external", kDirectoryPassword,
                   Attrs({{"MORVEX_WP_PREF", "Word\tDocument"},
                          {"MORVEX_SS_PREF", "Morvex Spreadsheet"}})),
            "Directory Modified");
  // The tab inside "Word\tDocument" comes back as a blank. Tabs separate the fields of a line in
  // the directory file, so one kept inside a value would split it.
  EXPECT_EQ(benedikt(), (std::vector<std::string>{"MORVEX_WP_PREF=Word Document",
                                                  "MORVEX_SS_PREF=Morvex Spreadsheet"}));
  EXPECT_EQ(modify("benedikt", "external", kDirectoryPassword, Attrs({{"MORVEX_WP_PREF", ""}})),
            "Directory Modified");
  // A null in place of the attribute list changes no attribute, unlike a pair with an empty value,
  // which removes the one it names.
  EXPECT_EQ(modify("benedikt", "external", kDirectoryPassword, Value()), "Directory Modified");
  EXPECT_EQ(benedikt(), std::vector<std::string>{"MORVEX_SS_PREF=Morvex Spreadsheet"});
  // Checks the whole line: name, type, address and the one remaining attribute, with tabs between
  // them and the line break directly after.
  EXPECT_NE(ReadStoreFile("directory")
                .find("benedikt\texternal\t" + compact + "\tMORVEX_SS_PREF=Morvex Spreadsheet\n"),
            std::string::npos)
      << ReadStoreFile("directory");

  // Refused as any other change of the directory, and an attribute that is
  // not a preference; the directory stays as it was.
  const std::string before = ReadStoreFile("directory");
  const char* kRefused = "Error: No access permission to modify directory";
  // The causes differ: ben is a mail user, the second row has a wrong password, and the third has
  // the right one but names an attribute that is no preference.
  const struct {
    const char* name;
    const char* type;
    const char* password;
    Value attrs;
    const char* text;
  } refused[] = {
      {"ben", "user", kDirectoryPassword, Attrs({{"MORVEX_SS_PREF", ""}}), kRefused},
      {"benedikt", "external", "wrong", Attrs({{"MORVEX_GR_PREF", "Picture"}}), kRefused},
      {"benedikt", "external", kDirectoryPassword, Attrs({{"PASSWD", "x"}}),
       "Illegal directory attribute: PASSWD"},
  };
  for (const auto& c : refused)
    EXPECT_EQ(modify(c.name, c.type, c.password, c.attrs), c.text) << c.name;
  // Comparing the whole file shows that the refused requests left no partial change.
  EXPECT_EQ(ReadStoreFile("directory"), before);

  // A designate without the directory right is refused too, even with the
  // password.
  ASSERT_EQ(StatusOf(ben_.Ask(Op::kAddDesignate,
                              {Designate("anna", 0, "", {1, 1, 1, 1, 1, 1, 1, 1, 0, 1})})),
            0);
  // Anna enters ben's mail as his designate, with her own password. The record withholds just the
  // ninth right, slot 12.
  Session designate(stores_.root(), &now_);
  ASSERT_EQ(StatusOf(designate.DesignateLogin("ben", "anna", gwtest::kAnnaPassword)), 0);
  // The directory password is right and the attribute is a preference, so the missing right is the
  // one reason for the refusal.
  EXPECT_EQ(TextOf(designate.Ask(Op::kModifyDirectory,
                                 {T("modify"), T("benedikt"), T("external"), T(compact),
                                  T(kDirectoryPassword), Attrs({{"MORVEX_DD_PREF", "Data"}})})),
            kRefused);
  EXPECT_EQ(ReadStoreFile("directory"), before);
}

}  // namespace
