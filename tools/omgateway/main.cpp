// omgateway: the mail gateway stand-in. The host starts it as a slaved
// process with one end of a socket pair as descriptor 3 (or --channel N) and
// sends it request frames there; it answers each and ends when the channel
// closes. Nothing listens on a port. The stores are the folders under
// $OM_STORE_ROOT (or --stores DIR), one per server name.
//
//   omgateway [--channel N] [--stores DIR] [--debug LEVEL]
//   omgateway --add-user STORE NAME FULLNAME   (the password: one line on stdin, empty for none)
//   omgateway --directory-password STORE       (the password that lets the directory be
//                                               changed: one line on stdin)
//
// With a debug level above 0 each request's operation and user go to
// standard error; arguments (among them passwords) never do.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "gateway.h"
#include "mail_store.h"
#include "passwords.h"

namespace {

bool ReadAll(int fd, void* buffer, size_t size) {
  auto* at = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    const ssize_t n = read(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

int AddUser(const std::string& store, const std::string& name, const std::string& fullName) {
  std::string password;
  std::getline(std::cin, password);
  if (password.size() > omgateway::kMaxPassword) {
    std::fprintf(stderr, "omgateway: OpenMail passwords may not exceed 8 characters in length\n");
    return 2;
  }
  omgateway::MailStore s;
  std::string reason;
  if (!omgateway::MailStore::Open(store, &s, &reason)) {
    std::fprintf(stderr, "omgateway: %s\n", reason.c_str());
    return 2;
  }
  const std::string hash = password.empty() ? "-" : omgateway::HashPassword(password);
  if (hash.empty() || !s.AddUser({name, hash, fullName})) {
    std::fprintf(stderr, "omgateway: %s: the user cannot be added\n", name.c_str());
    return 1;
  }
  return 0;
}

int SetDirectoryPassword(const std::string& store) {
  std::string password;
  std::getline(std::cin, password);
  if (password.empty() || password.size() > omgateway::kMaxPassword) {
    std::fprintf(stderr, "omgateway: a directory password has 1 to 8 characters\n");
    return 2;
  }
  omgateway::MailStore s;
  std::string reason;
  if (!omgateway::MailStore::Open(store, &s, &reason)) {
    std::fprintf(stderr, "omgateway: %s\n", reason.c_str());
    return 2;
  }
  if (!s.SetDirectoryHash(omgateway::HashPassword(password))) {
    std::fprintf(stderr, "omgateway: %s: the directory password cannot be stored\n", store.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int channel = 3, debug = 0;
  const char* env = std::getenv("OM_STORE_ROOT");
  std::string stores = env ? env : "";
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--add-user" && k + 3 < argc) return AddUser(argv[k + 1], argv[k + 2], argv[k + 3]);
    if (a == "--directory-password" && k + 1 < argc) return SetDirectoryPassword(argv[k + 1]);
    if (a == "--channel" && k + 1 < argc)
      channel = std::atoi(argv[++k]);
    else if (a == "--stores" && k + 1 < argc)
      stores = argv[++k];
    else if (a == "--debug" && k + 1 < argc)
      debug = std::atoi(argv[++k]);
    else {
      std::fprintf(stderr, "omgateway: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (stores.empty()) {
    const char* home = std::getenv("HOME");
    stores = std::string(home ? home : ".") + "/.omstore";
  }
  omgateway::Gateway gateway(stores);
  for (;;) {
    unsigned char header[4];
    if (!ReadAll(channel, header, sizeof header)) return 0;  // the channel closed: the session ends
    const uint32_t length = mailwire::FrameLength(header);
    if (length > mailwire::kMaxFrame) {
      std::fprintf(stderr, "omgateway: a frame of %u bytes is refused\n", length);
      return 1;
    }
    std::string body(length, '\0');
    if (!ReadAll(channel, body.data(), length)) return 0;
    mailwire::Value request, reply;
    std::string reason;
    if (!mailwire::Decode(body, &request, &reason)) {
      reply = omgateway::Reply(omgateway::Status::kBadRequest,
                               mailwire::Value::Text("Malformed request: " + reason));
    } else {
      if (debug > 0) std::fprintf(stderr, "%s\n", gateway.TraceLine(request).c_str());
      reply = gateway.Handle(request);
    }
    if (!WriteAll(channel, mailwire::EncodeFrame(reply))) return 0;
  }
}
