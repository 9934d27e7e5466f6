// Texts between the driver and Java. Driver and filter texts are bytes that
// are meant as (modified) UTF-8 but come from documents and may be anything;
// they are decoded here into UTF-16 for NewString, never handed to
// NewStringUTF unchecked: a byte that starts no valid sequence stands for the
// Latin-1 character of its value. Java strings come in as 16-bit units.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace compdoc::driver {

std::u16string DecodeDriverText(const char* text);
jstring NewJavaText(JNIEnv* env, const char* text);

// The units of a Java string, or nothing when they cannot be read (a pending
// exception is then cleared).
std::optional<std::u16string> JavaStringUnits(JNIEnv* env, jstring s);

}  // namespace compdoc::driver
