/*
 * Passes log lines to a static Java method, with standard error as the way out. forward() installs
 * send() as the log's sink, and send() decides anew for each line, since lines can come from
 * threads that cannot call Java.
 */
#include "hosts/jni/JavaLog.h"

#include <cstdio>

#include "hosts/jni/JavaText.h"

namespace jnihost {

JavaLog::JavaLog(JavaVM* vm, JNIEnv* env) : vm_(vm) {
    if (jclass local = env->FindClass("com/plumwick/tressaly/TressalyBridge")) {
        bridge_ = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        onLog_ = env->GetStaticMethodID(bridge_, "onLog", "(ILjava/lang/String;Ljava/lang/String;)V");
    }
    // Either lookup may have failed; its exception must not stay pending when the library finishes
    // loading.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (!onLog_) engine::log(engine::LogLevel::Warning, "jni", "host: TressalyBridge.onLog is missing; the log stays on standard error");
}

void JavaLog::forward(bool on) {
    if (on && !onLog_) return;
    // Set before the sink is installed, so the first line it receives already goes to Java.
    forwarding_ = on;
    if (on) engine::Log::setSink([this](const engine::LogEntry& e) { send(e); });
    else engine::Log::setSink(nullptr);
}

void JavaLog::release(JNIEnv* env) {
    // Comes first, so that later lines no longer head for the class reference dropped below.
    forward(false);
    if (bridge_) env->DeleteGlobalRef(bridge_);
    bridge_ = nullptr;
    onLog_ = nullptr;
}

void JavaLog::send(const engine::LogEntry& e) const {
    JNIEnv* env = nullptr;
    if (!forwarding_ || !onLog_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        std::fprintf(stderr, "%s\n", e.text.c_str());
        return;
    }
    jstring source = toJava(env, e.source);
    jstring text = toJava(env, e.text);
    // If a string could not be made the call is skipped, and the exception left pending sends the
    // line to stderr below.
    if (source && text) env->CallStaticVoidMethod(bridge_, onLog_, static_cast<jint>(e.level), source, text);
    if (env->ExceptionCheck()) {
        // A handler that throws loses its line, never the game: the line goes to stderr.
        env->ExceptionClear();
        std::fprintf(stderr, "%s\n", e.text.c_str());
    }
    if (source) env->DeleteLocalRef(source);
    if (text) env->DeleteLocalRef(text);
}

}  // namespace jnihost
