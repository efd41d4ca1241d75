#include "engine/store/UserDefaults.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

std::unique_ptr<UserDefaults>& installed() {
    static std::unique_ptr<UserDefaults> store;
    return store;
}

}  // namespace

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {
    load();
}

std::unique_ptr<UserDefaults> UserDefaults::inWritableFolder() {
    const std::string path = FileUtils::instance().writablePath(kFileName);
    if (path.empty()) log(LogLevel::Warning, "store", "user defaults: no writable folder; values live in memory only");
    return std::make_unique<UserDefaults>(path);
}

UserDefaults& UserDefaults::shared() {
    std::unique_ptr<UserDefaults>& store = installed();
    if (!store) {
        log(LogLevel::Warning, "store", "user defaults: no store installed; values live in memory only");
        store = std::make_unique<UserDefaults>(std::string());
    }
    return *store;
}

void UserDefaults::setShared(std::unique_ptr<UserDefaults> store) {
    installed() = std::move(store);
}

void UserDefaults::load() {
    namespace fs = std::filesystem;
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;  // first run
    std::string bytes;
    if (!fs::is_regular_file(path_, ec) || !FileUtils::readFile(path_, bytes)) {
        logf(LogLevel::Warning, "store", "user defaults: cannot read %s; starting empty", path_.c_str());
        return;
    }
    std::string error;
    PlistValue root = parsePropertyList(bytes, &error);
    if (root.type() == PlistValue::Type::Dict) {
        values_ = std::move(root);
        return;
    }
    if (error.empty()) error = bytes.empty() ? "empty file" : "not a dictionary";
    // Keep the bad bytes for diagnosis; the next flush replaces the file itself.
    const std::string copy = path_ + ".corrupt";
    fs::copy_file(path_, copy, fs::copy_options::overwrite_existing, ec);
    logf(LogLevel::Warning, "store", "user defaults: %s is corrupt (%s); %s; starting empty", path_.c_str(), error.c_str(),
         ec ? "could not keep a copy" : ("kept a copy as " + copy).c_str());
}

const PlistValue* UserDefaults::find(const std::string& key, PlistValue::Type type) const {
    const PlistValue::Dict& dict = values_.dict();
    auto found = dict.find(key);
    return found != dict.end() && found->second.type() == type ? &found->second : nullptr;
}

bool UserDefaults::getBoolForKey(const std::string& key, bool defaultValue) const {
    const PlistValue* v = find(key, PlistValue::Type::Bool);
    return v ? v->asBool(defaultValue) : defaultValue;
}

void UserDefaults::setBoolForKey(const std::string& key, bool value) {
    values_.mutableDict()[key] = PlistValue::makeBool(value);
}

int UserDefaults::getIntegerForKey(const std::string& key, int defaultValue) const {
    const PlistValue* v = find(key, PlistValue::Type::Integer);
    if (!v) return defaultValue;
    const int64_t i = v->asInteger(defaultValue);
    return i < INT_MIN || i > INT_MAX ? defaultValue : static_cast<int>(i);
}

void UserDefaults::setIntegerForKey(const std::string& key, int value) {
    values_.mutableDict()[key] = PlistValue::makeInteger(value);
}

std::string UserDefaults::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const PlistValue* v = find(key, PlistValue::Type::String);
    return v ? v->asString(defaultValue) : defaultValue;
}

void UserDefaults::setStringForKey(const std::string& key, const std::string& value) {
    values_.mutableDict()[key] = PlistValue::makeString(value);
}

bool UserDefaults::flush() {
    if (path_.empty()) return true;
    // A failed write logs its own line and leaves the old file; values stay in memory.
    return FileUtils::writeFileAtomically(path_, writePropertyList(values_));
}

}  // namespace engine
