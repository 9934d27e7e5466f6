// A scripted JNI environment for driver tests without a JVM: an `oleFilter`
// object with int and string fields and a chosen set of callback methods,
// whose calls are recorded as "kind: text" lines like the project's Java
// class does. It behaves as a JVM does where the driver relies on it: a
// missing method or field leaves a pending exception, and any JNI call made
// while an exception is pending is counted as a fault.
#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace compdoc::testing {

class FakeJava {
 public:
  FakeJava();  // every callback method present
  JNIEnv* env() { return &holder_.env; }
  jobject object() { return reinterpret_cast<jobject>(&object_tag_); }
  jstring NewString(const std::string& utf8);  // owned by the fake

  void RemoveMethod(const std::string& name) { methods_.erase(name); }
  void SetInt(const std::string& field, int v) { ints_[field] = v; }
  void SetString(const std::string& field, const std::string& v) { strings_[field] = v; }
  int Int(const std::string& field) const { return ints_.at(field); }
  // Raised (as a pending exception) by the callback that receives this text.
  void ThrowOnText(const std::string& text) { throw_on_ = text; }
  // Runs inside ofGetFilterBehavior, as the Java side sets the answer fields.
  std::function<void(FakeJava&, int kind, const std::string& text)> on_question;

  std::vector<std::string> lines;
  int faults = 0;        // JNI calls made with an exception pending
  bool pending = false;  // an exception is pending now
  int exceptions_raised = 0;

 private:
  struct Str {
    std::u16string units;
    std::string utf;
  };
  friend struct FakeJavaCalls;
  // The interface pointer first, so a call finds its fake from the pointer.
  struct Holder {
    JNIEnv env;
    FakeJava* self;
  };
  JNINativeInterface_ table_{};
  Holder holder_{};
  int object_tag_ = 0;
  std::set<std::string> methods_;
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
  std::vector<std::unique_ptr<Str>> strs_;
  std::map<std::string, std::string> method_sigs_;
  std::string throw_on_;
};

}  // namespace compdoc::testing
