// The Java context of one run and the checked calls into the `oleFilter`
// object (see java_context.h).
#include "driver/java_context.h"

#include <cstdlib>
#include <cstring>

#include "driver/java_text.h"

namespace compdoc::driver {

JavaContext java;

bool CheckJavaException(JNIEnv* env) {
  if (env == nullptr || !env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

namespace {

jmethodID Method(const char* name, const char* signature) {
  jmethodID mid = java.env->GetMethodID(java.this_class, name, signature);
  if (CheckJavaException(java.env)) return nullptr;
  return mid;
}

}  // namespace

void loadStatusFuncs(JNIEnv* env, jobject obj) {
  java = JavaContext{};
  java.env = env;
  java.obj = obj;
  if (env == nullptr || obj == nullptr) return;
  java.this_class = env->GetObjectClass(obj);
  if (CheckJavaException(env) || java.this_class == nullptr) return;
  java.err_mid = Method("ofSetError", "(Ljava/lang/String;)V");
  java.log_mid = Method("ofSetLoggingStr", "(Ljava/lang/String;)V");
  java.sum_mid = Method("ofAddSummary", "(Ljava/lang/String;)V");
  java.stat_mid = Method("ofSetStatus", "(I)V");
  java.task_name_mid = Method("ofSetTaskName", "(Ljava/lang/String;)V");
  java.task_stat_mid = Method("ofSetTaskStatus", "(I)V");
  java.size_mid = Method("ofSetTotalBytes", "(I)V");
  java.unknown_mid = Method("ofGetFilterBehavior", "(ILjava/lang/String;)V");
  java.cp_mid = Method("ofSetCodePage", "(I)V");
}

void clearStatusFuncs() {
  if (java.env != nullptr && java.this_class != nullptr) java.env->DeleteLocalRef(java.this_class);
  java = JavaContext{};
}

void CallText(jmethodID mid, const char* text) {
  if (java.env == nullptr || java.obj == nullptr || mid == nullptr || text == nullptr) return;
  jstring s = NewJavaText(java.env, text);
  if (CheckJavaException(java.env) || s == nullptr) return;
  java.env->CallVoidMethod(java.obj, mid, s);
  CheckJavaException(java.env);
  java.env->DeleteLocalRef(s);
}

void CallInt(jmethodID mid, int value) {
  if (java.env == nullptr || java.obj == nullptr || mid == nullptr) return;
  java.env->CallVoidMethod(java.obj, mid, static_cast<jint>(value));
  CheckJavaException(java.env);
}

void CallFilterBehavior(int kind, const char* text) {
  if (java.env == nullptr || java.obj == nullptr || java.unknown_mid == nullptr) return;
  jstring s = nullptr;
  if (text != nullptr) {
    s = NewJavaText(java.env, text);
    if (CheckJavaException(java.env) || s == nullptr) return;
  }
  java.env->CallVoidMethod(java.obj, java.unknown_mid, static_cast<jint>(kind), s);
  CheckJavaException(java.env);
  if (s != nullptr) java.env->DeleteLocalRef(s);
}

bool get_string_from_java(const char* field, char** out) {
  *out = nullptr;
  if (java.env == nullptr || java.this_class == nullptr) return false;
  JNIEnv* env = java.env;
  jfieldID fid = env->GetFieldID(java.this_class, field, "Ljava/lang/String;");
  if (CheckJavaException(env) || fid == nullptr) return false;
  jobject value = env->GetObjectField(java.obj, fid);
  if (CheckJavaException(env)) return true;
  if (value == nullptr) return true;
  const char* utf = env->GetStringUTFChars(static_cast<jstring>(value), nullptr);
  if (!CheckJavaException(env) && utf != nullptr) {
    *out = strdup(utf);
    env->ReleaseStringUTFChars(static_cast<jstring>(value), utf);
  }
  env->DeleteLocalRef(value);
  return true;
}

bool get_number_from_java(const char* field, int* out) {
  *out = 0;
  if (java.env == nullptr || java.this_class == nullptr) return false;
  JNIEnv* env = java.env;
  jfieldID fid = env->GetFieldID(java.this_class, field, "I");
  if (CheckJavaException(env) || fid == nullptr) return false;
  jint value = env->GetIntField(java.obj, fid);
  if (CheckJavaException(env)) return true;
  *out = value;
  return true;
}

}  // namespace compdoc::driver
