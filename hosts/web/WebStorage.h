// WebStorage: makes the writable folder last across visits. The page mounts it on the
// browser's IndexedDB (IDBFS) and loads it before the game starts; this copies it
// back to IndexedDB after every file the engine writes there (the settings flush,
// the make-up captures, the shared picture), one copy at a time.
// Lifetime: watch() installs a FileUtils write listener for the rest of the process.
#pragma once
#include <string>

namespace web {

class WebStorage {
public:
    // Saves `folder` to lasting storage after each write under it.
    static void watch(const std::string& folder);
};

}  // namespace web
