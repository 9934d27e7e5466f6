// Test fixture for the task runtime: the test thread is a task (the first
// one started is top-level), closures run as tasks, and every task a test
// started must have ended when the test finishes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/tasks.h"
#include "host/testing/tasks_testing.h"

namespace taskfixture {

inline std::mutex& BodiesMutex() {
  static std::mutex mu;
  return mu;
}

inline std::map<int, std::function<void()>>& Bodies() {
  static std::map<int, std::function<void()>> bodies;
  return bodies;
}

// Entry of a closure task: argv[1] is the key of its body.
inline void RunBody(int argc, char** argv) {
  std::function<void()> body;
  {
    std::lock_guard<std::mutex> guard(BodiesMutex());
    auto it = Bodies().find(std::stoi(argv[1]));
    body = std::move(it->second);
    Bodies().erase(it);
  }
  body();
}

}  // namespace taskfixture

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self_ = WqHostStart("tests");
    ASSERT_NE(self_, 0);
  }

  void TearDown() override {
    for (TaskId id : started_) {
      EXPECT_TRUE(hosttest::WaitTaskEnded(id, 10000)) << "task " << id << " still runs";
    }
  }

  // Starts `body` as a task; it first runs when the test thread blocks.
  TaskId Start(const char* name, std::function<void()> body, int16_t appType = 0) {
    static int next_key = 0;
    int key;
    {
      std::lock_guard<std::mutex> guard(taskfixture::BodiesMutex());
      key = ++next_key;
      taskfixture::Bodies()[key] = std::move(body);
    }
    std::string key_text = std::to_string(key);
    const char* argv[] = {name, key_text.c_str()};
    TaskId id = WqStartTask(name, taskfixture::RunBody, 2, argv, appType);
    if (id != 0) {
      started_.push_back(id);
      uids_[id] = DezoUIDPid(id);
    } else {
      std::lock_guard<std::mutex> guard(taskfixture::BodiesMutex());
      taskfixture::Bodies().erase(key);
    }
    return id;
  }

  // Waits for the task's end and gives its end record.
  hosttest::TaskEnd EndOf(TaskId id) {
    int32_t uid = uids_[id];
    EXPECT_TRUE(hosttest::WaitTaskEnded(id, 10000));
    auto end = hosttest::TaskEndOf(uid);
    EXPECT_TRUE(end.has_value()) << "no end recorded for task " << id;
    return end.value_or(hosttest::TaskEnd{});
  }

  TaskId self_ = 0;
  std::vector<TaskId> started_;
  std::map<TaskId, int32_t> uids_;
};
