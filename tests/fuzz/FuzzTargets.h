// Fuzz targets: each takes one input of any bytes, feeds it to one of the parsers that
// read files or host text, and checks what must hold for every input (what parses writes
// back and parses the same, a decoded picture survives encoding, a store keeps what was
// set). A broken promise goes to `failed`, which each driver defines: the libFuzzer
// driver aborts so the input is kept, the regression test reports a test failure.
// Stateless apart from the user-defaults target's scratch folder (made once per process).
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

struct Target {
    const char* name;  // also the folder of its seeds, regression inputs and dictionary
    void (*run)(std::string_view input);
};

// Every target.
std::span<const Target> targets();
// The target of that name, or null.
const Target* findTarget(std::string_view name);
// Reports a broken promise for one input (defined by the driver).
void failed(const char* target, const std::string& what);

void propertyList(std::string_view input);
void png(std::string_view input);
void userDefaults(std::string_view input);
void particle(std::string_view input);
void script(std::string_view input);

}  // namespace fuzz
