// UserDefaults: the small key-value store that survives a restart (the player's
// language pick and a few flags). Bool, int and string values by key; flush() writes
// them as an XML property list, atomically, so a crash mid-flush leaves the old file
// or the new one, never a torn mix.
// Lifetime: a host installs one process-wide store with setShared() at start-up; it
// lives until replaced or the process ends. Until then shared() answers a store kept
// in memory only. The file is read once, in the constructor. Main thread only.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/PropertyList.h"

namespace engine {

class UserDefaults {
public:
    // The file name used inside the writable folder.
    static constexpr const char* kFileName = "UserDefault.xml";

    // A store backed by the file at `path` (read now); "" keeps values in memory only.
    explicit UserDefaults(std::string path);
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
    bool flush();
    // The backing file ("" for a store in memory only).
    const std::string& path() const { return path_; }

private:
    void load();
    const PlistValue* find(const std::string& key, PlistValue::Type type) const;

    std::string path_;
    PlistValue values_ = PlistValue::makeDict();
};

}  // namespace engine
