// SampleTarget: a ScriptTarget running SampleLayer, for the runner's own tests and for
// trying scripts before the game is plugged in. Variables: "taps" (button presses),
// "touches" (touches that reached the layer), "backs", "inBackground" (bool) and
// "scale" (the last ScaleMyView argument). Host callbacks: "ScaleMyView ARG",
// "Ping ARG" (logs "sample: ping ARG"), "Warn ARG" (the same as a warning) and "Play
// ARG" (plays the effect ARG).
// Lifetime: the sample scene belongs to the Director; the target only points at it.
#pragma once
#include "hosts/headless/SampleLayer.h"
#include "hosts/headless/ScriptTarget.h"

namespace headless {

class SampleTarget : public ScriptTarget {
public:
    void start(const ScriptOptions& options) override;
    void background() override;
    void foreground() override;
    bool hostCallback(const std::string& name, const std::string& arg) override;
    std::optional<std::string> variable(const std::string& name) override;

private:
    SampleLayer* layer() const;

    bool inBackground_ = false;
    std::string scale_ = "0";
};

}  // namespace headless
