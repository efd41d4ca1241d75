// UserDefaults: the small key-value store that survives a restart (the player's
// language pick and a few flags). Bool, int and string values by key; flush() writes
// them as an XML property list, atomically, so a crash mid-flush leaves the old file
// or the new one, never a torn mix. A host that draws frames defers the writes: flush()
// then only marks the values due, and writeDue() once a frame writes them, once however
// many flushes came, on the store's writer thread.
// Lifetime: a host installs one process-wide store with setShared() at start-up; it
// lives until replaced or the process ends. Until then shared() answers a store kept
// in memory only. The file is read once, in the constructor; a file larger than
// kMaxFileBytes is not read but moved aside. The writer thread starts with the first
// deferred write and ends with the store, after finishing what it was handed. Main
// thread only.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/PropertyList.h"

namespace engine {

class UserDefaults {
public:
    // The file name used inside the writable folder.
    static constexpr const char* kFileName = "UserDefault.xml";
    // A settings file holds a few keys; one larger than this is not ours to parse.
    static constexpr long long kMaxFileBytes = 1024 * 1024;

    // A store backed by the file at `path` (read now); "" keeps values in memory only.
    explicit UserDefaults(std::string path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;
    // A store backed by "UserDefault.xml" in FileUtils' writable folder; with no writable
    // folder, a store in memory only (one log line).
    static std::unique_ptr<UserDefaults> inWritableFolder();

    // The installed store (an in-memory one when none was installed).
    static UserDefaults& shared();
    // Installs the process-wide store; nullptr goes back to a fresh in-memory one.
    static void setShared(std::unique_ptr<UserDefaults> store);

    // The bool under key, or the default when absent or stored as another type.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    // Stores a bool under key (in memory until flush).
    void setBoolForKey(const std::string& key, bool value);
    // The int under key, or the default when absent, another type or out of range.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    // Stores an int under key (in memory until flush).
    void setIntegerForKey(const std::string& key, int value);
    // The string under key, or the default when absent or stored as another type.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    // Stores a string under key (in memory until flush).
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every value to the file, atomically; false (and one log line) on failure.
    // With deferred writes, marks the values due for the next writeDue() and answers true.
    bool flush();
    // Turns deferred writes on or off (off: what is due is written first, and waited for).
    void setDeferredWrites(bool on);
    bool hasDeferredWrites() const { return deferred_; }
    // Hands the values to the writer thread when a flush made them due since the last call.
    void writeDue();
    // Blocks until every write handed to the writer thread is on disk (or failed).
    void waitForWrites();
    // The backing file ("" for a store in memory only).
    const std::string& path() const { return path_; }

private:
    class Writer;
    void load();
    const PlistValue* find(const std::string& key, PlistValue::Type type) const;

    std::string path_;
    PlistValue values_ = PlistValue::makeDict();
    bool deferred_ = false;
    bool due_ = false;
    std::unique_ptr<Writer> writer_;  // made at the first deferred write
};

}  // namespace engine
