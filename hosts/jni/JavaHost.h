// JavaHost: the Host that reaches the Java host's static methods through JNI — the
// activity com.plumwick.tressaly.tressaly, its base TressalyActivityBase and the
// bridge class TressalyBridge. Classes and method ids are looked up once, when the
// library loads, and kept (classes as global references); a method the host lacks is
// named in one log line then and skipped from then on. A call that throws is named in
// one log line and its exception cleared: no native call returns with one pending.
// Lifetime: made by JNI_OnLoad and installed as the process-wide Host. Its calls come
// on the render thread, inside a native call of that thread. releaseReferences()
// (JNI_OnUnload) drops the global references; the destructor calls nothing in Java,
// because at process exit the VM may be gone already.
#pragma once
#include <jni.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/platform/Host.h"

namespace jnihost {

class JavaHost : public engine::Host {
public:
    // Looks up the host's classes and methods with the loading thread's `env`.
    JavaHost(JavaVM* vm, JNIEnv* env);
    // Drops the global references; every later call is skipped.
    void releaseReferences(JNIEnv* env);

    // The surface the game was started on.
    engine::Size frameSize() const override;
    // tressaly.getDeviceLanguage(), asked afresh each time; "en" when it gives none.
    std::string deviceLanguageCode() const override;
    // TressalyBridge.SaveImageAndroidJNI(fileName).
    void sharePicture(const std::string& fileName) override;
    // tressaly.call_multilang(code).
    void sendLanguageCode(const std::string& code) override;
    // tressaly.showMore().
    void showMoreButton() override;
    // tressaly.hideMore().
    void hideMoreButton() override;
    // tressaly.mainScreenTrue() or mainScreenFalse().
    void setHomeScreenPromotion(bool on) override;
    // TressalyActivityBase.showInterstitialAd().
    void showFullScreenAd() override;
    // tressaly.getInstance().
    void handOverBackKey() override;
    // tressaly.showMessageBox(title, text).
    void showMessageBox(const std::string& title, const std::string& text) override;

private:
    struct Method {
        std::string label;  // "tressaly.showMore", for the log
        jclass owner = nullptr;
        jmethodID id = nullptr;
        bool returnsObject = false;
    };
    using ResultUse = std::function<void(JNIEnv*, jobject)>;

    jclass findClass(JNIEnv* env, const char* name);
    Method findMethod(JNIEnv* env, jclass owner, const char* ownerName, const char* name, const char* signature);
    // Calls `m` with these texts as its String arguments; a result is handed to `use`.
    void call(const Method& m, std::initializer_list<std::string_view> texts, const ResultUse& use = {}) const;
    // True (after one log line and clearing it) when a Java exception is pending.
    bool takeException(JNIEnv* env, const std::string& label) const;

    JavaVM* vm_;
    jmethodID toString_ = nullptr;  // Object.toString, to name an exception
    jclass activity_ = nullptr, activityBase_ = nullptr, bridge_ = nullptr;
    Method callMultilang_, showMore_, hideMore_, mainScreenTrue_, mainScreenFalse_, getInstance_,
        getDeviceLanguage_, showMessageBox_, showInterstitialAd_, saveImage_;
};

}  // namespace jnihost
