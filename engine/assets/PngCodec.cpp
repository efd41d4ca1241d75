#include "engine/assets/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

// libpng reports errors by longjmp. Every function below that calls setjmp keeps only
// trivially destructible locals, and all C++ objects (image, row tables, output) are
// made by the caller before the jump point, so a jump never skips a destructor.

namespace {

// The largest chunk accepted, and so the largest block libpng may ask for while reading
// (its rows are far smaller for any picture within the size limits).
constexpr size_t kMaxChunkBytes = 16u * 1024 * 1024;
constexpr size_t kMaxReadAllocation = kMaxChunkBytes + 64 * 1024;

struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    png_uint_32 width = 0, height = 0;
    char message[160] = "";
};

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string* out = nullptr;
    char message[160] = "";
};

void setMessage(char (&message)[160], const char* text) {
    if (message[0] == '\0') std::snprintf(message, sizeof message, "%s", text);
}

[[noreturn]] void onReadError(png_structp png, png_const_charp text) {
    setMessage(static_cast<ReadState*>(png_get_error_ptr(png))->message, text);
    png_longjmp(png, 1);
}

[[noreturn]] void onWriteError(png_structp png, png_const_charp text) {
    setMessage(static_cast<WriteState*>(png_get_error_ptr(png))->message, text);
    png_longjmp(png, 1);
}

// Warnings (odd colour profiles and the like) are harmless for a game picture.
void onWarning(png_structp, png_const_charp) {}

// A release libpng reports a chunk over the size cap ("chunk data is too large") or a
// block it could not get as a benign error, that is a warning, and goes on. Those
// warnings guard memory, so they refuse the picture.
void onReadWarning(png_structp png, png_const_charp text) {
    if (std::strstr(text, "too large") || std::strstr(text, "memory")) onReadError(png, text);
}

// libpng's allocations while reading, with the cap checked before anything is taken:
// the chunk cap holds even where libpng itself lets a chunk through.
png_voidp cappedMalloc(png_structp png, png_alloc_size_t size) {
    if (size > kMaxReadAllocation) {
        setMessage(static_cast<ReadState*>(png_get_mem_ptr(png))->message, "chunk data is too large");
        return nullptr;
    }
    return std::malloc(size);
}

void cappedFree(png_structp, png_voidp p) { std::free(p); }

void onRead(png_structp png, png_bytep out, size_t count) {
    auto* s = static_cast<ReadState*>(png_get_io_ptr(png));
    if (s->size - s->pos < count) png_error(png, "truncated file");
    std::memcpy(out, s->data + s->pos, count);
    s->pos += count;
}

void onWrite(png_structp png, png_bytep data, size_t count) {
    auto* s = static_cast<WriteState*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        s->out->append(reinterpret_cast<const char*>(data), count);
    } catch (const std::bad_alloc&) {
        ok = false;  // no exception may cross libpng's C frames
    }
    if (!ok) png_error(png, "out of memory");
}

void onFlush(png_structp) {}

// Reads the header, refuses absurd sizes and sets the transforms to 8-bit RGBA.
bool readHeader(ReadState& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_user_limits(s.png, kMaxPngSide, kMaxPngSide);  // checked as the header is read
    png_set_chunk_malloc_max(s.png, kMaxChunkBytes);
    png_read_info(s.png, s.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(s.png, s.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide ||
        static_cast<long long>(width) * height > kMaxPngPixels) {
        std::snprintf(s.message, sizeof s.message, "picture size %ux%u is too large", width, height);
        return false;
    }
    png_set_expand(s.png);  // palette and low-depth grey to 8-bit, tRNS to alpha
    if (depth == 16) png_set_scale_16(s.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s.png);
    png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);  // opaque alpha where the file has none
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(width) * 4) {
        setMessage(s.message, "unsupported pixel layout");
        return false;
    }
    s.width = width;
    s.height = height;
    return true;
}

// Reads every row into the caller's row table.
bool readPixels(ReadState& s, png_bytep* rows) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_image(s.png, rows);
    // Trailing chunks after the pixels are not read: a picture whose end is cut off
    // after its last pixel row is still whole.
    return true;
}

// c * a / 255, rounded.
inline uint8_t mul255(unsigned c, unsigned a) {
    const unsigned t = c * a + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

void premultiplyInPlace(Image& image) {
    uint8_t* p = image.data();
    const size_t count = static_cast<size_t>(image.width()) * image.height();
    for (size_t i = 0; i < count; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        p[0] = mul255(p[0], a);
        p[1] = mul255(p[1], a);
        p[2] = mul255(p[2], a);
    }
}

// One row from premultiplied RGBA to straight RGBA, or to RGB over black.
void convertRow(const uint8_t* in, int width, bool withAlpha, uint8_t* out) {
    for (int x = 0; x < width; ++x, in += 4) {
        const unsigned a = in[3];
        if (!withAlpha) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out += 3;
            continue;
        }
        if (a == 255 || a == 0) {
            out[0] = a ? in[0] : 0;
            out[1] = a ? in[1] : 0;
            out[2] = a ? in[2] : 0;
        } else {
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (in[c] * 255u + a / 2) / a;
                out[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
        }
        out[3] = static_cast<uint8_t>(a);
        out += 4;
    }
}

bool writeImage(WriteState& s, const Image& image, bool withAlpha, uint8_t* rowBuffer) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    for (int y = 0; y < image.height(); ++y) {
        convertRow(image.row(y), image.width(), withAlpha, rowBuffer);
        png_write_row(s.png, rowBuffer);
    }
    png_write_end(s.png, nullptr);
    return true;
}

}  // namespace

Image decodePng(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return Image();
    };
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return fail("not a PNG file");
    ReadState s;
    s.data = reinterpret_cast<const uint8_t*>(bytes.data());
    s.size = bytes.size();
    s.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &s, onReadError, onReadWarning, &s, cappedMalloc, cappedFree);
    if (!s.png) return fail("out of memory");
    s.info = png_create_info_struct(s.png);
    if (!s.info) {
        png_destroy_read_struct(&s.png, nullptr, nullptr);
        return fail("out of memory");
    }
    png_set_read_fn(s.png, &s, onRead);

    Image image;
    bool ok = readHeader(s);
    if (ok) {
        image = Image(static_cast<int>(s.width), static_cast<int>(s.height));
        std::vector<png_bytep> rows(s.height);
        for (png_uint_32 y = 0; y < s.height; ++y) rows[y] = image.row(static_cast<int>(y));
        ok = readPixels(s, rows.data());
    }
    png_destroy_read_struct(&s.png, &s.info, nullptr);
    if (!ok) return fail(s.message[0] ? s.message : "corrupt PNG file");
    premultiplyInPlace(image);
    if (error) error->clear();
    return image;
}

std::string encodePng(const Image& image, bool withAlpha, std::string* error) {
    std::string out;
    if (image.empty()) {
        if (error) *error = "empty image";
        return out;
    }
    WriteState s;
    s.out = &out;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, onWriteError, onWarning);
    if (!s.png) {
        if (error) *error = "out of memory";
        return out;
    }
    s.info = png_create_info_struct(s.png);
    std::vector<uint8_t> rowBuffer(static_cast<size_t>(image.width()) * 4);
    png_set_write_fn(s.png, &s, onWrite, onFlush);
    const bool ok = s.info && writeImage(s, image, withAlpha, rowBuffer.data());
    png_destroy_write_struct(&s.png, &s.info);
    if (!ok) {
        if (error) *error = s.message[0] ? s.message : "cannot encode PNG";
        out.clear();
    } else if (error) {
        error->clear();
    }
    return out;
}

bool readPngSize(std::string_view bytes, int& width, int& height) {
    // Signature, then the header chunk first: length 13, "IHDR", width, height (big-endian).
    static constexpr unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kStart, sizeof kStart) != 0) return false;
    auto word = [&bytes](size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    };
    const uint32_t w = word(16), h = word(20);
    if (w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = int(w);
    height = int(h);
    return true;
}

Image loadPngFile(const std::string& path, std::string* error) {
    std::string bytes;
    if (!FileUtils::readFile(path, bytes)) {
        if (error) *error = "cannot read file";
        return Image();
    }
    return decodePng(bytes, error);
}

bool savePngFile(const Image& image, const std::string& path, bool withAlpha) {
    std::string error;
    const std::string bytes = encodePng(image, withAlpha, &error);
    if (bytes.empty()) {
        logf(LogLevel::Warning, "assets", "cannot save '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    return FileUtils::writeFileAtomically(path, bytes);
}

}  // namespace engine
