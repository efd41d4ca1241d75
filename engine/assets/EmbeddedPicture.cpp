/*
 * Turns base64 text into an image in stages: text to bytes, an optional gzip unpacking, a look at
 * the PNG header, then the full decode. Each stage has its own size or validity check and ends the
 * work with an empty image when it fails. The two helpers keep no state and can be used alone;
 * both clear their output first, and a failure may leave part of the result in it.
 */
#include "engine/assets/EmbeddedPicture.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "engine/assets/PngCodec.h"

namespace engine {
namespace {

// 0..63 for a base64 letter, -1 for whitespace, -2 for anything else.
constexpr std::array<int16_t, 256> base64Table() {
    std::array<int16_t, 256> t{};
    for (auto& v : t) v = -2;
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The cast to uint8_t keeps the index in 0..255 even where char is signed.
    for (int i = 0; i < 64; ++i) t[uint8_t(letters[i])] = int16_t(i);
    for (char c : {' ', '\t', '\n', '\r'}) t[uint8_t(c)] = -1;
    return t;
}

void setError(std::string* error, const char* text) {
    if (error) *error = text;
}

}  // namespace

bool decodeBase64(std::string_view text, std::string* out) {
    static constexpr std::array<int16_t, 256> table = base64Table();
    out->clear();
    out->reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char ch : text) {
        if (ch == '=') {
            ++padding;
            continue;
        }
        const int v = table[uint8_t(ch)];
        if (v == -1) continue;
        // Whitespace was skipped above, so line breaks may stand anywhere, even after the padding.
        if (v < 0 || padding) return false;  // a stray letter, or data after the padding
        // Four letters of 6 bits make three bytes: "TWFu" gives 19, 22, 5, 46, which join to
        // 0x4D616E, "Man".
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            out->push_back(char(bits >> 16));
            out->push_back(char(bits >> 8));
            out->push_back(char(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover letter holds only 6 bits, too few for a byte. Text that simply lacks its
    // padding is accepted.
    if (count == 1 || padding > 2) return false;
    // Two letters hold 12 bits, of which the low 4 are filler: "TQ" gives 19 and 16, joined 1232,
    // and 1232 >> 4 is 77, "M". Three letters hold 18 bits, with 2 to drop.
    if (count == 2) out->push_back(char(bits >> 4));
    if (count == 3) {
        out->push_back(char(bits >> 10));
        out->push_back(char(bits >> 2));
    }
    return true;
}

bool inflateGzip(std::string_view packed, size_t limit, std::string* out, std::string* error) {
    z_stream z{};
    // 32 + MAX_WBITS: take a gzip or a zlib header, whichever the stream has.
    if (inflateInit2(&z, 32 + MAX_WBITS) != Z_OK) {
        setError(error, "cannot start unpacking");
        return false;
    }
    out->clear();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    std::array<char, 16384> chunk;
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = uInt(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const size_t got = chunk.size() - z.avail_out;
        // Tested before appending, so the output never grows past the limit; exactly `limit` bytes
        // still pass.
        if (out->size() + got > limit) {
            inflateEnd(&z);
            setError(error, "unpacks to more than the limit");
            return false;
        }
        out->append(chunk.data(), got);
        if (rc == Z_OK && got == 0 && z.avail_in == 0) rc = Z_BUF_ERROR;  // ends early
    }
    inflateEnd(&z);
    // Only Z_STREAM_END proves that the stream was complete and its checksum matched.
    if (rc != Z_STREAM_END) {
        setError(error, "corrupt or truncated packed data");
        return false;
    }
    return true;
}

Image decodeEmbeddedPicture(std::string_view base64Text, int maxSide, std::string* error) {
    // Base64 takes four letters for three bytes; a longer text cannot stay in bounds.
    if (base64Text.size() > kMaxEmbeddedBytes / 3 * 4 + 64) {
        setError(error, "embedded data too long");
        return {};
    }
    std::string bytes;
    if (!decodeBase64(base64Text, &bytes)) {
        setError(error, "not base64");
        return {};
    }
    // 0x1f 0x8b is the gzip signature; any other bytes go on to the PNG decoder as they are.
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0x1f && uint8_t(bytes[1]) == 0x8b) {
        std::string png;
        if (!inflateGzip(bytes, kMaxEmbeddedBytes, &png, error)) return {};
        bytes = std::move(png);
    }
    // The header's size is checked before decoding, so a small file that would unpack
    // into a huge picture is refused before its pixels are allocated.
    if (bytes.size() >= 24 && bytes.compare(12, 4, "IHDR") == 0) {
        auto be32 = [&](size_t at) {
            return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
                   uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
        };
        if (be32(16) > uint32_t(maxSide) || be32(20) > uint32_t(maxSide)) {
            setError(error, "picture larger than allowed");
            return {};
        }
    }
    std::string reason;
    Image image = decodePng(bytes, &reason);
    if (image.empty()) {
        if (error) *error = "not a picture: " + reason;
        return {};
    }
    // The header check runs only when IHDR stands at byte 12, so the decoded size is tested as
    // well.
    if (image.width() > maxSide || image.height() > maxSide) {
        setError(error, "picture larger than allowed");
        return {};
    }
    return image;
}

}  // namespace engine
