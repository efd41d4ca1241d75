// PNG codec: PNG bytes <-> premultiplied Image, through libpng.
// Any colour type and bit depth decodes (palette, grey, 16-bit, interlaced, tRNS);
// pictures are written 8-bit RGBA (straight alpha) or RGB without alpha.
// Stateless; every call owns its memory.
#pragma once
#include <string>
#include <string_view>

#include "engine/draw/Image.h"

namespace engine {

// The largest picture accepted: per side, and in total pixels.
constexpr int kMaxPngSide = 8192;
constexpr long long kMaxPngPixels = 32LL * 1024 * 1024;

// Decodes PNG bytes; on any fault (not a PNG, truncated, corrupt, absurd size) gives
// an empty image and the reason in `error`. Sizes are checked before pixels are allocated.
Image decodePng(std::string_view bytes, std::string* error = nullptr);
// Encodes an image as PNG: RGBA with straight alpha, or RGB (alpha dropped) when
// `withAlpha` is false. Empty result (and the reason in `error`) on failure.
std::string encodePng(const Image& image, bool withAlpha, std::string* error = nullptr);
// The width and height a PNG's header states, read without decoding anything; false
// when the bytes do not start with a PNG signature and header chunk.
bool readPngSize(std::string_view bytes, int& width, int& height);
// Reads and decodes a PNG file.
Image loadPngFile(const std::string& path, std::string* error = nullptr);
// Encodes and writes a PNG file atomically; false (and one log line) on failure.
bool savePngFile(const Image& image, const std::string& path, bool withAlpha);

}  // namespace engine
