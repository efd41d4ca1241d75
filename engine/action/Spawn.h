// Spawn: runs actions side by side; it lasts as long as the longest. Each action is
// stopped as soon as its own duration is over.
// Lifetime: a Ref; it holds its actions.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Runs `actions` together (null ones are skipped).
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<char> running_;  // per action: started and not yet stopped
};

}  // namespace engine
