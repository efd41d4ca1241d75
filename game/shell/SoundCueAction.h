// SoundCueAction: a timed action that plays one effect when it starts and stops that
// effect when it ends (after its duration, or early when its node stops its actions or
// leaves the tree), so a cue never sounds longer than its duration. Celebrations use
// it after a delay in a sequence; on a layer that goes away, the cue goes quiet too.
// Lifetime: a Ref like every action; it owns only its file name and the effect id.
#pragma once
#include <string>

#include "engine/action/ActionInterval.h"
#include "engine/base/Ref.h"

class SoundCueAction : public engine::ActionInterval {
public:
    // A cue of `duration` seconds for the effect file.
    static engine::RefPtr<SoundCueAction> create(const std::string& fileName, float duration);

    // Plays the effect once and keeps its id.
    void startWithTarget(engine::Node* target) override;
    // Stops the effect it started.
    void stop() override;

    // A new cue with the same file and duration (a sound has no direction).
    engine::RefPtr<SoundCueAction> reverse() const;
    // A new cue with the same file and duration.
    engine::RefPtr<SoundCueAction> clone() const;

    const std::string& getFileName() const { return fileName_; }
    // The id of the effect it started (0 until started).
    unsigned getID() const { return id_; }

private:
    SoundCueAction(std::string fileName, float duration);

    std::string fileName_;
    unsigned id_ = 0;
};
