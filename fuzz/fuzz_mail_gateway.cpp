// The gateway's readers of outside input: a request frame's value, a stored
// message file, a users file, an automatic-action file, a designates file,
// a directory file and a compact name. The first byte chooses the reader
// (0xff the name).
#include <cstddef>
#include <cstdint>
#include <string>

#include "auto_rules.h"
#include "gateway.h"
#include "mail_store.h"
#include "mail_wire.h"
#include "message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] == 0xff) {
    // A name that reads gives pairs of a tag and a value, which read the same
    // once joined again.
    std::vector<std::string> pairs, again;
    if (omgateway::ParseCompactName(text, &pairs)) {
      std::string joined;
      for (const std::string& p : pairs) {
        const size_t eq = p.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == p.size()) __builtin_trap();
        joined += (joined.empty() ? "" : "/") + p;
      }
      if (!omgateway::ParseCompactName(joined, &again) || again != pairs) __builtin_trap();
    }
    return 0;
  }
  switch (data[0] % 6) {
    case 0: {
      mailwire::Value v;
      std::string reason;
      if (mailwire::Decode(text, &v, &reason)) {
        mailwire::Value again;
        if (!mailwire::Decode(mailwire::Encode(v), &again, &reason)) __builtin_trap();
      }
      break;
    }
    case 1: {
      omgateway::StoredMessage m;
      if (omgateway::ParseMessage(text, &m)) {
        for (const std::string& name : m.attachmentNames)
          if (name.find('/') != std::string::npos || name == "..") __builtin_trap();
        omgateway::StoredMessage again;
        (void)omgateway::ParseMessage(omgateway::FormatMessage(m), &again);
      }
      break;
    }
    case 2:
      for (const omgateway::UserRecord& u : omgateway::ParseUsers(text))
        if (!omgateway::SafeComponent(u.name)) __builtin_trap();
      break;
    case 3: {
      // Once written back, a rule reads the same again.
      const omgateway::Rule once =
          omgateway::ParseRule(omgateway::FormatRule(omgateway::ParseRule(text)));
      const omgateway::Rule twice = omgateway::ParseRule(omgateway::FormatRule(once));
      if (once.fields.size() != 9 || once.fields != twice.fields || once.names != twice.names ||
          once.conditions != twice.conditions || once.text != twice.text)
        __builtin_trap();
      break;
    }
    case 5: {
      // Written back, the entries read the same again.
      const std::vector<omgateway::DirectoryEntry> entries = omgateway::ParseDirectory(text);
      std::string again;
      if (omgateway::FormatDirectory(entries, &again)) {
        const std::vector<omgateway::DirectoryEntry> back = omgateway::ParseDirectory(again);
        if (back.size() != entries.size()) __builtin_trap();
        for (size_t k = 0; k < back.size(); ++k) {
          if (back[k].name != entries[k].name || back[k].type != entries[k].type ||
              back[k].compact != entries[k].compact ||
              back[k].attributes.size() != entries[k].attributes.size())
            __builtin_trap();
          for (size_t a = 0; a < back[k].attributes.size(); ++a)
            if (back[k].attributes[a].name != entries[k].attributes[a].name ||
                back[k].attributes[a].value != entries[k].attributes[a].value)
              __builtin_trap();
        }
      }
      break;
    }
    default: {
      const std::vector<omgateway::Designate> list = omgateway::ParseDesignates(text);
      std::string again;
      for (const omgateway::Designate& d : list)
        if (d.name.empty()) __builtin_trap();
      if (omgateway::FormatDesignates(list, &again) &&
          omgateway::ParseDesignates(again).size() != list.size())
        __builtin_trap();
      break;
    }
  }
  return 0;
}
