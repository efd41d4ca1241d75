// Make-up captures: the painted layers the make-up room saves to the writable folder
// when the child leaves it, and the loader every room that wears them reads them with.
// Lifetime: stateless; each load reads the file afresh and hands back a new texture.
#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/draw/Texture.h"

// The capture file names, in the writable folder.
inline constexpr const char* kBrowCaptureFile = "imageMakeUpEyeBrow1.png";
inline constexpr const char* kShadowCaptureFile = "imageMakeUpEyeShadow.png";
inline constexpr const char* kBlushCaptureFile = "imageMakeUpSpongeBlush.png";
inline constexpr const char* kLipsCaptureFile = "imageMakeUpLipstic1.png";

// The size the make-up room cuts a capture at: the size of that layer's make-up
// pictures (every colour of a family has the same). Zero when the file is no capture
// or its picture cannot be read from the content.
engine::Size makeUpCaptureSize(const std::string& fileName);

// A capture read afresh, not through the texture cache (the make-up room rewrites them
// on every visit); null, with one log line, when it is missing, cannot be decoded or is
// not the size the room cuts it at (its size is checked before its pixels are read).
engine::RefPtr<engine::Texture> loadMakeUpCapture(const std::string& fileName);
