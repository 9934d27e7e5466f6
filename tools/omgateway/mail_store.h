// The mail store folder the gateway serves (docs/formats/mail-store.md):
// the users with their salted password hashes, the directory, distribution
// lists, bulletin boards and each user's containers of message files. Every
// name from outside is checked before it becomes a path, so no request
// reaches outside the store; files are written to a new file made
// exclusively (mode 0600) and renamed into place.
#pragma once

#include <string>
#include <vector>

#include "message_file.h"

namespace omgateway {

struct UserRecord {
  std::string name;
  std::string hash;  // "-" for an account without a password
  std::string fullName;
};

// A directory attribute of an entry ("MORVEX_SS_PREF" ...) and its value.
struct DirectoryAttribute {
  std::string name;
  std::string value;
};

struct DirectoryEntry {
  std::string name;
  std::string type;                            // "user", "list" or "external"
  std::string compact;                         // the compact name, "SN=.../GN=..."
  std::vector<DirectoryAttribute> attributes;  // in the file's order
};

// The attributes a directory change may set: a recipient's preferred
// document format for the word processor, graphics, spreadsheet and data.
inline const char* const kPreferenceAttributes[] = {"MORVEX_WP_PREF", "MORVEX_GR_PREF",
                                                    "MORVEX_SS_PREF", "MORVEX_DD_PREF"};

// A designate of a user: another user of the store, or a pseudo designate
// (a name of its own with a password), allowed to work in the user's mail
// between two dates ("" open) with a right per area.
inline constexpr size_t kDesignateCaps = 10;
// The areas of a designate's rights, in the order a designate keeps them.
enum class Right : size_t {
  kInTray,
  kOutTray,
  kPendingTray,
  kFiling,  // the cabinet, the waste basket and the log
  kLists,
  kBoards,
  kConfig,
  kSendAsPrincipal,
  kDirectory,
  kSensitivity,
};
static_assert(static_cast<size_t>(Right::kSensitivity) + 1 == kDesignateCaps);
struct Designate {
  std::string name;
  bool pseudo = false;
  std::string start, end;
  int caps[kDesignateCaps] = {};
  std::string hash;  // a pseudo designate's password hash, "-" for none
};

// The containers every user has, as the client names them.
inline const char* const kTrays[] = {"In tray", "Out tray", "Pending tray", "WASTE BASKET",
                                     "Message Log"};
inline constexpr const char* kCabinet = "Filing Cabinet";
inline constexpr const char* kBoards = "Bulletin Board";

class MailStore {
 public:
  // The store at root; false with the reason when it has no users file.
  [[nodiscard]] static bool Open(const std::string& root, MailStore* out, std::string* reason);

  const std::string& root() const { return root_; }
  // Case-insensitive; null when there is no such user.
  const UserRecord* FindUser(const std::string& name) const;
  [[nodiscard]] bool SetHash(const std::string& user, const std::string& hash);
  // Adds a user (and its containers); false when it exists or the name is bad.
  [[nodiscard]] bool AddUser(const UserRecord& user);

  // Makes the user's trays and cabinet that are missing (a store kept in a
  // repository has no empty folders).
  [[nodiscard]] bool EnsureContainers(const std::string& user);

  std::vector<DirectoryEntry> Directory() const;
  // The entries of the directory file alone (not the users and lists it
  // adds), and that file written again.
  std::vector<DirectoryEntry> DirectoryFile() const;
  [[nodiscard]] bool WriteDirectoryFile(const std::vector<DirectoryEntry>& entries);
  // The hash of the directory password ("" when the store has none: then
  // nobody may change the directory).
  std::string DirectoryHash() const;
  // The service the store gives: 0 when its "service" file says "limited", else 1.
  int ServiceLevel() const;
  [[nodiscard]] bool SetDirectoryHash(const std::string& hash);
  const std::vector<UserRecord>& users() const { return users_; }

  std::vector<Designate> Designates(const std::string& user) const;
  [[nodiscard]] bool WriteDesignates(const std::string& user, const std::vector<Designate>& list);

  // A user's own files beside its containers (auto-action rules), "" and
  // false when there is none.
  [[nodiscard]] bool GetUserFile(const std::string& user, const std::string& name,
                                 std::string* text) const;
  [[nodiscard]] bool PutUserFile(const std::string& user, const std::string& name,
                                 const std::string& text);
  // Events for the user's sessions: appended by any gateway, taken (and
  // cleared) by the user's own.
  void AppendEvent(const std::string& user, const std::string& line);
  std::vector<std::string> TakeEvents(const std::string& user);

  // Folders of the user's Filing Cabinet ("A", "A/B"), and the boards.
  std::vector<std::string> Folders(const std::string& user) const;
  std::vector<std::string> BoardNames() const;
  // Whether the container names one that exists.
  bool HasContainer(const std::string& user, const std::string& container) const;

  std::vector<StoredMessage> List(const std::string& user, const std::string& container) const;
  [[nodiscard]] bool Read(const std::string& user, const std::string& container,
                          const std::string& id, StoredMessage* out) const;
  // Stores the message under a new id (set in m) with its attachments.
  [[nodiscard]] bool Add(const std::string& user, const std::string& container, StoredMessage* m,
                         const std::vector<StoredAttachment>& attachments);
  // Rewrites an existing message's file (its attachments stay).
  [[nodiscard]] bool Rewrite(const std::string& user, const std::string& container,
                             const StoredMessage& m);
  [[nodiscard]] bool Remove(const std::string& user, const std::string& container,
                            const std::string& id);
  [[nodiscard]] bool Attachments(const std::string& user, const std::string& container,
                                 const std::string& id, std::vector<StoredAttachment>* out) const;
  int UnreadCount(const std::string& user) const;

  [[nodiscard]] bool CreateFolder(const std::string& user, const std::string& folder);
  [[nodiscard]] bool DeleteFolder(const std::string& user, const std::string& folder);
  [[nodiscard]] bool RenameFolder(const std::string& user, const std::string& folder,
                                  const std::string& newName);
  // Moves a folder (and what it holds) under another ("" the cabinet itself).
  [[nodiscard]] bool MoveFolder(const std::string& user, const std::string& folder,
                                const std::string& parent);
  [[nodiscard]] bool CreateBoard(const std::string& board);
  [[nodiscard]] bool RenameBoard(const std::string& board, const std::string& newName);
  [[nodiscard]] bool DeleteBoard(const std::string& board);

  std::vector<std::string> ListNames() const;
  [[nodiscard]] bool ReadList(const std::string& name, std::vector<std::string>* members) const;
  [[nodiscard]] bool WriteList(const std::string& name, const std::vector<std::string>& members);
  [[nodiscard]] bool DeleteList(const std::string& name);

  [[nodiscard]] bool GetConfig(const std::string& user, const std::string& name,
                               std::string* text) const;
  [[nodiscard]] bool PutConfig(const std::string& user, const std::string& name,
                               const std::string& text);
  [[nodiscard]] bool DeleteConfig(const std::string& user, const std::string& name);

 private:
  bool LoadUsers();
  bool SaveUsers() const;
  // The folder of a container, "" when the name is not one.
  std::string ContainerDir(const std::string& user, const std::string& container) const;

  std::string root_;
  std::vector<UserRecord> users_;
};

// Whether a name from outside can be one path component: not empty, not "."
// or "..", without slashes, control characters or a leading blank.
bool SafeComponent(const std::string& name);
// A designates file's records (damaged lines dropped), and the text of a
// list; false when a name, date or hash would not stay on its line.
std::vector<Designate> ParseDesignates(const std::string& text);
[[nodiscard]] bool FormatDesignates(const std::vector<Designate>& list, std::string* text);
// A directory file's entries (comment lines and lines without a name
// dropped), and the text of entries; false when a field would not stay in
// its place.
std::vector<DirectoryEntry> ParseDirectory(const std::string& text);
[[nodiscard]] bool FormatDirectory(const std::vector<DirectoryEntry>& entries, std::string* text);
// The users file's text, and its records read back (damaged lines dropped).
std::string FormatUsers(const std::vector<UserRecord>& users);
std::vector<UserRecord> ParseUsers(const std::string& text);

}  // namespace omgateway
