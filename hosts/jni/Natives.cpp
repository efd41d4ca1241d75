// The library's JNI face: JNI_OnLoad and the native methods of TressalyRenderer and
// TressalyBridge (their declarations come from javac -h, so a name or signature that
// drifts from the Java classes fails the build). Each native only converts its
// arguments and hands them on: the renderer's to the RenderBridge at once, the
// bridge's queued for the render thread's next step.
#include <jni.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "com_plumwick_tressaly_TressalyBridge.h"
#include "com_plumwick_tressaly_TressalyRenderer.h"
#include "engine/base/Log.h"
#include "engine/platform/Host.h"
#include "game/shell/EntryPoints.h"
#include "hosts/jni/JavaHost.h"
#include "hosts/jni/JavaLog.h"
#include "hosts/jni/JavaText.h"
#include "hosts/jni/RenderBridge.h"

namespace {

jnihost::RenderBridge& bridge() { return jnihost::RenderBridge::instance(); }

// The installed JavaHost, kept to drop its references when the library unloads.
jnihost::JavaHost* javaHost = nullptr;
// Made once when the library loads and kept: the log's sink may still name it while
// another thread finishes a line.
jnihost::JavaLog* javaLog = nullptr;

void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
    bridge().touch(phase, static_cast<int>(id), static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    auto host = std::make_unique<jnihost::JavaHost>(vm, env);
    javaHost = host.get();
    engine::Host::setShared(std::move(host));
    if (!javaLog) javaLog = new jnihost::JavaLog(vm, env);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    bridge().shutdown();
    JNIEnv* env = nullptr;
    if (javaHost && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK)
        javaHost->releaseReferences(env);
    if (javaLog && env) javaLog->release(env);
    engine::Host::setShared(nullptr);
    javaHost = nullptr;
}

// --- TressalyRenderer: the render thread ---

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeSetFolders(JNIEnv* env, jclass,
                                                                                   jstring contentDir,
                                                                                   jstring writableDir) {
    const std::optional<std::string> content = jnihost::fromJava(env, contentDir);
    const std::optional<std::string> writable = jnihost::fromJava(env, writableDir);
    if (!content || !writable) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeSetFolders: a folder is null; ignored");
        return;
    }
    bridge().setFolders(*content, *writable);
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                             jint height) {
    bridge().init(static_cast<int>(width), static_cast<int>(height));
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeStep(JNIEnv*, jclass, jfloat seconds) {
    bridge().step(static_cast<float>(seconds));
}

JNIEXPORT jint JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeFrameWidth(JNIEnv*, jclass) {
    return static_cast<jint>(bridge().frameWidth());
}

JNIEXPORT jint JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeFrameHeight(JNIEnv*, jclass) {
    return static_cast<jint>(bridge().frameHeight());
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeReadPixels(JNIEnv* env, jclass,
                                                                                   jintArray argb) {
    if (!argb) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeReadPixels: the array is null; ignored");
        return;
    }
    // Written straight into the array, with no copy of a 3 MB frame between. The bridge
    // lends the array only once it holds its lock, so no thread can be waiting for the
    // lock while holding the array "critical" (which would stall the VM's collector),
    // and copying pixels makes no JNI call while it is held.
    void* pixels = nullptr;
    bridge().readPixels(static_cast<size_t>(env->GetArrayLength(argb)), [env, argb, &pixels] {
        pixels = env->GetPrimitiveArrayCritical(argb, nullptr);
        return static_cast<uint32_t*>(pixels);
    });
    if (pixels) env->ReleasePrimitiveArrayCritical(argb, pixels, 0);
    else env->ExceptionClear();  // the VM could not lend the array (out of memory)
}

JNIEXPORT jobject JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeFrameBuffer(JNIEnv* env, jclass) {
    jobject buffer = nullptr;
    // The VM's buffer cannot be read-only from here; the Java side hands the host a
    // read-only view of it.
    bridge().frameBuffer([env, &buffer](const uint8_t* pixels, size_t bytes) {
        buffer = env->NewDirectByteBuffer(const_cast<uint8_t*>(pixels), static_cast<jlong>(bytes));
    });
    if (!buffer) env->ExceptionClear();  // before the start, or the VM could not make one
    return buffer;
}

JNIEXPORT jint JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeTakeFrameChanges(JNIEnv* env, jclass,
                                                                                         jintArray rects) {
    if (!rects) {
        engine::log(engine::LogLevel::Warning, "jni", "nativeTakeFrameChanges: the array is null; ignored");
        return -1;
    }
    // A few rectangles, copied out in one call: cheaper than pinning the array.
    jint changes[jnihost::FrameHandOff::kMaxRects * 4];
    const size_t capacity = std::min<size_t>(static_cast<size_t>(env->GetArrayLength(rects)), std::size(changes));
    const int count = bridge().takeFrameChanges(changes, capacity);
    if (count > 0) env->SetIntArrayRegion(rects, 0, count * 4, changes);
    return count;
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeTouchBegin(JNIEnv*, jclass, jint id,
                                                                                   jfloat x, jfloat y) {
    touch(engine::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeTouchMove(JNIEnv*, jclass, jint id,
                                                                                  jfloat x, jfloat y) {
    touch(engine::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeTouchEnd(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    touch(engine::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeTouchCancel(JNIEnv*, jclass, jint id,
                                                                                    jfloat x, jfloat y) {
    touch(engine::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    bridge().keyDown(static_cast<int>(keyCode));
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeOnPause(JNIEnv*, jclass) {
    bridge().pause();
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyRenderer_nativeOnResume(JNIEnv*, jclass) {
    bridge().resume();
}

// --- TressalyBridge: any Java thread; carried out at the next step ---

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyBridge_ScaleMyView(JNIEnv* env, jclass, jstring n) {
    std::optional<std::string> text = jnihost::fromJava(env, n);
    if (!text) {
        engine::log(engine::LogLevel::Warning, "jni", "ScaleMyView: the text is null; ignored");
        return;
    }
    bridge().post([text = std::move(*text)] { appScaleMyView(text); });
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyBridge_nativeSetLogForwarding(JNIEnv*, jclass, jboolean on) {
    if (javaLog) javaLog->forward(on == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyBridge_nativeSetLogLevel(JNIEnv*, jclass, jint level) {
    if (level < 0 || level > static_cast<jint>(engine::LogLevel::Error)) {
        engine::logf(engine::LogLevel::Warning, "jni", "setLogLevel: %d is no level (0 debug .. 3 error); ignored",
                     static_cast<int>(level));
        return;
    }
    engine::Log::setShownLevel(static_cast<engine::LogLevel>(level));
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyBridge_saveShareCallback(JNIEnv*, jclass) {
    bridge().post(appSaveShareCallback);
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyBridge_isAdColonyAdAvailable(JNIEnv*, jclass) {
    bridge().post(appIsAdColonyAdAvailable);
}

JNIEXPORT void JNICALL Java_com_plumwick_tressaly_TressalyBridge_AdColonyVideoShown(JNIEnv*, jclass) {
    bridge().post(appAdColonyVideoShown);
}

}  // extern "C"
