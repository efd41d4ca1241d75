// PendingPicture: the pixels of a texture that are still being made elsewhere (a picture
// decoding on a worker thread), with the coverage the renderer asks of them worked out
// there too. The maker runs once, on whichever thread gets to it first: a worker through
// run(), or the main thread through take() when it needs the pixels before any worker
// started. take() waits for a maker already running, so a texture always shows its whole
// picture, never a part.
// Lifetime: shared by the job that makes it and the texture waiting for it.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/draw/Image.h"
#include "engine/draw/TextureCoverage.h"

namespace engine {

// What a maker gives: the pixels, their coverage and, when the picture could not be
// made, why (the pixels are then a stand-in).
struct PreparedPicture {
    Image image;
    TextureCoverage coverage;
    std::string error;
};

class PendingPicture {
public:
    explicit PendingPicture(std::function<PreparedPicture()> make) : make_(std::move(make)) {}

    // Makes the picture here unless another thread has started; any thread may call it.
    void run();
    // The picture, made here if nobody started it, else waited for; once only.
    PreparedPicture take();
    // True once the picture is made.
    bool isReady() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::function<PreparedPicture()> make_;
    bool started_ = false;
    std::optional<PreparedPicture> result_;
};

}  // namespace engine
