/*
 * Turns the game's host requests into calls of static Java methods. The constructor resolves each
 * class and method id once, and a failed lookup leaves a Method with a null id. The request
 * methods then go through call(), which skips such a Method, fetches the current thread's JNIEnv,
 * makes the Java strings, calls and releases the local references. takeException() ends each
 * attempted call, so an error in Java becomes a log line and the next JNI call starts with nothing
 * pending.
 */
#include "hosts/jni/JavaHost.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/run/Director.h"
#include "hosts/jni/JavaText.h"

namespace jnihost {
namespace {

constexpr const char* kActivity = "com/plumwick/tressaly/tressaly";
constexpr const char* kActivityBase = "com/plumwick/tressaly/TressalyActivityBase";
constexpr const char* kBridge = "com/plumwick/tressaly/TressalyBridge";
constexpr const char* kReturnsActivity = "()Lcom/plumwick/tressaly/tressaly;";

// "com/plumwick/tressaly/tressaly" -> "tressaly".
std::string shortName(const char* className) {
    const std::string_view name(className);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    return std::string(name.substr(name.rfind('/') + 1));
}

}  // namespace

JavaHost::JavaHost(JavaVM* vm, JNIEnv* env) : vm_(vm) {
    if (jclass object = env->FindClass("java/lang/Object")) {
        toString_ = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
        env->DeleteLocalRef(object);
    }
    // A failed lookup leaves an exception pending, and the FindClass calls below must not run with
    // one. toString_ then stays null and exceptions are logged without their text.
    env->ExceptionClear();
    // Inside JNI_OnLoad, FindClass searches with the class loader that loaded this library. On a
    // thread attached from native code it would search the system loader and miss the
    // application's classes.
    activity_ = findClass(env, kActivity);
    activityBase_ = findClass(env, kActivityBase);
    bridge_ = findClass(env, kBridge);
    callMultilang_ = findMethod(env, activity_, kActivity, "call_multilang", "(Ljava/lang/String;)V");
    showMore_ = findMethod(env, activity_, kActivity, "showMore", kReturnsActivity);
    hideMore_ = findMethod(env, activity_, kActivity, "hideMore", kReturnsActivity);
    mainScreenTrue_ = findMethod(env, activity_, kActivity, "mainScreenTrue", kReturnsActivity);
    mainScreenFalse_ = findMethod(env, activity_, kActivity, "mainScreenFalse", kReturnsActivity);
    getInstance_ = findMethod(env, activity_, kActivity, "getInstance", kReturnsActivity);
    getDeviceLanguage_ = findMethod(env, activity_, kActivity, "getDeviceLanguage", "()Ljava/lang/String;");
    showMessageBox_ =
        findMethod(env, activity_, kActivity, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V");
    showInterstitialAd_ = findMethod(env, activityBase_, kActivityBase, "showInterstitialAd", "()V");
    saveImage_ = findMethod(env, bridge_, kBridge, "SaveImageAndroidJNI", "(Ljava/lang/String;)V");
}

void JavaHost::releaseReferences(JNIEnv* env) {
    for (jclass* c : {&activity_, &activityBase_, &bridge_}) {
        if (*c) env->DeleteGlobalRef(*c);
        *c = nullptr;
    }
    // Method ids hold only while their class is loaded, which the global references ensured. A
    // null id makes call() return before it touches Java.
    for (Method* m : {&callMultilang_, &showMore_, &hideMore_, &mainScreenTrue_, &mainScreenFalse_, &getInstance_,
                      &getDeviceLanguage_, &showMessageBox_, &showInterstitialAd_, &saveImage_}) {
        m->owner = nullptr;
        m->id = nullptr;
    }
}

jclass JavaHost::findClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        // NoClassDefFoundError: each of its methods is named as missing below.
        env->ExceptionClear();
        return nullptr;
    }
    // A local reference dies when the native call returns, so only a global one can be kept in a
    // field.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

JavaHost::Method JavaHost::findMethod(JNIEnv* env, jclass owner, const char* ownerName, const char* name,
                                      const char* signature) {
    Method m;
    m.label = shortName(ownerName) + "." + name;
    // Decides which JNI call form call() uses. "()Ljava/lang/String;" contains ")L" and returns an
    // object; "(Ljava/lang/String;)V" has its L after the opening bracket and does not. A method
    // returning a primitive or an array would be taken for void, so it needs a new case here.
    m.returnsObject = std::string_view(signature).find(")L") != std::string_view::npos;
    if (!owner) {
        engine::logf(engine::LogLevel::Warning, "jni", "host: %s is missing (no class %s); the game goes on without it", m.label.c_str(), ownerName);
        return m;
    }
    m.id = env->GetStaticMethodID(owner, name, signature);
    if (!m.id) {
        // NoSuchMethodError, or an error from the class's static initialiser.
        env->ExceptionClear();
        engine::logf(engine::LogLevel::Warning, "jni", "host: %s%s is missing; the game goes on without it", m.label.c_str(), signature);
        return m;
    }
    // The owner is set only together with a valid id, so testing the id is enough in call().
    m.owner = owner;
    return m;
}

void JavaHost::call(const Method& m, std::initializer_list<std::string_view> texts, const ResultUse& use) const {
    if (!m.id) return;
    JNIEnv* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for at each call and never stored. GetEnv
    // does not attach the thread; it fails on one the VM does not know.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        engine::logf(engine::LogLevel::Warning, "jni", "host: %s asked from a thread the VM does not know; skipped", m.label.c_str());
        return;
    }
    std::vector<jvalue> args;
    args.reserve(texts.size());
    bool made = true;
    for (std::string_view text : texts) {
        jvalue v;
        v.l = toJava(env, text);
        made = made && v.l;
        args.push_back(v);
    }
    // A string that could not be made leaves its exception pending, so the method is not called
    // and the error is logged under its label.
    if (!made) {
        takeException(env, m.label);
    } else if (m.returnsObject) {
        jobject result = env->CallStaticObjectMethodA(m.owner, m.id, args.data());
        // After an exception the result means nothing, so `use` sees it only when the call
        // succeeded. It is a local reference released on the next line: `use` must copy what it
        // needs.
        if (!takeException(env, m.label) && use) use(env, result);
        if (result) env->DeleteLocalRef(result);
    } else {
        env->CallStaticVoidMethodA(m.owner, m.id, args.data());
        takeException(env, m.label);
    }
    // The enclosing native call may make many calls before it returns, so its local references are
    // given back here instead of piling up until then.
    for (jvalue& v : args)
        if (v.l) env->DeleteLocalRef(v.l);
}

bool JavaHost::takeException(JNIEnv* env, const std::string& label) const {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before toString runs, because JNI allows hardly any calls while an exception is
    // pending. `thrown` keeps the object reachable.
    env->ExceptionClear();
    std::string what = "an exception";
    if (thrown && toString_) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString_));
        // toString may throw as well; that second exception is dropped and the general wording
        // stays.
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (std::optional<std::string> t = fromJava(env, text)) what = *t;
        if (text) env->DeleteLocalRef(text);
    }
    if (thrown) env->DeleteLocalRef(thrown);
    engine::logf(engine::LogLevel::Warning, "jni", "host: %s threw %s; the game goes on", label.c_str(), what.c_str());
    return true;
}

engine::Size JavaHost::frameSize() const { return engine::Director::instance().frameSize(); }

std::string JavaHost::deviceLanguageCode() const {
    std::string code;
    // `code` stays empty when the method is missing, the thread is unknown or Java throws, and a
    // null string gives "" too, so all of these end in "en".
    call(getDeviceLanguage_, {}, [&code](JNIEnv* env, jobject result) {
        code = fromJava(env, static_cast<jstring>(result)).value_or("");
    });
    if (code.empty()) return "en";
    return code;
}

void JavaHost::sharePicture(const std::string& fileName) { call(saveImage_, {fileName}); }

void JavaHost::sendLanguageCode(const std::string& code) { call(callMultilang_, {code}); }

void JavaHost::showMoreButton() { call(showMore_, {}); }

void JavaHost::hideMoreButton() { call(hideMore_, {}); }

// Java has a separate method for each state, so the flag picks the method and is not passed as an
// argument.
void JavaHost::setHomeScreenPromotion(bool on) { call(on ? mainScreenTrue_ : mainScreenFalse_, {}); }

void JavaHost::showFullScreenAd() { call(showInterstitialAd_, {}); }

void JavaHost::handOverBackKey() { call(getInstance_, {}); }

void JavaHost::showMessageBox(const std::string& title, const std::string& text) {
    // Both are Java Strings, so the signature cannot catch a swap: the title must stay first.
    call(showMessageBox_, {title, text});
}

}  // namespace jnihost
