// A picture the PNG decoder accepts must come back pixel for pixel through the encoder,
// with alpha and without; a refused one gives an empty image and a reason. Chunk checksums
// are set right before decoding, so mutations reach the chunk readers instead of failing
// the checksum test.
#include <array>
#include <cstdint>

#include "engine/assets/PngCodec.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

uint32_t crc32(const char* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ static_cast<uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
    return ~c;
}

uint32_t readBE(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
           uint32_t(uint8_t(s[at + 3]));
}

// The same bytes with the checksum of every whole chunk recomputed.
std::string withChunkChecksums(std::string_view input) {
    std::string s(input);
    size_t at = 8;
    while (at + 12 <= s.size()) {
        const uint64_t length = readBE(s, at);
        if (at + 12 + length > s.size()) break;
        const uint32_t crc = crc32(s.data() + at + 4, static_cast<size_t>(length) + 4);
        for (int k = 0; k < 4; ++k) s[at + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
        at += 12 + length;
    }
    return s;
}

bool samePixels(const engine::Image& a, const engine::Image& b, bool alpha) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    const size_t count = static_cast<size_t>(a.width()) * a.height();
    const uint8_t *p = a.data(), *q = b.data();
    for (size_t i = 0; i < count; ++i, p += 4, q += 4) {
        // Without alpha the file holds the premultiplied colour over black, opaque.
        const uint8_t wantedAlpha = alpha ? p[3] : 255;
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2] || q[3] != wantedAlpha) return false;
    }
    return true;
}

}  // namespace

void png(std::string_view input) {
    const std::string bytes = withChunkChecksums(input);
    std::string error;
    const engine::Image first = engine::decodePng(bytes, &error);
    if (first.empty()) {
        if (error.empty()) failed("png", "a refused picture gave no reason");
        return;
    }
    if (first.width() > engine::kMaxPngSide || first.height() > engine::kMaxPngSide ||
        static_cast<long long>(first.width()) * first.height() > engine::kMaxPngPixels)
        failed("png", "a picture over the size limits was decoded");
    for (bool alpha : {true, false}) {
        const std::string encoded = engine::encodePng(first, alpha, &error);
        if (encoded.empty()) {
            failed("png", "a decoded picture cannot be encoded: " + error);
            continue;
        }
        const engine::Image second = engine::decodePng(encoded, &error);
        if (second.empty())
            failed("png", "an encoded picture cannot be decoded: " + error);
        else if (!samePixels(first, second, alpha))
            failed("png", alpha ? "the picture changed through encoding with alpha"
                                : "the picture changed through encoding without alpha");
    }
}

}  // namespace fuzz
