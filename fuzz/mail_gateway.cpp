// The gateway's readers of outside input: a request frame's value, a stored
// message file and a users file. The first byte chooses the reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mail_store.h"
#include "mail_wire.h"
#include "message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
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
    default:
      for (const omgateway::UserRecord& u : omgateway::ParseUsers(text))
        if (!omgateway::SafeComponent(u.name)) __builtin_trap();
      break;
  }
  return 0;
}
