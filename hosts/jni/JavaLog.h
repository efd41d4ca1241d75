// JavaLog: hands the game's log lines to the Java host once it asks for them
// (TressalyBridge.setLogHandler), through the static TressalyBridge.onLog(level, source,
// text), so an Android host can send them to its own log. Until then, and for a line
// written on a thread the VM does not know (the HTTP worker), lines go to standard error
// as in every host. The level shown is the host's choice too (TressalyBridge.setLogLevel).
// Lifetime: one per library, made by JNI_OnLoad; release() (JNI_OnUnload) stops the
// forwarding and drops its class reference.
#pragma once
#include <jni.h>

#include <atomic>

#include "engine/base/Log.h"

namespace jnihost {

class JavaLog {
public:
    // Looks up TressalyBridge.onLog with the loading thread's `env`.
    JavaLog(JavaVM* vm, JNIEnv* env);
    // Starts or stops sending lines to Java (the log's sink is set or removed).
    void forward(bool on);
    // Stops forwarding and drops the class reference.
    void release(JNIEnv* env);

private:
    // One line to Java, or to stderr when this thread cannot call Java.
    void send(const engine::LogEntry& entry) const;

    JavaVM* vm_;
    jclass bridge_ = nullptr;
    jmethodID onLog_ = nullptr;
    std::atomic<bool> forwarding_{false};
};

}  // namespace jnihost
