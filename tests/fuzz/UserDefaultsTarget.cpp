// The input is the settings file as found on the tablet. Whatever it holds, the store
// loads, answers every key with the default for a type it was not stored as, and keeps
// what was set (and every readable value it loaded) through a flush and a reload.
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/assets/PropertyList.h"
#include "engine/store/UserDefaults.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

using engine::PlistValue;
using engine::UserDefaults;

// A scratch folder of this process, in memory where the system has one (every input is
// written and flushed there), removed when the process ends.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        pattern += "/tressaly-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        path = made ? made : "/tmp";
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (path != "/tmp") std::filesystem::remove_all(path, ec);
    }
};

void check(bool ok, const std::string& what) {
    if (!ok) failed("userdefaults", what);
}

// What the store must answer for a loaded value, read with each getter.
void checkRead(const UserDefaults& store, const std::string& key, const PlistValue& stored) {
    const bool isBool = stored.type() == PlistValue::Type::Bool;
    const bool isString = stored.type() == PlistValue::Type::String;
    const int64_t wide = stored.asInteger();
    const bool isInt = stored.type() == PlistValue::Type::Integer && wide >= INT_MIN && wide <= INT_MAX;
    check(store.getBoolForKey(key, true) == (isBool ? stored.asBool() : true) &&
              store.getBoolForKey(key, false) == (isBool ? stored.asBool() : false),
          "bool read of '" + key + "'");
    check(store.getIntegerForKey(key, -7) == (isInt ? static_cast<int>(wide) : -7) &&
              store.getIntegerForKey(key, 7) == (isInt ? static_cast<int>(wide) : 7),
          "integer read of '" + key + "'");
    check(store.getStringForKey(key, "fallback") == (isString ? stored.asString() : "fallback"),
          "string read of '" + key + "'");
}

}  // namespace

void userDefaults(std::string_view input) {
    static const ScratchFolder folder;
    const std::string path = folder.path + "/" + UserDefaults::kFileName;
    std::filesystem::remove(path + ".corrupt");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(input.data(), static_cast<std::streamsize>(input.size()));

    const PlistValue file = engine::parsePropertyList(input);
    const PlistValue::Dict loaded = file.type() == PlistValue::Type::Dict ? file.dict() : PlistValue::Dict();
    UserDefaults store(path);
    for (const auto& [key, value] : loaded) checkRead(store, key, value);

    // Values to set, taken from the input: a key from its first bytes (never one of the
    // two fixed keys below), a text of the rest.
    const std::string key = "key " + std::string(input.substr(0, 12));
    const std::string text(input.substr(std::min<size_t>(input.size(), 12)));
    const int number = static_cast<int>(std::hash<std::string_view>()(input));
    store.setIntegerForKey(key, number);
    store.setStringForKey("text", text);
    store.setBoolForKey("flag", input.size() % 2 == 1);
    check(store.flush(), "flush failed");

    const UserDefaults again(path);
    check(again.getIntegerForKey(key, number ^ 1) == number, "the integer set was not kept");
    check(again.getStringForKey("text", text + "?") == text, "the text set was not kept");
    check(again.getBoolForKey("flag", input.size() % 2 == 0) == (input.size() % 2 == 1), "the flag set was not kept");
    for (const auto& [k, value] : loaded)
        if (k != key && k != "text" && k != "flag") checkRead(again, k, value);
}

}  // namespace fuzz
