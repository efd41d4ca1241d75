/*
 * Indexes a content folder, answers name lookups from that index, and reads and writes whole
 * files. Setting the content folder rebuilds two maps, one by relative path and one by bare file
 * name, and lookups try them in that order before turning to the disk. The writable folder is
 * separate state, and paths into it stay empty until it is set. Reading and writing take complete
 * paths and use nothing from the instance; a successful write ends by calling one process-wide
 * listener.
 */
#include "engine/assets/FileUtils.h"

#include <atomic>
#include <sys/stat.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The error-code overload makes a missing or unreachable path a plain false instead of an
// exception.
bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Gives a folder one spelling without a trailing slash, so callers can append "/" themselves:
// "/game/a/../data/" becomes "/game/data". The root keeps its only slash. If no absolute path can
// be made, the text is normalized as given.
std::string absoluteText(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(folder, ec);
    if (ec) p = folder;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::function<void(const std::string&)>& writeListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

// write() may take only part of the bytes: if 4 of 10 go out, the loop continues with the other 6.
// A signal that interrupts it is retried; after any other error errno is left for the caller to
// report.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

bool FileUtils::setContentFolder(const std::string& folder) {
    // Cleared before the folder is checked, so a failed call does not leave the old folder's files
    // findable. The generation rises in that case too.
    byName_.clear();
    byRelativePath_.clear();
    reported_.clear();
    ++contentGeneration_;
    contentFolder_ = absoluteText(folder);
    std::error_code ec;
    if (!fs::is_directory(contentFolder_, ec)) {
        logf(LogLevel::Warning, "assets", "content folder '%s' is not a folder", contentFolder_.c_str());
        return false;
    }
    // Shallowest first, then by path, so a name found twice resolves the same way every run.
    std::vector<std::pair<size_t, std::string>> files;
    const auto options = fs::directory_options::follow_directory_symlink | fs::directory_options::skip_permission_denied;
    for (auto it = fs::recursive_directory_iterator(contentFolder_, options, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Entries deeper than this are neither indexed nor entered.
        if (it.depth() > 32) {  // a symlink loop
            it.disable_recursion_pending();
            continue;
        }
        // A separate error code, so one unreadable entry is skipped without ending the listing
        // through ec.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string relative = it->path().lexically_relative(contentFolder_).string();
        files.emplace_back(static_cast<size_t>(std::count(relative.begin(), relative.end(), '/')), relative);
    }
    // The files listed before the error are still indexed, and the call still returns true.
    if (ec) logf(LogLevel::Warning, "assets", "content folder '%s': listing stopped: %s", contentFolder_.c_str(), ec.message().c_str());
    std::sort(files.begin(), files.end());
    for (const auto& [depth, relative] : files) {
        const std::string full = contentFolder_ + "/" + relative;
        // emplace keeps the first entry, which is why the sort order matters: with "a.png" and
        // "ui/a.png", the bare name "a.png" gives the top one, and the other is reached by its
        // relative path.
        byRelativePath_.emplace(relative, full);
        byName_.emplace(fs::path(relative).filename().string(), full);
    }
    return true;
}

std::string FileUtils::fullPathFor(std::string_view name) const {
    if (name.empty()) return {};
    const std::string key(name);
    if (key.front() == '/') return isRegularFile(key) ? key : std::string();
    // Compares whole path components, so a name such as "a..b.png" is still allowed.
    for (const fs::path& part : fs::path(key))
        if (part == "..") return {};
    if (auto it = byRelativePath_.find(key); it != byRelativePath_.end()) return it->second;
    if (auto it = byName_.find(key); it != byName_.end()) return it->second;
    // A file added after the folder was indexed.
    if (!contentFolder_.empty()) {
        // Only the path from the content root is tried, so a file added later in a subfolder is
        // not found by its bare name.
        std::string direct = contentFolder_ + "/" + key;
        if (isRegularFile(direct)) return direct;
    }
    return {};
}

bool FileUtils::setWritableFolder(const std::string& folder) {
    const std::string absolute = absoluteText(folder);
    std::error_code ec;
    fs::create_directories(absolute, ec);
    if (!fs::is_directory(absolute, ec)) {
        logf(LogLevel::Warning, "assets", "writable folder '%s' cannot be made", absolute.c_str());
        // Emptied so that writablePath gives "" instead of a path in the previous folder.
        writableFolder_.clear();
        return false;
    }
    writableFolder_ = absolute == "/" ? absolute : absolute + "/";
    sweepTemporaries();
    return true;
}

namespace {

// The writer's process id when `name` is a temporary of writeFileAtomically
// ("NAME.tmp" and digits, NAME not empty); -1 otherwise.
long temporaryOwner(const std::string& name) {
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || at + 4 == name.size() || name.size() - at > 4 + 9) return -1;
    long pid = 0;
    for (size_t i = at + 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

}  // namespace

void FileUtils::sweepTemporaries() {
    // A write cut short (a kill, a power cut) leaves its temporary for good. One whose
    // writer is gone is nobody's; this process has written nothing here yet, so its own
    // id (a reused one, or the browser's fixed one) is stale too. Another running game
    // may still be writing: its temporaries stay.
    std::error_code ec;
    size_t removed = 0;
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(writableFolder_, ec)) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        const long owner = temporaryOwner(entry.path().filename().string());
        if (owner < 0) continue;
        const bool gone = owner == long(::getpid()) || (::kill(pid_t(owner), 0) != 0 && errno == ESRCH);
        if (!gone) continue;
        const uintmax_t size = entry.file_size(fileEc);
        if (fs::remove(entry.path(), fileEc)) {
            ++removed;
            bytes += fileEc ? 0 : size;
        }
    }
    if (removed > 0)
        logf(LogLevel::Info, "assets", "writable folder: removed %zu temporary file(s) (%ju bytes) left by unfinished writes",
             removed, bytes);
}

std::string FileUtils::writablePath(std::string_view fileName) const {
    if (writableFolder_.empty()) return {};
    return writableFolder_ + std::string(fileName);
}

bool FileUtils::reportMissing(std::string_view name, std::string_view problem) {
    // Only the name is remembered, so a second report of it stays silent even with a different
    // problem.
    if (!reported_.emplace(name).second) return false;
    if (problem.empty())
        logf(LogLevel::Warning, "assets", "missing content: %.*s", static_cast<int>(name.size()), name.data());
    else
        logf(LogLevel::Warning, "assets", "missing content: %.*s (%.*s)", static_cast<int>(name.size()), name.data(),
             static_cast<int>(problem.size()), problem.data());
    return true;
}

bool FileUtils::readFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // One block of the file's size, so a large file (a font) is not copied as it grows.
    struct stat info {};
    // The size is only a hint: when it is unknown or zero, the loop below still reads to the end.
    if (::fstat(::fileno(f), &info) == 0 && info.st_size > 0) bytes.reserve(size_t(info.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, f);
        bytes.append(buffer, n);
        // A short read means either the end of the file or an error, and ferror tells them apart.
        // After an error, `bytes` keeps what was read so far.
        if (n < sizeof buffer) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    return ok;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    std::error_code ec;
    // A failure here is not checked, because the open below then fails and is reported.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Each write its own temporary file, so two threads writing one file never share one.
    static std::atomic<unsigned> writes{0};
    // It lies in the target's own folder because rename() cannot move a file across file systems.
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logf(LogLevel::Warning, "assets", "cannot write '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved because close() may overwrite the errno of a failed write or fsync.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        logf(LogLevel::Warning, "assets", "cannot write '%s': %s", path.c_str(), std::strerror(written && closed ? errno : savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself survive a power cut.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder does not fail the write, as the new file is already in
    // place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Runs on the thread that wrote the file, after the rename, so the listener can already read
    // the new bytes.
    if (writeListener()) writeListener()(path);
    return true;
}

// There is a single listener; setting another replaces it.
void FileUtils::setWriteListener(std::function<void(const std::string& path)> listener) {
    writeListener() = std::move(listener);
}

}  // namespace engine
