// JavaText: Java strings are UTF-16; the game speaks UTF-8. JNI's own "UTF" calls use
// a modified UTF-8 that spells characters beyond the first 65536 (and NUL) differently,
// so a folder name with such a character would not be found; these convert properly.
// A broken sequence (a lone surrogate, a stray byte) becomes U+FFFD.
// Lifetime: free functions; the Java strings they make are local references the caller
// owns.
#pragma once
#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace jnihost {

// UTF-16 code units to UTF-8.
std::string utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16 code units.
std::u16string utf8ToUtf16(std::string_view text);

// A Java string as UTF-8; nullopt for a null reference.
std::optional<std::string> fromJava(JNIEnv* env, jstring text);
// A new Java string (a local reference; null only when the VM is out of memory, with
// an exception pending).
jstring toJava(JNIEnv* env, std::string_view text);

}  // namespace jnihost
