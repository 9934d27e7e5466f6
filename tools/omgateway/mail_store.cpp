// The mail store's folders and files.
#include "mail_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/file_replace.h"

namespace fs = std::filesystem;

namespace omgateway {
namespace {

// The cast to unsigned char is required: tolower is undefined for a negative value, which a plain
// char can hold for bytes from 0x80 up.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A file of exactly the limit is accepted and one byte more is refused. The output is assigned
// last, so a failed read leaves the caller's string as it was; an empty file succeeds with an
// empty string.
bool ReadFile(const std::string& path, std::string* out, size_t limit = kMaxMessageBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().size() > limit) return false;
  *out = text.str();
  return true;
}

// The text in place of the file once it is all written (0600): a failed
// write never leaves half a file.
bool WriteFileAtomic(const std::string& path, const std::string& text) {
  // Mode 0600 leaves the file readable and writable by its owner alone, which matters here since
  // the users and directory password files hold hashes.
  wqrt::ReplaceOptions options;
  options.mode = 0600;
  return wqrt::ReplaceFile(path.c_str(), text, options) == 0;
}

// create_directories returns false for a folder that already exists, so its result is ignored and
// the folder itself is tested instead. An existing folder therefore counts as success.
bool MakeDir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return !ec && fs::is_directory(path, ec);
}

// Exactly eight ASCII digits. This keeps an id usable as a file name, makes string order equal to
// number order, and bounds the value at 99999999, which std::stoi can return as an int.
bool IsMessageId(const std::string& id) {
  return id.size() == 8 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Empty parts are kept: "A//B" gives "A", "", "B" and "A/" gives "A", "". SafePath relies on this,
// because SafeComponent then refuses the empty part.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    const size_t slash = path.find('/', at);
    parts.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (slash == std::string::npos) return parts;
    at = slash + 1;
  }
}

bool SafePath(const std::string& path) {
  if (path.empty()) return false;
  for (const std::string& part : SplitPath(path))
    if (!SafeComponent(part)) return false;
  return true;
}

// Appends a folder before the folders inside it, with siblings sorted, so the result reads "A",
// "A/B", "C". The prefix is either empty or ends in a slash. Folders ending in .att are passed
// over because Add keeps attachments in them. A folder that can't be opened adds nothing, since
// the error code form of the iterator doesn't throw.
void FoldersUnder(const fs::path& dir, const std::string& prefix, std::vector<std::string>* out) {
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_directory(ec) && e.path().extension() != ".att")
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    out->push_back(prefix + n);
    FoldersUnder(dir / n, prefix + n + "/", out);
  }
}

}  // namespace

// The character test goes through unsigned char so that bytes from 0x80 up, as in UTF-8 names, are
// not taken for negative values below 0x20. Most paths built from a caller's name depend on this
// check, directly or through ContainerDir.
bool SafeComponent(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  if (name.front() == ' ') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

// Each record is one line of six tab-separated fields: name, pseudo flag, start, end, rights,
// hash. A line with another number of fields or no name is skipped and reading goes on.
std::vector<Designate> ParseDesignates(const std::string& text) {
  std::vector<Designate> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    // getline yields no last part when the line ends in a tab, so an empty hash would leave five
    // fields and drop the record. FormatDesignates writes "-" for an empty hash for that reason.
    for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
    if (f.size() != 6 || f[0].empty()) continue;
    Designate d;
    d.name = f[0];
    d.pseudo = f[1] == "1";
    d.start = f[2];
    d.end = f[3];
    std::istringstream caps(f[4]);
    std::string cap;
    // Rights missing from the list stay 0 and those past the tenth are ignored: "1,0,2" sets the
    // first three to 1, 0 and 2 and leaves seven at 0.
    for (size_t k = 0; k < kDesignateCaps && std::getline(caps, cap, ','); ++k)
      d.caps[k] = std::atoi(cap.c_str());
    d.hash = f[5];
    out.push_back(std::move(d));
  }
  return out;
}

// On failure the text may already hold the records before the bad one, so use it only after a true
// result, as WriteDesignates does. An empty hash comes back from ParseDesignates as "-".
bool FormatDesignates(const std::vector<Designate>& list, std::string* text) {
  text->clear();
  for (const Designate& d : list) {
    if (d.name.empty()) return false;
    for (const std::string* field : {&d.name, &d.start, &d.end, &d.hash})
      if (field->find_first_of("\t\n\r") != std::string::npos) return false;
    std::string caps;
    for (size_t k = 0; k < kDesignateCaps; ++k) caps += (k ? "," : "") + std::to_string(d.caps[k]);
    *text += d.name + "\t" + (d.pseudo ? "1" : "0") + "\t" + d.start + "\t" + d.end + "\t" + caps +
             "\t" + (d.hash.empty() ? "-" : d.hash) + "\n";
  }
  return true;
}

// The field order must match ParseUsers, which takes the full name as the last field.
std::string FormatUsers(const std::vector<UserRecord>& users) {
  std::string out;
  for (const UserRecord& u : users) out += u.name + "\t" + u.hash + "\t" + u.fullName + "\n";
  return out;
}

// Blank lines and lines starting with "#" are skipped. They are not kept in the records, so a
// later SaveUsers writes the file without them.
std::vector<UserRecord> ParseUsers(const std::string& text) {
  std::vector<UserRecord> users;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Two tabs split the line and the full name takes all that follows the second. For a line of
    // "ann", tab, "X", tab, "Ann Lee", a is 3 and b is 5, giving "ann", "X" and "Ann Lee".
    const size_t a = line.find('\t');
    const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) continue;
    UserRecord u{line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    if (SafeComponent(u.name) && !u.hash.empty()) users.push_back(std::move(u));
  }
  return users;
}

// The store is built in a local object and moved out at the end, so a failure leaves the caller's
// store untouched. The reason is set just on failure. An empty users file still opens, as a store
// without users.
bool MailStore::Open(const std::string& root, MailStore* out, std::string* reason) {
  MailStore store;
  store.root_ = root;
  if (!store.LoadUsers()) {
    *reason = root + ": no mail store here (no users file)";
    return false;
  }
  *out = std::move(store);
  return true;
}

// Replaces the whole list in memory. Open is the sole caller, so user lookups work on the list as
// it stood then plus the changes made through this object.
bool MailStore::LoadUsers() {
  std::string text;
  if (!ReadFile(root_ + "/users", &text)) return false;
  users_ = ParseUsers(text);
  return true;
}

bool MailStore::SaveUsers() const { return WriteFileAtomic(root_ + "/users", FormatUsers(users_)); }

// The pointer refers to an element of users_, so adding a user can leave it dangling; don't hold
// it across AddUser. Callers build paths from the found record's name, not from the name they were
// given, so "ANN" and "ann" lead to the same folder.
const UserRecord* MailStore::FindUser(const std::string& name) const {
  const std::string key = Lower(name);
  for (const UserRecord& u : users_)
    if (Lower(u.name) == key) return &u;
  return nullptr;
}

// The list in memory changes before the file is written, so false can mean either an unknown user
// or a failed save.
bool MailStore::SetHash(const std::string& user, const std::string& hash) {
  for (UserRecord& u : users_)
    if (Lower(u.name) == Lower(user)) {
      u.hash = hash;
      return SaveUsers();
    }
  return false;
}

// An empty hash is refused because ParseUsers would drop such a record on the next load; an
// account without a password carries "-". The record must be in users_ before EnsureContainers
// runs, since that looks the user up by name.
bool MailStore::AddUser(const UserRecord& user) {
  if (!SafeComponent(user.name) || FindUser(user.name) || user.hash.empty()) return false;
  users_.push_back(user);
  return SaveUsers() && EnsureContainers(user.name);
}

// Can be repeated freely, because MakeDir accepts folders that exist. It stops at the first folder
// that can't be made, and those made before it stay.
bool MailStore::EnsureContainers(const std::string& user) {
  const UserRecord* u = FindUser(user);
  if (!u) return false;
  for (const char* tray : kTrays)
    if (!MakeDir(root_ + "/mail/" + u->name + "/" + tray)) return false;
  return MakeDir(root_ + "/mail/" + u->name + "/" + kCabinet);
}

// Merges three sources, with the directory file taking precedence, then users, then lists.
std::vector<DirectoryEntry> MailStore::Directory() const {
  std::vector<DirectoryEntry> out = DirectoryFile();
  // Looks at the growing result, not just the file's entries, so a list that shares its name with
  // a user, in whatever case, is not added a second time.
  auto listed = [&](const std::string& name) {
    return std::any_of(out.begin(), out.end(),
                       [&](const DirectoryEntry& e) { return Lower(e.name) == Lower(name); });
  };
  for (const UserRecord& u : users_)
    if (!listed(u.name)) out.push_back({u.name, "user", "GN=" + u.fullName});
  for (const std::string& l : ListNames())
    if (!listed(l)) out.push_back({l, "list", ""});
  return out;
}

// A missing file and an empty one both give an empty list.
std::vector<DirectoryEntry> MailStore::DirectoryFile() const {
  std::string text;
  if (!ReadFile(root_ + "/directory", &text)) return {};
  return ParseDirectory(text);
}

// The entries are formatted completely before the file is touched, so one bad entry leaves the old
// directory in place.
bool MailStore::WriteDirectoryFile(const std::vector<DirectoryEntry>& entries) {
  std::string text;
  return FormatDirectory(entries, &text) && WriteFileAtomic(root_ + "/directory", text);
}

// Line ends are trimmed because SetDirectoryHash writes the hash with a newline, and the value
// must come back without it.
std::string MailStore::DirectoryHash() const {
  std::string text;
  if (!ReadFile(root_ + "/directory.pwd", &text, 4096)) return "";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

int MailStore::ServiceLevel() const {
  std::string text;
  if (!ReadFile(root_ + "/service", &text, 4096)) return 1;
  // Compares the beginning of the text, so "limited" followed by a newline also gives 0. A missing
  // file gives 1.
  return text.rfind("limited", 0) == 0 ? 0 : 1;
}

// An empty hash is refused because DirectoryHash uses "" to mean that no password is set.
bool MailStore::SetDirectoryHash(const std::string& hash) {
  return !hash.empty() && WriteFileAtomic(root_ + "/directory.pwd", hash + "\n");
}

// An unknown user, a missing file and an empty file all give an empty list.
std::vector<Designate> MailStore::Designates(const std::string& user) const {
  std::string text;
  if (!GetUserFile(user, "designates", &text)) return {};
  return ParseDesignates(text);
}

bool MailStore::WriteDesignates(const std::string& user, const std::vector<Designate>& list) {
  std::string text;
  return FormatDesignates(list, &text) && PutUserFile(user, "designates", text);
}

// The name is a single component directly in the user's mail folder, the same folder that holds
// the trays and the "events" file, so a new file name must not clash with those.
bool MailStore::GetUserFile(const std::string& user, const std::string& name,
                            std::string* text) const {
  const UserRecord* u = FindUser(user);
  return u && SafeComponent(name) && ReadFile(root_ + "/mail/" + u->name + "/" + name, text);
}

bool MailStore::PutUserFile(const std::string& user, const std::string& name,
                            const std::string& text) {
  const UserRecord* u = FindUser(user);
  if (!u || !SafeComponent(name)) return false;
  const std::string dir = root_ + "/mail/" + u->name;
  return MakeDir(dir) && WriteFileAtomic(dir + "/" + name, text);
}

// Reports nothing: an unknown user, a line with a newline in it or a file that can't be opened
// drops the event. The newline check is needed because TakeEvents splits the file into one event
// per line.
void MailStore::AppendEvent(const std::string& user, const std::string& line) {
  const UserRecord* u = FindUser(user);
  if (!u || line.find('\n') != std::string::npos || !MakeDir(root_ + "/mail/" + u->name)) return;
  const std::string path = root_ + "/mail/" + u->name + "/events";
  // One write of a short line with O_APPEND: gateways of other sessions may
  // append at the same time.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  const ssize_t n = write(fd, text.data(), text.size());
  (void)n;
  close(fd);
}

std::vector<std::string> MailStore::TakeEvents(const std::string& user) {
  std::vector<std::string> out;
  const UserRecord* u = FindUser(user);
  if (!u) return out;
  const std::string path = root_ + "/mail/" + u->name + "/events";
  // The process id keeps gateways in different processes from using the same temporary name.
  const std::string taken = path + ".taken" + std::to_string(getpid());
  // The file is renamed before it is read. A gateway that opens the events path after this point
  // starts a new file, which waits for the next call, instead of adding to one about to be
  // unlinked. When the move fails, as it does with no events waiting, the result is empty.
  if (wqrt::MoveName(path.c_str(), taken.c_str()) != 0) return out;
  std::string text;
  if (ReadFile(taken, &text, 1u << 20)) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(line);
  }
  unlink(taken.c_str());
  return out;
}

// Turns a container name into a path, and is where message and folder methods have their names
// checked. "In tray" becomes mail/ann/In tray under the root, "Filing Cabinet/A/B" becomes
// mail/ann/Filing Cabinet/A/B, and "Bulletin Board/News" becomes boards/News, shared by all users.
// Names match by exact case. A result does not mean that the folder exists.
std::string MailStore::ContainerDir(const std::string& user, const std::string& container) const {
  if (!SafeComponent(user) || !FindUser(user)) return "";
  const std::string home = root_ + "/mail/" + FindUser(user)->name + "/";
  for (const char* tray : kTrays)
    if (container == tray) return home + tray;
  // The slash is part of the prefix, so the bare "Filing Cabinet" is no container and gives "". A
  // board name, unlike a cabinet path, must be a single component.
  const std::string cabinet = std::string(kCabinet) + "/";
  if (container.rfind(cabinet, 0) == 0 && SafePath(container.substr(cabinet.size())))
    return home + container;
  const std::string boards = std::string(kBoards) + "/";
  if (container.rfind(boards, 0) == 0 && SafeComponent(container.substr(boards.size())))
    return root_ + "/boards/" + container.substr(boards.size());
  return "";
}

// The paths are relative to the cabinet, so put "Filing Cabinet/" before one to use it as a
// container name.
std::vector<std::string> MailStore::Folders(const std::string& user) const {
  std::vector<std::string> out;
  if (const UserRecord* u = FindUser(user))
    FoldersUnder(fs::path(root_) / "mail" / u->name / kCabinet, "", &out);
  return out;
}

// A store without a boards folder gives an empty list, as the iterator reports the error through
// ec and yields no entries.
std::vector<std::string> MailStore::BoardNames() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root_ + "/boards", ec))
    if (e.is_directory(ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

bool MailStore::HasContainer(const std::string& user, const std::string& container) const {
  const std::string dir = ContainerDir(user, container);
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir, ec);
}

// Returns messages in id order. One that can't be read or parsed is left out, so the result can be
// shorter than the number of files; this also covers a message removed between the scan and the
// read.
std::vector<StoredMessage> MailStore::List(const std::string& user,
                                           const std::string& container) const {
  std::vector<StoredMessage> out;
  const std::string dir = ContainerDir(user, container);
  if (dir.empty()) return out;
  std::vector<std::string> ids;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const fs::path p = e.path();
    if (p.extension() == ".msg" && IsMessageId(p.stem().string())) ids.push_back(p.stem().string());
  }
  std::sort(ids.begin(), ids.end());
  for (const std::string& id : ids) {
    StoredMessage m;
    if (Read(user, container, id, &m)) out.push_back(std::move(m));
  }
  return out;
}

bool MailStore::Read(const std::string& user, const std::string& container, const std::string& id,
                     StoredMessage* out) const {
  const std::string dir = ContainerDir(user, container);
  std::string text;
  if (dir.empty() || !IsMessageId(id) || !ReadFile(dir + "/" + id + ".msg", &text)) return false;
  if (!ParseMessage(text, out)) return false;
  // The id comes from the file name and must be set after parsing, so that it holds whatever
  // ParseMessage did to the record.
  out->id = id;
  return true;
}

// Claims an id, writes the attachments, then the text. The container must already exist; it is not
// made here.
bool MailStore::Add(const std::string& user, const std::string& container, StoredMessage* m,
                    const std::vector<StoredAttachment>& attachments) {
  const std::string dir = ContainerDir(user, container);
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return false;
  // Numbering continues after the highest id present: with 00000003 and 00000007 stored, the first
  // try is 00000008, and in an empty container 00000001. Gaps are not filled. IsMessageId has to
  // be tested before stoi, which throws on text that is no number.
  int next = 1;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string stem = e.path().stem().string();
    if (e.path().extension() == ".msg" && IsMessageId(stem))
      next = std::max(next, std::stoi(stem) + 1);
  }
  m->attachmentNames.clear();
  // The names go into the message's text, while the content files are named "0", "1" and so on by
  // position. A sender's file name therefore never becomes a path here.
  for (const StoredAttachment& a : attachments) m->attachmentNames.push_back(SafeBaseName(a.name));
  for (int attempt = 0; attempt < 1000; ++attempt, ++next) {
    char id[16];
    std::snprintf(id, sizeof id, "%08d", next);
    const std::string path = dir + "/" + id + ".msg";
    // O_EXCL makes creation fail if the file exists, so two gateways that computed the same number
    // can't both get it. The loser sees EEXIST and tries the next number, up to 1000 tries;
    // another error ends the attempt at once.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    close(fd);  // the id is ours; the text goes in by rename
    m->id = id;
    // Attachments are written before the text, so a message whose text is in place already has its
    // content files. Without attachments no .att folder is made.
    if (!attachments.empty()) {
      const std::string att = dir + "/" + id + ".att";
      if (!MakeDir(att)) return false;
      for (size_t k = 0; k < attachments.size(); ++k)
        if (!WriteFileAtomic(att + "/" + std::to_string(k), attachments[k].content)) return false;
    }
    return WriteFileAtomic(path, FormatMessage(*m));
  }
  return false;
}

// The file must exist, so this can't create a message under an id that Add didn't claim. Keep the
// attachment names and their order in m, since Attachments pairs them with the numbered files by
// position.
bool MailStore::Rewrite(const std::string& user, const std::string& container,
                        const StoredMessage& m) {
  const std::string dir = ContainerDir(user, container);
  std::error_code ec;
  if (dir.empty() || !IsMessageId(m.id) || !fs::exists(dir + "/" + m.id + ".msg", ec)) return false;
  return WriteFileAtomic(dir + "/" + m.id + ".msg", FormatMessage(m));
}

bool MailStore::Remove(const std::string& user, const std::string& container,
                       const std::string& id) {
  const std::string dir = ContainerDir(user, container);
  if (dir.empty() || !IsMessageId(id)) return false;
  std::error_code ec;
  // Attachments go first, while the .msg file still holds the id. In the other order, another
  // gateway could claim the freed id and have its new attachments deleted. The result depends on
  // the .msg file alone.
  fs::remove_all(dir + "/" + id + ".att", ec);
  return fs::remove(dir + "/" + id + ".msg", ec);
}

// The k-th name in the message belongs to the file named k. A missing file makes the whole call
// false, with the earlier attachments already in the output. A message without attachments gives
// true and an empty list.
bool MailStore::Attachments(const std::string& user, const std::string& container,
                            const std::string& id, std::vector<StoredAttachment>* out) const {
  StoredMessage m;
  if (!Read(user, container, id, &m)) return false;
  out->clear();
  const std::string att = ContainerDir(user, container) + "/" + id + ".att/";
  for (size_t k = 0; k < m.attachmentNames.size(); ++k) {
    StoredAttachment a{m.attachmentNames[k], ""};
    if (!ReadFile(att + std::to_string(k), &a.content)) return false;
    out->push_back(std::move(a));
  }
  return true;
}

// Reads and parses the whole tray on each call, so the cost grows with its size.
int MailStore::UnreadCount(const std::string& user) const {
  int n = 0;
  for (const StoredMessage& m : List(user, "In tray")) n += m.read ? 0 : 1;
  return n;
}

// Missing parents are made too: "A/B" also creates "A". The existence test is needed because
// MakeDir would report success for a folder already there.
bool MailStore::CreateFolder(const std::string& user, const std::string& folder) {
  const std::string dir = ContainerDir(user, std::string(kCabinet) + "/" + folder);
  std::error_code ec;
  if (dir.empty() || fs::exists(dir, ec)) return false;
  return MakeDir(dir);
}

// Deletes subfolders and messages along with the folder. The folder test comes first because
// remove_all reports no error for a path that doesn't exist.
bool MailStore::DeleteFolder(const std::string& user, const std::string& folder) {
  const std::string dir = ContainerDir(user, std::string(kCabinet) + "/" + folder);
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return false;
  fs::remove_all(dir, ec);
  return !ec;
}

// The new name is one component and the parent stays: renaming "A/B" to "C" gives "A/C". A target
// that exists is refused, which includes the folder's own present name.
bool MailStore::RenameFolder(const std::string& user, const std::string& folder,
                             const std::string& newName) {
  const std::string dir = ContainerDir(user, std::string(kCabinet) + "/" + folder);
  if (dir.empty() || !SafeComponent(newName)) return false;
  const fs::path target = fs::path(dir).parent_path() / newName;
  std::error_code ec;
  if (!fs::is_directory(dir, ec) || fs::exists(target, ec)) return false;
  return wqrt::MoveName(dir.c_str(), target.c_str()) == 0;
}

bool MailStore::MoveFolder(const std::string& user, const std::string& folder,
                           const std::string& parent) {
  const UserRecord* u = FindUser(user);
  const std::string dir = ContainerDir(user, std::string(kCabinet) + "/" + folder);
  // ContainerDir gives "" for the bare cabinet, so the path for an empty parent is built here. An
  // unknown user yields "" and is refused below.
  const std::string under = parent.empty()
                                ? (u ? root_ + "/mail/" + u->name + "/" + kCabinet : "")
                                : ContainerDir(user, std::string(kCabinet) + "/" + parent);
  if (dir.empty() || under.empty()) return false;
  // Never into itself or below it.
  if (parent == folder || parent.rfind(folder + "/", 0) == 0) return false;
  // The folder keeps its last component: "A/B" moved under "C" becomes "C/B", and under "" becomes
  // "B". Moving it to the parent it already has fails, since the target exists.
  const fs::path target = fs::path(under) / fs::path(dir).filename();
  std::error_code ec;
  if (!fs::is_directory(dir, ec) || !fs::is_directory(under, ec) || fs::exists(target, ec))
    return false;
  return wqrt::MoveName(dir.c_str(), target.c_str()) == 0;
}

// Boards belong to no user, so ContainerDir doesn't apply and both names are checked directly.
bool MailStore::RenameBoard(const std::string& board, const std::string& newName) {
  std::error_code ec;
  if (!SafeComponent(board) || !SafeComponent(newName)) return false;
  const std::string from = root_ + "/boards/" + board, to = root_ + "/boards/" + newName;
  if (!fs::is_directory(from, ec) || fs::exists(to, ec)) return false;
  return wqrt::MoveName(from.c_str(), to.c_str()) == 0;
}

// Removes the board with its messages and attachments, for all users.
bool MailStore::DeleteBoard(const std::string& board) {
  std::error_code ec;
  if (!SafeComponent(board) || !fs::is_directory(root_ + "/boards/" + board, ec)) return false;
  fs::remove_all(root_ + "/boards/" + board, ec);
  return !ec;
}

// MakeDir also creates the "boards" folder when this is the first board.
bool MailStore::CreateBoard(const std::string& board) {
  std::error_code ec;
  if (!SafeComponent(board) || fs::exists(root_ + "/boards/" + board, ec)) return false;
  return MakeDir(root_ + "/boards/" + board);
}

// Each regular file is a list. Names that SafeComponent refuses are left out, so those returned
// also pass the name check in ReadList.
std::vector<std::string> MailStore::ListNames() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root_ + "/lists", ec))
    if (e.is_regular_file(ec) && SafeComponent(e.path().filename().string()))
      out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Blank lines are not members. The output is cleared after the file has been read, so a failure
// leaves it unchanged.
bool MailStore::ReadList(const std::string& name, std::vector<std::string>* members) const {
  std::string text;
  if (!SafeComponent(name) || !ReadFile(root_ + "/lists/" + name, &text)) return false;
  members->clear();
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) members->push_back(line);
  return true;
}

// A member containing a newline would read back as two, so it refuses the whole list before
// anything is written. With no members an empty file is written, and the list still exists.
bool MailStore::WriteList(const std::string& name, const std::vector<std::string>& members) {
  if (!SafeComponent(name) || !MakeDir(root_ + "/lists")) return false;
  std::string text;
  for (const std::string& m : members) {
    if (m.find('\n') != std::string::npos) return false;
    text += m + "\n";
  }
  return WriteFileAtomic(root_ + "/lists/" + name, text);
}

// Also false when there was no such list, because fs::remove returns true just for a file it
// removed.
bool MailStore::DeleteList(const std::string& name) {
  std::error_code ec;
  return SafeComponent(name) && fs::remove(root_ + "/lists/" + name, ec);
}

bool MailStore::GetConfig(const std::string& user, const std::string& name,
                          std::string* text) const {
  const UserRecord* u = FindUser(user);
  return u && SafeComponent(name) && ReadFile(root_ + "/mail/" + u->name + "/config/" + name, text);
}

// Settings have their own "config" subfolder, so their names can't collide with the trays or with
// files such as "events" and "designates". The folder is made on the first write.
bool MailStore::PutConfig(const std::string& user, const std::string& name,
                          const std::string& text) {
  const UserRecord* u = FindUser(user);
  if (!u || !SafeComponent(name)) return false;
  const std::string dir = root_ + "/mail/" + u->name + "/config";
  return MakeDir(dir) && WriteFileAtomic(dir + "/" + name, text);
}

bool MailStore::DeleteConfig(const std::string& user, const std::string& name) {
  const UserRecord* u = FindUser(user);
  std::error_code ec;
  return u && SafeComponent(name) && fs::remove(root_ + "/mail/" + u->name + "/config/" + name, ec);
}

// Missing fields stay empty, so a line holding just a name is still an entry.
std::vector<DirectoryEntry> ParseDirectory(const std::string& text) {
  std::vector<DirectoryEntry> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    DirectoryEntry e;
    std::istringstream fields(line);
    std::getline(fields, e.name, '\t');
    std::getline(fields, e.type, '\t');
    std::getline(fields, e.compact, '\t');
    // Further fields are attributes, "NAME=VALUE"; a field without a name is
    // no attribute.
    std::string field;
    while (std::getline(fields, field, '\t')) {
      // Splits at the first "=", so "X=1=2" gives the name "X" and the value "1=2".
      // FormatDirectory accordingly refuses "=" in an attribute's name but allows it in the value.
      const size_t eq = field.find('=');
      if (eq != std::string::npos && eq > 0)
        e.attributes.push_back({field.substr(0, eq), field.substr(eq + 1)});
    }
    if (!e.name.empty()) out.push_back(std::move(e));
  }
  return out;
}

bool FormatDirectory(const std::vector<DirectoryEntry>& entries, std::string* text) {
  auto oneField = [](const std::string& field) {
    return field.find_first_of("\t\n\r") == std::string::npos;
  };
  std::string out;
  for (const DirectoryEntry& e : entries) {
    // A name starting with "#" would be skipped as a comment when read back, so it is refused
    // here. The caller's text is assigned after the last entry passes, and a failure leaves it
    // unchanged.
    if (e.name.empty() || e.name[0] == '#') return false;
    for (const std::string* field : {&e.name, &e.type, &e.compact})
      if (!oneField(*field)) return false;
    out += e.name + "\t" + e.type + "\t" + e.compact;
    for (const DirectoryAttribute& a : e.attributes) {
      if (a.name.empty() || a.name.find('=') != std::string::npos || !oneField(a.name) ||
          !oneField(a.value))
        return false;
      out += "\t" + a.name + "=" + a.value;
    }
    out += "\n";
  }
  *text = std::move(out);
  return true;
}

}  // namespace omgateway
