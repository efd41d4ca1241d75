// Every committed seed and regression input of tests/fuzz fed to its target in the
// ordinary builds, no fuzzer needed: what a fuzzer once found stays fixed. Each input
// may also raise the process's peak memory by no more than a tablet can spare.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

void fuzz::failed(const char* target, const std::string& what) { ADD_FAILURE() << "fuzz " << target << ": " << what; }

namespace {

constexpr long kMostMegabytesPerInput = 256;

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class FuzzInputs : public testing::TestWithParam<const char*> {};

TEST_P(FuzzInputs, KeepEveryPromise) {
    const fuzz::Target* target = fuzz::findTarget(GetParam());
    ASSERT_NE(target, nullptr);
    std::vector<fs::path> inputs;
    for (const char* kind : {"seeds", "regressions"}) {
        const fs::path folder = fs::path(TRESSALY_SOURCE_DIR) / "tests/fuzz" / kind / target->name;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << "no seeds or regression inputs for " << target->name;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        std::string bytes;
        ASSERT_TRUE(engine::FileUtils::readFile(input.string(), bytes));
        const long before = peakMegabytes();
        target->run(bytes);
        EXPECT_LE(peakMegabytes() - before, kMostMegabytesPerInput) << "peak memory grew by this many MB";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, testing::Values("plist", "png", "userdefaults", "particle", "script"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
