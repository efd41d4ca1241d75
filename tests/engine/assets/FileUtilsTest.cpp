/*
 * Checks file lookup, whole-file writing, the cleanup of leftovers and problem reporting against
 * real folders on disk. Tests build their own TempFolder and, where they need it, point the single
 * FileUtils instance at it. The content folder, the writable folder and the write listener
 * therefore outlive a test, and a test that relies on one has to set it first. Log output is
 * checked by taking Log::sequence() as a mark before a step and then asking for what was logged
 * since that mark.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/base/LogCheck.h"

using namespace engine;
namespace fs = std::filesystem;

// The files are laid out before the content folder is set, so the test does not depend on whether
// later additions would be noticed.
TEST(FileUtils, FindsContentByExactNameInAnySubfolder) {
    TempFolder folder;
    const std::string trailing = folder.write("sounds/voice/SO GOOD.mp3 ", "a");
    const std::string spaced = folder.write("pictures/Hair Salon Back.png", "b");
    const std::string top = folder.write("Twice.png", "top");
    folder.write("deeper/Twice.png", "deeper");
    FileUtils& files = FileUtils::instance();
    // The slash added here must not survive: contentFolder() is later expected to return the path
    // without it, which keeps joined paths free of a double slash.
    ASSERT_TRUE(files.setContentFolder(folder.path.string() + "/"));

    EXPECT_EQ(files.fullPathFor("SO GOOD.mp3 "), trailing);
    EXPECT_EQ(files.fullPathFor("SO GOOD.mp3"), "");  // the trailing blank is part of the name
    EXPECT_EQ(files.fullPathFor("Hair Salon Back.png"), spaced);
    EXPECT_EQ(files.fullPathFor("pictures/Hair Salon Back.png"), spaced);
    EXPECT_EQ(files.fullPathFor(spaced), spaced);
    EXPECT_EQ(files.fullPathFor("Twice.png"), top);  // the shallower one wins
    EXPECT_EQ(files.fullPathFor("deeper/Twice.png"), folder.path.string() + "/deeper/Twice.png");
    EXPECT_EQ(files.fullPathFor("hair salon back.png"), "");
    EXPECT_EQ(files.fullPathFor(""), "");
    EXPECT_EQ(files.fullPathFor("/no/such/file.png"), "");
    // Names that climb out of the pack find nothing, even where a file is there.
    EXPECT_EQ(files.fullPathFor("deeper/../Twice.png"), "");
    // On disk this name leaves the folder and comes straight back to an existing Twice.png, so an
    // empty result shows that the form of the name is refused, not that the file is absent.
    EXPECT_EQ(files.fullPathFor("../" + folder.path.filename().string() + "/Twice.png"), "");
    EXPECT_EQ(files.contentFolder(), folder.path.string());

    std::string bytes;
    ASSERT_TRUE(FileUtils::readFile(files.fullPathFor("SO GOOD.mp3 "), bytes));
    EXPECT_EQ(bytes, "a");
    EXPECT_FALSE(FileUtils::readFile(folder.path.string() + "/absent", bytes));

    const uint64_t mark = Log::sequence();
    // A failed change does not fall back to the earlier folder: Twice.png, found above, is no
    // longer found afterwards.
    EXPECT_FALSE(files.setContentFolder(folder.path.string() + "/no such folder"));
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning assets"});
    EXPECT_EQ(files.fullPathFor("Twice.png"), "");
}

TEST(FileUtils, WritableFolderIsMadeAndFilesAreReplacedWhole) {
    TempFolder folder;
    FileUtils& files = FileUtils::instance();
    const std::string writable = folder.path.string() + "/save/here";
    ASSERT_TRUE(files.setWritableFolder(writable));
    EXPECT_TRUE(fs::is_directory(writable));
    EXPECT_EQ(files.writablePath("UserDefault.xml"), writable + "/UserDefault.xml");

    const std::string path = files.writablePath("UserDefault.xml");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first version, longer"));
    // The second text is shorter (6 characters against 21), so writing over the old file in place
    // would leave a tail of the first version that the read below would show.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second"));
    std::string bytes;
    ASSERT_TRUE(FileUtils::readFile(path, bytes));
    EXPECT_EQ(bytes, "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(writable), fs::directory_iterator()), 1);  // no temporaries left

    ASSERT_TRUE(FileUtils::writeFileAtomically(folder.path.string() + "/new/folder/shot.png", "x"));
    EXPECT_TRUE(fs::exists(folder.path / "new/folder/shot.png"));

    // A folder where the file should go: refused with a log line, the folder untouched.
    const uint64_t mark = Log::sequence();
    EXPECT_FALSE(FileUtils::writeFileAtomically(writable, "x"));
    EXPECT_EQ(logcheck::problemsSince(mark), logcheck::Problems{"warning assets"});
    EXPECT_TRUE(fs::is_directory(writable));
    // A regular file sits in the middle of this path, so the folder cannot be created beneath it
    // and the call has to report failure.
    EXPECT_FALSE(files.setWritableFolder(path + "/below a file"));
}

TEST(FileUtils, SettingTheWritableFolderSweepsTemporariesOfUnfinishedWrites) {
    TempFolder folder;
    // A writer that is gone: a child that has exited and been reaped.
    const pid_t child = ::fork();
    // The child leaves through _exit so that it neither runs the exit handlers inherited from the
    // test process nor flushes its copies of buffered output a second time.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // After waitpid the child's id no longer belongs to a process; an unreaped child would still
    // hold it. The parent of the test process supplies an id that is still in use.
    const std::string dead = std::to_string(child), self = std::to_string(::getpid()),
                      alive = std::to_string(::getppid());
    // The flag tells whether the file must still exist after the sweep; the loop below compares it
    // directly with fs::exists.
    struct Case { std::string name; bool stays; };
    const Case cases[] = {
        {"UserDefault.xml.tmp" + dead, false},  // its writer was killed mid-write
        {"ImageLipstic.png.tmp" + self, false},  // this id, before this process wrote anything
        {"UserDefault.xml.tmp" + alive, true},   // a running process may still be writing it
        {"UserDefault.xml", true},
        {"notes.tmp", true},
        {"photo.tmp12a", true},
        {".tmp" + dead, true},                    // no name before the suffix: not ours
        {"big.tmp12345678901234", true},          // no process id is that long
    };
    for (const Case& c : cases) std::ofstream(folder.path / c.name) << "partial bytes";
    fs::create_directories(folder.path / ("sub.tmp" + dead));  // a folder is never ours
    const uint64_t mark = Log::sequence();
    ASSERT_TRUE(FileUtils::instance().setWritableFolder(folder.path.string()));
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder.path / c.name), c.stays) << c.name;
    EXPECT_TRUE(fs::is_directory(folder.path / ("sub.tmp" + dead)));
    // Two of the cases are swept, each holding the 13 characters of "partial bytes", which gives
    // the 26 bytes in the message.
    EXPECT_TRUE(Log::containsSince(mark, "removed 2 temporary file(s) (26 bytes)"));
    // Nothing left to sweep: no line.
    const uint64_t again = Log::sequence();
    ASSERT_TRUE(FileUtils::instance().setWritableFolder(folder.path.string()));
    EXPECT_TRUE(Log::entriesSince(again, LogLevel::Info).empty());
}

TEST(FileUtils, WriteListenerHearsOfEveryFileWrittenAndOfNoFailure) {
    TempFolder folder;
    std::vector<std::string> heard;
    // The listener is shared by the whole process and captures a local vector by reference, so it
    // has to be cleared before this test returns.
    FileUtils::setWriteListener([&](const std::string& path) { heard.push_back(path); });
    const std::string a = folder.path.string() + "/UserDefault.xml";
    const std::string b = folder.path.string() + "/sub/Image_Save.png";
    EXPECT_TRUE(FileUtils::writeFileAtomically(a, "one"));
    EXPECT_TRUE(FileUtils::writeFileAtomically(b, "two"));
    // The target is an existing folder, so the write fails and its path must not appear in the
    // list compared at the end.
    EXPECT_FALSE(FileUtils::writeFileAtomically(folder.path.string(), "a folder is no file"));
    FileUtils::setWriteListener({});
    EXPECT_TRUE(FileUtils::writeFileAtomically(a, "unheard"));
    EXPECT_EQ(heard, (std::vector<std::string>{a, b}));
}

TEST(FileUtils, MissingContentIsReportedOncePerNameAndFolder) {
    TempFolder folder;
    FileUtils& files = FileUtils::instance();
    files.setContentFolder(folder.path.string());
    const uint64_t mark = Log::sequence();
    // The result tells whether this call logged the problem: true for the first report of a name,
    // false for a repeat, which adds no line.
    EXPECT_TRUE(files.reportMissing("Reported Once.png"));
    EXPECT_FALSE(files.reportMissing("Reported Once.png"));
    EXPECT_TRUE(files.reportMissing("Other.png", "not a PNG file"));
    EXPECT_EQ(logcheck::problemsSince(mark), (logcheck::Problems{"warning assets", "warning assets"}));
    const std::vector<std::string> lines = logcheck::problemTextsSince(mark);  // each names the file, and why
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Reported Once.png"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Other.png (not a PNG file)"), std::string::npos) << lines[1];
    // Setting the content folder forgets the names already reported, even when the path is the
    // same as before.
    files.setContentFolder(folder.path.string());
    EXPECT_TRUE(files.reportMissing("Reported Once.png"));  // a new folder may well lack it again
}
