// PendingPicture: the pixels of a texture that are still being made elsewhere (a picture
// decoding on a worker thread), with the coverage the renderer asks of them worked out
// there too. A background task: a texture that needs the pixels before a worker started
// makes them itself, and waits for a worker that has, so it always shows its whole
// picture, never a part.
// Lifetime: shared by the job that makes it and the texture waiting for it.
#pragma once
#include <string>

#include "engine/base/BackgroundTask.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextureCoverage.h"

namespace engine {

// What a maker gives: the pixels, their coverage and, when the picture could not be
// made, why (the pixels are then a stand-in, or none when even that failed).
struct PreparedPicture {
    Image image;
    TextureCoverage coverage;
    std::string error;
};

using PendingPicture = BackgroundTask<PreparedPicture>;

// A maker's result when it threw (out of memory, most likely): no pixels, and why.
inline PreparedPicture unmadePicture() { return PreparedPicture{Image(), TextureCoverage(), "could not be made"}; }

}  // namespace engine
