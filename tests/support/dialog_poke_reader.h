// The dialog pokes (host/notices.h) waiting for the calling task, taken off
// its queue: each as "code text"; other messages are dropped.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "host/notices.h"
#include "host/tasks.h"

namespace gwtest {

struct DialogPoke {
  int32_t code = 0;
  int16_t window = 0;
  std::string text;
  bool operator==(const DialogPoke&) const = default;
};

inline std::vector<DialogPoke> TakeDialogPokes() {
  std::vector<DialogPoke> out;
  void* data = nullptr;
  int32_t length = 0, type = 0;
  while (WqTimedGetMessage(0, &data, &length, &type, nullptr, nullptr) == 0) {
    if (type != WQ_MSG_DIALOG_POKE || length < static_cast<int32_t>(sizeof(TmDialogPoke))) continue;
    TmDialogPoke head;
    std::memcpy(&head, data, sizeof head);
    if (length != static_cast<int32_t>(sizeof head) + head.textLength + 1) continue;
    out.push_back({head.code, head.window,
                   std::string(static_cast<const char*>(data) + sizeof head,
                               static_cast<size_t>(head.textLength))});
  }
  return out;
}

// The same as "code text" lines.
inline std::vector<std::string> TakeDialogPokeTexts() {
  std::vector<std::string> out;
  for (const DialogPoke& p : TakeDialogPokes())
    out.push_back(std::to_string(p.code) + " " + p.text);
  return out;
}

}  // namespace gwtest
