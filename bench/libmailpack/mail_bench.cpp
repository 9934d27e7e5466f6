// The mail gateway on a generated store, through the host's channel as the
// mail modules reach it: listing an in tray of 2,000 messages, and a send
// with delivery to a second user.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gateway.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "mail_store.h"
#include "passwords.h"

namespace {

namespace fs = std::filesystem;

// The length is passed explicitly, so the text is not measured by a terminator. The caller frees
// the result, or writes it into an array and frees that array instead.
MoxData S(const std::string& t) { return WqMakeStrData(static_cast<int32_t>(t.size()), t.data()); }

// A store with users anna and ben, ben's in tray holding `messages`.
std::string MakeStore(int messages) {
  // The process id keeps two runs at the same time apart, and clearing the directory first keeps
  // messages of an earlier run out of the count.
  const fs::path root = fs::temp_directory_path() / ("mailbench" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "bench");
  // The temporary stream closes at the end of this statement, so the file is on disk before Open
  // looks at the directory.
  std::ofstream(root / "bench" / "users") << "";
  omgateway::MailStore store;
  std::string reason;
  if (!omgateway::MailStore::Open((root / "bench").string(), &store, &reason)) std::abort();
  // Start signs in with an empty password, and both benchmarks do so as ben, whose record holds
  // "-" where anna's holds a hash.
  if (!store.AddUser({"anna", omgateway::HashPassword("anna1"), "Anna"}) ||
      !store.AddUser({"ben", "-", "Ben"}))
    std::abort();
  for (int k = 0; k < messages; ++k) {
    omgateway::StoredMessage m;
    m.sender = "anna";
    m.subject = "Figures " + std::to_string(k);
    m.to = {"ben"};
    m.created = "2026-12-28 15:00:00";
    m.body = "The figures of the week.";
    if (!store.Add("ben", "In tray", &m, {})) std::abort();
  }
  return root.string();
}

struct Session {
  int32_t channel = 0;
  std::string key;
};

// Starts the gateway on the store under `root` and signs `user` in with operation 1. The store
// root goes into the environment before the process is started, and the server name "bench" is the
// directory that MakeStore created below it.
Session Start(const std::string& root, const char* user) {
  ::setenv("OM_STORE_ROOT", root.c_str(), 1);
  MoxData argv = WqWriteArray(WqMakeArray(0), 0, S(GW_OMGATEWAY));
  MoxData host = S("");
  MoxData process = 0;
  if (MoxCallByName("WQNET_START_SLAVED_PROCESS@", &process, 2, host, argv) != 0) std::abort();
  Session s;
  s.channel = WqIntFromDataPtr(process);
  MoxData reply = 0;
  MoxData op = WqMakeIntData(1), none = S(""), name = S(user), pwd = S(""), server = S("bench");
  if (MoxCallByName("RPC_CHANNEL_CALL@", &reply, 6, process, op, none, name, pwd, server) != 0)
    std::abort();
  // The key is copied into the session here because the reply that holds it is freed on the next
  // line.
  s.key = WqStrFromArray(WqArrayElement(reply, 1), 0);
  for (MoxData v : {argv, host, process, reply, op, none, name, pwd, server}) WqFreeData(v);
  return s;
}

// Called before the store's directory is removed, so the channel is closed while its files still
// exist.
void Stop(const Session& s) {
  MoxData ch = WqMakeIntData(s.channel), r = 0;
  MoxCallByName("SOCKET_CLOSE_CHANNEL@", &r, 1, ch);
  WqFreeData(ch);
  WqFreeData(r);
}

void BM_ListInTrayOf2000(benchmark::State& state) {
  const std::string root = MakeStore(2000);
  const Session s = Start(root, "ben");
  for (auto _ : state) {
    MoxData ch = WqMakeIntData(s.channel), op = WqMakeIntData(4), key = S(s.key),
            tray = S("In tray"), r = 0;
    if (MoxCallByName("RPC_CHANNEL_CALL@", &r, 4, ch, op, key, tray) != 0) std::abort();
    // A short or failed listing would look fast, so the run aborts unless all 2,000 rows came
    // back.
    if (WqArraySize(WqArrayElement(r, 1)) != 2000) std::abort();
    for (MoxData v : {ch, op, key, tray, r}) WqFreeData(v);
  }
  Stop(s);
  fs::remove_all(root);
}
BENCHMARK(BM_ListInTrayOf2000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every pass adds a message to the same store, so the store grows as the loop runs; the fixed 50
// iterations bound that growth and keep runs comparable.
void BM_SendWithDelivery(benchmark::State& state) {
  const std::string root = MakeStore(0);
  Session s = Start(root, "ben");
  for (auto _ : state) {
    MoxData to = WqWriteArray(WqMakeArray(0), 0, S("anna"));
    MoxData args = WqMakeArray(0);
    int32_t k = 0;
    // The braces evaluate from left to right and k numbers the values 0 to 12, so their order here
    // is the order of the call's arguments. `to` becomes part of args and is freed with it.
    for (MoxData v : {WqMakeIntData(s.channel), WqMakeIntData(6), S(s.key), to, WqMakeArray(0),
                      WqMakeArray(0), S("Budget"), S("normal"), S("company"), S("normal"),
                      S("The figures."), WqMakeArray(0), WqMakeIntData(0)})
      args = WqWriteArray(args, k++, v);
    MoxData r = 0;
    if (MoxCallByNameMoxArgArray("RPC_CHANNEL_CALL@", &r, args) != 0) std::abort();
    if (WqIntFromArray(r, 0) != 0) std::abort();
    WqFreeData(args);
    WqFreeData(r);
  }
  Stop(s);
  fs::remove_all(root);
}
BENCHMARK(BM_SendWithDelivery)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
