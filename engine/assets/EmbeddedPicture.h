// Embedded pictures: a PNG carried as text inside another file (a particle definition's
// "textureImageData"), base64 of the PNG bytes or of a gzip stream holding them.
// Stateless; every call owns its memory. Sizes are bounded before anything large is
// allocated, so a hostile or broken file costs little.
#pragma once
#include <string>
#include <string_view>

#include "engine/draw/Image.h"

namespace engine {

// The most bytes an embedded picture may take once unpacked.
constexpr size_t kMaxEmbeddedBytes = 4u << 20;

// Decodes base64 text (whitespace ignored) into bytes; false on a stray character or a
// bad length.
bool decodeBase64(std::string_view text, std::string* out);
// Unpacks a gzip (or zlib) stream, refusing more than `limit` bytes of output; false
// (and the reason in `error`) on a corrupt, truncated or oversized stream.
bool inflateGzip(std::string_view packed, size_t limit, std::string* out, std::string* error);
// Decodes an embedded picture no larger than `maxSide` pixels a side; an empty image
// and the reason in `error` on any fault.
Image decodeEmbeddedPicture(std::string_view base64Text, int maxSide, std::string* error = nullptr);

}  // namespace engine
