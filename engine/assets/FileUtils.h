// FileUtils: where content and saved files live, and whole-file reads and writes.
// Content is found by its exact file name (names may hold spaces, even a trailing
// one) anywhere under the content folder, or by its path relative to that folder;
// the folder is indexed once when it is set. The writable folder is chosen by the
// host and created when missing.
// Lifetime: one process-wide instance (`instance()`), used on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class FileUtils {
public:
    // The process-wide instance.
    static FileUtils& instance();

    // Sets the content folder and indexes every file under it; false (and one log
    // line) when it is not a readable folder, which leaves the index empty. Missing
    // names are reported afresh for the new folder.
    bool setContentFolder(const std::string& folder);
    // The absolute content folder, "" until one is set.
    const std::string& contentFolder() const { return contentFolder_; }
    // The absolute path of a content file by name, relative path or absolute path;
    // "" when there is no such file. A relative name that climbs with ".." finds
    // nothing: a name read from a content file must not reach outside the pack.
    std::string fullPathFor(std::string_view name) const;
    // Counts content-folder changes, so caches of found files know to start again.
    uint64_t contentGeneration() const { return contentGeneration_; }
    // True when `fullPathFor(name)` finds a file.
    bool contentExists(std::string_view name) const { return !fullPathFor(name).empty(); }

    // Sets the folder saved files go to, creating it when missing, and clears the
    // temporaries that writes cut short (a kill, a power cut) left there; false (and
    // one log line) when it cannot be made. Hosts set it once, before anything is written.
    bool setWritableFolder(const std::string& folder);
    // The absolute writable folder, ending in '/' ("" until one is set).
    const std::string& writableFolder() const { return writableFolder_; }
    // The absolute path a file of that name has in the writable folder; "" while there
    // is none, so nothing is ever read from or written to the current directory instead.
    std::string writablePath(std::string_view fileName) const;

    // Logs "missing content: NAME" (plus what is wrong, when given) the first time a
    // name is reported for the current content folder; true when it logged.
    bool reportMissing(std::string_view name, std::string_view problem = {});

    // Reads a whole file into `bytes`; false when it cannot be read.
    static bool readFile(const std::string& path, std::string& bytes);
    // Writes a file so that readers see the old or the new bytes, never a torn mix:
    // a temporary beside it, flushed to disk, then renamed over it. The folder is
    // created when missing. False (and one log line) on failure.
    static bool writeFileAtomically(const std::string& path, std::string_view bytes);
    // Calls `listener` with the path after every successful writeFileAtomically (a
    // browser host copies its saved files to lasting storage then); empty: nobody.
    static void setWriteListener(std::function<void(const std::string& path)> listener);

private:
    FileUtils() = default;
    // Removes the temporaries unfinished writes left in the writable folder (one log line).
    void sweepTemporaries();

    std::string contentFolder_;
    uint64_t contentGeneration_ = 0;
    std::string writableFolder_;
    // File name -> absolute path, and relative path -> absolute path.
    std::unordered_map<std::string, std::string> byName_;
    std::unordered_map<std::string, std::string> byRelativePath_;
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
