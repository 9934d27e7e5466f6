// The scripted JNI environment (see fake_jni.h). Method and field ids are
// pointers to the names kept in the fake, so a call can say which it is.
#include "fake_jni.h"

#include <cstdarg>
#include <cstring>
#include <memory>

#include "storage/wide_path.h"

namespace compdoc::testing {

// Stands in for the JVM's function table: each static function has the signature of a JNI entry
// and works on the FakeJava found from the env pointer. The code under test looks up ids, which
// are really pointers to name strings, and hands them back to read fields or call methods. A
// method call ends up as a line in the fake's record, and may run the question hook and raise an
// exception. Enter and Raise keep the pending state that the rest depends on.
struct FakeJavaCalls {
  // The cast holds because env is Holder's first member, so both have one address. It works only
  // for an env that came from a FakeJava.
  static FakeJava& Of(JNIEnv* env) { return *reinterpret_cast<FakeJava::Holder*>(env)->self; }
  static void Enter(FakeJava& f) {
    // The fault is only counted; the call then goes on as usual, so a test sees it in the total.
    if (f.pending) ++f.faults;
  }
  static void Raise(FakeJava& f) {
    f.pending = true;
    ++f.exceptions_raised;
  }
  static FakeJava::Str* S(jstring s) { return reinterpret_cast<FakeJava::Str*>(s); }

  static jclass GetObjectClass(JNIEnv* env, jobject) {
    Enter(Of(env));
    return reinterpret_cast<jclass>(&Of(env).object_tag_);
  }
  static jmethodID GetMethodID(JNIEnv* env, jclass, const char* name, const char* sig) {
    FakeJava& f = Of(env);
    Enter(f);
    auto it = f.method_sigs_.find(name);
    // RemoveMethod erases the name from methods_ only, so both tables are asked. A wrong signature
    // fails like a missing method.
    if (!f.methods_.count(name) || it == f.method_sigs_.end() || it->second != sig) {
      Raise(f);  // NoSuchMethodError
      return nullptr;
    }
    // The id is the address of the map's key, which stays put as long as the entry does. Nothing
    // writes through it.
    return reinterpret_cast<jmethodID>(const_cast<std::string*>(&it->first));
  }
  static jfieldID GetFieldID(JNIEnv* env, jclass, const char* name, const char* sig) {
    FakeJava& f = Of(env);
    Enter(f);
    bool is_int = std::strcmp(sig, "I") == 0;
    // Any signature other than "I" is looked up among the string fields.
    bool known = is_int ? f.ints_.count(name) > 0 : f.strings_.count(name) > 0;
    if (!known) {
      Raise(f);  // NoSuchFieldError
      return nullptr;
    }
    auto* key = new std::string(name);  // small and few: kept for the test's life
    // Shared by all fakes and freed at exit, so an id outlives the fake it came from. Each lookup
    // adds a new string, even for the same name.
    static std::vector<std::unique_ptr<std::string>> keep;
    keep.emplace_back(key);
    return reinterpret_cast<jfieldID>(key);
  }
  static jint GetIntField(JNIEnv* env, jobject, jfieldID id) {
    Enter(Of(env));
    return Of(env).ints_[*reinterpret_cast<std::string*>(id)];
  }
  static jobject GetObjectField(JNIEnv* env, jobject, jfieldID id) {
    FakeJava& f = Of(env);
    Enter(f);
    // Each read makes a new string, held until the fake goes.
    return f.NewString(f.strings_[*reinterpret_cast<std::string*>(id)]);
  }
  static const char* GetStringUTFChars(JNIEnv* env, jstring s, jboolean*) {
    Enter(Of(env));
    // Points into the string the fake owns, so releasing it has nothing to free.
    return S(s)->utf.c_str();
  }
  static void ReleaseStringUTFChars(JNIEnv* env, jstring, const char*) { Enter(Of(env)); }
  static jsize GetStringLength(JNIEnv* env, jstring s) {
    Enter(Of(env));
    // Counts UTF-16 units, not bytes: an e with an accent is one unit but two bytes of UTF-8.
    return static_cast<jsize>(S(s)->units.size());
  }
  static const jchar* GetStringChars(JNIEnv* env, jstring s, jboolean*) {
    Enter(Of(env));
    return reinterpret_cast<const jchar*>(S(s)->units.c_str());
  }
  static void ReleaseStringChars(JNIEnv* env, jstring, const jchar*) { Enter(Of(env)); }
  static jstring NewStringUtf16(JNIEnv* env, const jchar* units, jsize n) {
    FakeJava& f = Of(env);
    Enter(f);
    std::u16string u(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(n));
    // Goes through UTF-8 so that NewString fills both forms; text that can't be converted becomes
    // "?".
    return f.NewString(storage::Utf16ToUtf8(u).value_or("?"));
  }
  static jstring NewStringUTF(JNIEnv* env, const char* utf) {
    Enter(Of(env));
    return Of(env).NewString(utf);
  }
  static void DeleteLocalRef(JNIEnv*, jobject) {}  // allowed with an exception pending
  // This and the next two skip Enter, since they are meant to be called while an exception is
  // pending.
  static jboolean ExceptionCheck(JNIEnv* env) { return Of(env).pending ? JNI_TRUE : JNI_FALSE; }
  static void ExceptionDescribe(JNIEnv*) {}
  static void ExceptionClear(JNIEnv* env) { Of(env).pending = false; }

  // The C++ wrapper of CallVoidMethod calls the va_list form.
  static void CallVoidMethodV(JNIEnv* env, jobject, jmethodID mid, va_list args) {
    FakeJava& f = Of(env);
    Enter(f);
    const std::string& name = *reinterpret_cast<std::string*>(mid);
    // Must name every method in method_sigs_, because at() below throws for one it doesn't know.
    static const std::map<std::string, std::string> kinds = {
        {"ofSetError", "error"},       {"ofSetLoggingStr", "log"},
        {"ofAddSummary", "summary"},   {"ofSetStatus", "status"},
        {"ofSetTaskName", "task"},     {"ofSetTaskStatus", "taskstatus"},
        {"ofSetTotalBytes", "size"},   {"ofSetCodePage", "codepage"},
        {"ofGetFilterBehavior", "ask"}};
    const std::string& sig = f.method_sigs_[name];
    std::string text;
    int kind = 0;
    // The signature decides which types are taken from the argument list; a type that doesn't
    // match what was passed would be undefined behaviour.
    if (sig == "(Ljava/lang/String;)V") {
      text = S(va_arg(args, jstring))->utf;
    } else if (sig == "(I)V") {
      text = std::to_string(va_arg(args, jint));
    } else {
      kind = va_arg(args, jint);
      jstring s = va_arg(args, jstring);
      text = std::to_string(kind) + (s != nullptr ? " " + S(s)->utf : "");
    }
    f.lines.push_back(kinds.at(name) + ": " + text);
    if (name == "ofGetFilterBehavior" && f.on_question) {
      std::size_t space = text.find(' ');
      // The hook gets the text without its number: "2 abc" arrives as kind 2 and "abc". With a
      // null string there is no blank, and it gets "".
      f.on_question(f, kind, space == std::string::npos ? "" : text.substr(space + 1));
    }
    // Comes last, so the line is recorded even when the callback throws. The whole text must
    // match, without the kind in front.
    if (!f.throw_on_.empty() && text == f.throw_on_) Raise(f);
  }
};

FakeJava::FakeJava() {
  method_sigs_ = {{"ofSetError", "(Ljava/lang/String;)V"},
                  {"ofSetLoggingStr", "(Ljava/lang/String;)V"},
                  {"ofAddSummary", "(Ljava/lang/String;)V"},
                  {"ofSetStatus", "(I)V"},
                  {"ofSetTaskName", "(Ljava/lang/String;)V"},
                  {"ofSetTaskStatus", "(I)V"},
                  {"ofSetTotalBytes", "(I)V"},
                  {"ofGetFilterBehavior", "(ILjava/lang/String;)V"},
                  {"ofSetCodePage", "(I)V"}};
  for (const auto& [name, sig] : method_sigs_) methods_.insert(name);
  using C = FakeJavaCalls;
  // Entries not set here stay null, so code that uses another JNI function needs it added to this
  // table.
  table_.GetObjectClass = C::GetObjectClass;
  table_.GetMethodID = C::GetMethodID;
  table_.GetFieldID = C::GetFieldID;
  table_.GetIntField = C::GetIntField;
  table_.GetObjectField = C::GetObjectField;
  table_.GetStringUTFChars = C::GetStringUTFChars;
  table_.ReleaseStringUTFChars = C::ReleaseStringUTFChars;
  table_.GetStringLength = C::GetStringLength;
  table_.GetStringChars = C::GetStringChars;
  table_.ReleaseStringChars = C::ReleaseStringChars;
  table_.NewString = C::NewStringUtf16;
  table_.NewStringUTF = C::NewStringUTF;
  table_.DeleteLocalRef = C::DeleteLocalRef;
  table_.ExceptionCheck = C::ExceptionCheck;
  table_.ExceptionDescribe = C::ExceptionDescribe;
  table_.ExceptionClear = C::ExceptionClear;
  table_.CallVoidMethodV = C::CallVoidMethodV;
  // Both pointers lead back into this object, so a fake must stay where it was built.
  holder_.env.functions = &table_;
  holder_.self = this;
}

jstring FakeJava::NewString(const std::string& utf8) {
  auto s = std::make_unique<Str>();
  s->utf = utf8;
  s->units = storage::Utf8ToUtf16(utf8);
  // Held by pointer, so a string keeps its address, which is the jstring itself, while the vector
  // grows.
  strs_.push_back(std::move(s));
  return reinterpret_cast<jstring>(strs_.back().get());
}

}  // namespace compdoc::testing
