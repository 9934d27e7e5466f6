// The Java context of the current run: the interface pointer and `oleFilter`
// object of the native call, its class and the ids of its nine callback
// methods. Set by loadStatusFuncs at the start of a run and cleared by
// clearStatusFuncs at its end; outside a run every call here does nothing.
// A method or field the class lacks leaves its id null and its calls silent.
// Every JNI call that can raise a Java exception is checked; a raised
// exception is described on the JVM's error stream and cleared, so the run
// goes on and no exception is pending when the native method returns.
#pragma once

#include <jni.h>

namespace compdoc::driver {

struct JavaContext {
  JNIEnv* env = nullptr;
  jobject obj = nullptr;
  jclass this_class = nullptr;
  jmethodID err_mid = nullptr;        // ofSetError (String)
  jmethodID log_mid = nullptr;        // ofSetLoggingStr (String)
  jmethodID sum_mid = nullptr;        // ofAddSummary (String)
  jmethodID stat_mid = nullptr;       // ofSetStatus (int)
  jmethodID task_name_mid = nullptr;  // ofSetTaskName (String)
  jmethodID task_stat_mid = nullptr;  // ofSetTaskStatus (int)
  jmethodID size_mid = nullptr;       // ofSetTotalBytes (int)
  jmethodID unknown_mid = nullptr;    // ofGetFilterBehavior (int, String)
  jmethodID cp_mid = nullptr;         // ofSetCodePage (int)
};

extern JavaContext java;

void loadStatusFuncs(JNIEnv* env, jobject obj);
void clearStatusFuncs();

// True (after describing and clearing it) when a Java exception was pending.
bool CheckJavaException(JNIEnv* env);

// Calls of the callback methods; nothing when the method is unknown.
void CallText(jmethodID mid, const char* text);
void CallInt(jmethodID mid, int value);
void CallFilterBehavior(int kind, const char* text);  // text may be null

// Field readers of the `oleFilter` object. Both reset the out value first and
// return false when the field is missing (or no run is active).
bool get_string_from_java(const char* field, char** out);  // malloc copy or null
bool get_number_from_java(const char* field, int* out);

}  // namespace compdoc::driver
