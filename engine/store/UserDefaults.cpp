#include "engine/store/UserDefaults.h"

#include <climits>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/assets/FileUtils.h"
#include "engine/base/Installed.h"
#include "engine/base/Log.h"

namespace engine {

// One thread that writes the file, so the frame never waits for the disk. A write handed
// over while another waits replaces it: only the newest values matter.
class UserDefaults::Writer {
public:
    explicit Writer(std::string path) : path_(std::move(path)), thread_([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();  // what was handed over is written first
    }

    void hand(std::string bytes) {
        {
            std::lock_guard lock(mutex_);
            next_ = std::move(bytes);
        }
        wake_.notify_all();
    }

    void wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !next_ && !busy_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return next_ || stop_; });
            if (!next_) return;  // stopping with nothing left
            std::string bytes = std::move(*next_);
            next_.reset();
            busy_ = true;
            lock.unlock();
            // A failed write logs its own line; the values stay in memory for the next one.
            FileUtils::writeFileAtomically(path_, bytes);
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
    }

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<std::string> next_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest is made
};

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {
    load();
}

UserDefaults::~UserDefaults() {
    // Values flushed but not yet handed over still reach the file.
    writeDue();
}

std::unique_ptr<UserDefaults> UserDefaults::inWritableFolder() {
    const std::string path = FileUtils::instance().writablePath(kFileName);
    if (path.empty()) log(LogLevel::Warning, "store", "user defaults: no writable folder; values live in memory only");
    return std::make_unique<UserDefaults>(path);
}

UserDefaults& UserDefaults::shared() {
    return Installed<UserDefaults>::get([] {
        log(LogLevel::Warning, "store", "user defaults: no store installed; values live in memory only");
        return std::make_unique<UserDefaults>(std::string());
    });
}

void UserDefaults::setShared(std::unique_ptr<UserDefaults> store) { Installed<UserDefaults>::set(std::move(store)); }

void UserDefaults::load() {
    namespace fs = std::filesystem;
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;  // first run
    const bool regular = fs::is_regular_file(path_, ec);
    const uintmax_t size = regular ? fs::file_size(path_, ec) : 0;
    if (regular && !ec && size > static_cast<uintmax_t>(kMaxFileBytes)) {
        // Parsing it would cost hundreds of megabytes, and every flush would write it all
        // back. Moved, not copied: a copy would cost as much again.
        const std::string aside = path_ + ".corrupt";
        fs::rename(path_, aside, ec);
        logf(LogLevel::Warning, "store", "user defaults: %s is %ju bytes, more than settings ever take (%lld); %s; starting empty",
             path_.c_str(), size, kMaxFileBytes, ec ? "could not move it aside" : ("kept it as " + aside).c_str());
        return;
    }
    std::string bytes;
    if (!regular || !FileUtils::readFile(path_, bytes)) {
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

// The result points into values_, so use it before that entry changes.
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
    // The stored number has 64 bits: 3000000000 exceeds INT_MAX (2147483647), so the default comes
    // back instead of a truncated value.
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
    if (deferred_) {
        due_ = true;
        return true;
    }
    // A failed write logs its own line and leaves the old file; values stay in memory.
    return FileUtils::writeFileAtomically(path_, writePropertyList(values_));
}

void UserDefaults::setDeferredWrites(bool on) {
    if (deferred_ && !on) {
        writeDue();
        waitForWrites();  // a write of this thread must not race the writer's on the same file
    }
    deferred_ = on;
}

void UserDefaults::writeDue() {
    if (!due_ || path_.empty()) return;
    due_ = false;
    if (!writer_) writer_ = std::make_unique<Writer>(path_);
    writer_->hand(writePropertyList(values_));
}

void UserDefaults::waitForWrites() {
    if (writer_) writer_->wait();
}

}  // namespace engine
