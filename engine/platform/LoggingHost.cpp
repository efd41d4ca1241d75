/*
 * Turns requests to the host into Info log lines tagged "host", changing no state. The locale
 * lookup is static and the constructor does not call it, so a caller can run it first and pass the
 * result in as the language.
 */
#include "engine/platform/LoggingHost.h"

#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

LoggingHost::LoggingHost(Size frame, std::string languageCode, std::string writableFolder)
    : frame_(frame), language_(std::move(languageCode)), writableFolder_(std::move(writableFolder)) {}

std::string LoggingHost::languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. Past here value[0] exists, and the left-to-right test
        // stops at the terminator before reading beyond it.
        if (!value || !*value) continue;
        // "hr_HR.UTF-8" -> "hr"; "C" and "POSIX" say nothing about a language.
        if (std::isalpha(static_cast<unsigned char>(value[0])) && std::isalpha(static_cast<unsigned char>(value[1])) &&
            (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@')) {
            std::string code{static_cast<char>(std::tolower(static_cast<unsigned char>(value[0]))),
                             static_cast<char>(std::tolower(static_cast<unsigned char>(value[1])))};
            return code;
        }
        break;  // the first variable set decides, as in the C library
    }
    // Also reached when the first set variable fails the test: LC_ALL=C with LANG=hr_HR.UTF-8
    // gives "en", as does a three-letter "fil_PH".
    return "en";
}

void LoggingHost::sharePicture(const std::string& fileName) {
    std::string path = writableFolder_;
    // An empty folder gets no slash, so the bare file name is logged rather than a path at the
    // root.
    if (!path.empty() && path.back() != '/') path += '/';
    logf(LogLevel::Info, "host", "host: sharePicture %s%s", path.c_str(), fileName.c_str());
}

void LoggingHost::sendLanguageCode(const std::string& code) {
    logf(LogLevel::Info, "host", "host: sendLanguageCode %s", code.c_str());
}

void LoggingHost::showMoreButton() {
    log(LogLevel::Info, "host", "host: showMoreButton");
}

void LoggingHost::hideMoreButton() {
    log(LogLevel::Info, "host", "host: hideMoreButton");
}

void LoggingHost::setHomeScreenPromotion(bool on) {
    logf(LogLevel::Info, "host", "host: setHomeScreenPromotion %s", on ? "true" : "false");
}

void LoggingHost::showFullScreenAd() {
    log(LogLevel::Info, "host", "host: showFullScreenAd");
}

void LoggingHost::handOverBackKey() {
    log(LogLevel::Info, "host", "host: handOverBackKey");
}

void LoggingHost::showMessageBox(const std::string& title, const std::string& text) {
    // The quotes keep title and text apart when either is empty or has spaces.
    logf(LogLevel::Info, "host", "host: showMessageBox \"%s\" \"%s\"", title.c_str(), text.c_str());
}

}  // namespace engine
