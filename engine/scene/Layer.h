// Layer: a full-screen node (content size = design size, placed by its lower-left
// corner, anchor (0.5, 0.5) choosing the centre of scale and rotation) that can take
// touches and the back key. Screens are layers; the director hands touch sets to every
// touch-enabled layer of the running scene (topmost first) and the back key to every
// layer whose keypad is on. Visibility does not stop a layer's input (a screen that
// hides itself decides for itself).
// Lifetime: a node like any other; input reaches it only while it is running.
#pragma once
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

class Layer : public Node {
public:
    // Makes an empty layer of the design size.
    static RefPtr<Layer> create();

    // Lets touch sets reach this layer (off by default).
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Lets the back key reach this layer (off by default).
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Touches that began (or moved, ended, were cancelled) in one input event; the
    // pointers are valid during the call only.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches);
    // The back key was pressed.
    virtual void keyBackClicked();

protected:
    Layer();

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
