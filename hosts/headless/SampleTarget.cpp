/*
 * Runs the sample screen for a script and answers its questions by name. start() puts a new scene
 * in the Director, host callbacks act or store their argument, and variable() reads the results
 * from this object or from the running layer's counters.
 */
#include "hosts/headless/SampleTarget.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/run/Director.h"

namespace headless {

void SampleTarget::start(const ScriptOptions&) {
    engine::Director& d = engine::Director::instance();
    d.setFrameSize(engine::Director::kDesignSize);
    d.runWithScene(SampleLayer::scene());
    // These two live outside the scene, so a new scene alone would not reset them.
    inBackground_ = false;
    scale_ = std::string(1, '0');
}

// Searches the running scene on each call instead of keeping a pointer, which a later start()
// could leave stale; null when no direct child is a SampleLayer.
SampleLayer* SampleTarget::layer() const {
    engine::Scene* s = engine::Director::instance().runningScene();
    if (!s) return nullptr;
    for (const auto& c : s->children())
        if (auto* l = dynamic_cast<SampleLayer*>(c.get())) return l;
    return nullptr;
}

void SampleTarget::background() {
    inBackground_ = true;
    ScriptTarget::background();
}

void SampleTarget::foreground() {
    inBackground_ = false;
    ScriptTarget::foreground();
}

bool SampleTarget::hostCallback(const std::string& name, const std::string& arg) {
    if (name == "ScaleMyView") {
        // Kept as unparsed text: after an argument of "2", variable "scale" reads "2".
        scale_ = arg;
        return true;
    }
    if (name == "Play") {
        engine::AudioEngine::shared().playEffect(arg);
        return true;
    }
    if (name == "Warn") {
        engine::log(engine::LogLevel::Warning, "headless", "sample: warn " + arg);
        return true;
    }
    if (name == "Ping") {
        engine::log(engine::LogLevel::Info, "headless", "sample: ping " + arg);
        return true;
    }
    return false;
}

std::optional<std::string> SampleTarget::variable(const std::string& name) {
    const SampleLayer* l = layer();
    if (name == "inBackground") return inBackground_ ? "true" : "false";
    if (name == "scale") return scale_;
    // The names above need no layer; the counters below do, and have no value without one.
    if (!l) return std::nullopt;
    if (name == "taps") return std::to_string(l->buttonPresses());
    if (name == "touches") return std::to_string(l->touchesBegan());
    if (name == "backs") return std::to_string(l->backKeys());
    return std::nullopt;
}

}  // namespace headless
