/*
 * Checks the PNG encoder, decoder and header reader against libpng's simplified API, so that a
 * mistake shared by our two directions still shows. Inputs come from three places: pictures
 * painted by testPicture, files written by rawEncode, and files put together byte by byte with
 * putBE, crc32 and chunk. The hand-built files claim sizes or chunk lengths they do not have. Two
 * measures guard against believing such claims: the replaced operator new records the largest C++
 * allocation, and peakMegabytes reads the peak memory of the process, which also covers memory
 * taken with plain malloc.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "tests/engine/assets/TempFolder.h"

using namespace engine;

// The largest single C++ allocation while `gTrackAllocations` is on: shows whether
// the decoder makes room for pixels before it has checked the size.
static std::atomic<bool> gTrackAllocations{false};
// Holds the largest single request, not a sum, so many small allocations never add up to a
// failure. It must be reset before tracking is switched on.
static std::atomic<size_t> gLargestAllocation{0};

// Our new and delete pair malloc with free, which the compiler cannot see across calls.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // This replaces operator new for the whole test program, and the default array form forwards
    // to it, so string and vector buffers are seen too. Memory that a C library takes straight
    // from malloc does not pass here.
    if (gTrackAllocations && size > gLargestAllocation) gLargestAllocation = size;
    // malloc(0) may return null, which would read as being out of memory, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both the plain and the sized form are replaced, because the compiler may call either one and the
// memory came from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// A picture with every alpha level and colours that premultiplying changes.
Image testPicture(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The casts wrap modulo 256: at x = 7, y = 0 red is 259, stored as 3. Alpha counts the
            // pixels up, so a 23 x 17 picture (391 pixels) passes through 0 to 255 and starts
            // again, while a 4 x 4 one reaches only 15.
            const Color4B straight{uint8_t(x * 37 + y), uint8_t(255 - x * 11), uint8_t(y * 53 + 7),
                                   uint8_t((x + y * width) % 256)};
            image.setPixel(x, y, premultiply(straight));
        }
    return image;
}

struct RawDecoded {
    png_uint_32 fileFormat = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha
};

// Decodes with libpng's own reader, independent of our decoder.
bool rawDecode(const std::string& png, RawDecoded& out) {
    png_image image{};
    // libpng refuses the struct unless the version is set and the rest starts out zeroed.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    // Must be read before the format is overwritten below: here it still describes the file,
    // afterwards it describes the pixels we ask for.
    out.fileFormat = image.format;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE works from the width, height and format in the struct, so RGBA has to be set
    // first. For 23 x 17 it gives 1564 bytes.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, which the index arithmetic in the tests
    // relies on.
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// Encodes straight-alpha pixels in one of libpng's formats, with its own writer.
std::string rawEncode(png_uint_32 format, int width, int height, const std::vector<uint8_t>& pixels,
                      const std::vector<uint8_t>& colormap = {}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // A palette entry is four bytes, RGBA, so 12 bytes make 3 entries. Formats without a palette
    // get 0 entries and a null pointer.
    image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out how many bytes are needed; the second call
    // writes them. EXPECT is used because gtest's ASSERT cannot leave a function that returns a
    // value.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0,
                                          colormap.empty() ? nullptr : colormap.data()));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0,
                                          colormap.empty() ? nullptr : colormap.data()));
    // The second call sets the size to what it really wrote, so the string is trimmed to match.
    out.resize(size);
    return out;
}

// The CRC-32 that PNG stores after each chunk, computed bit by bit. It starts from all ones and is
// inverted at the end, so an empty string gives 0.
uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    // Reading the bytes as unsigned matters: a signed 0x89 would be sign-extended and disturb the
    // upper 24 bits of the sum.
    for (unsigned char b : bytes) {
        crc ^= b;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// PNG numbers are big-endian: 60 is appended as 00 00 00 3C.
void putBE(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}

std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    putBE(out, static_cast<uint32_t>(data.size()));
    putBE(out, crc32(type + data));
    // Length and checksum are written first, then type and data are slipped in between them at
    // offset 4. The length counts the data alone, while the checksum covers type and data. An
    // empty IDAT thus takes 12 bytes.
    out.insert(4, type + data);
    return out;
}

// A well-formed PNG header claiming a size, followed by an empty IDAT and IEND.
std::string headerClaiming(uint32_t width, uint32_t height) {
    std::string ihdr;
    putBE(ihdr, width);
    putBE(ihdr, height);
    // Depth 8, colour type 6 (RGBA), then compression, filter and interlace all 0. The explicit
    // count of 5 is needed because the zero bytes would otherwise end the string early.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", "") + chunk("IEND", "");
}

}  // namespace

TEST(PngCodec, AlphaPictureRoundTripsThroughLibpng) {
    const Image picture = testPicture(23, 17);
    std::string error;
    const std::string png = encodePng(picture, true, &error);
    ASSERT_FALSE(png.empty()) << error;
    // The signature takes 8 bytes, chunk length and type 8 more, width and height another 8, so
    // the depth is byte 24 and the colour type byte 25.
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 6);  // colour type RGBA

    RawDecoded raw;
    ASSERT_TRUE(rawDecode(png, raw));
    ASSERT_EQ(raw.width, 23);
    ASSERT_EQ(raw.height, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            const uint8_t* p = &raw.rgba[(y * 23 + x) * 4];
            const Color4B expected = picture.pixel(x, y);
            // Straight alpha in the file; premultiplying it again gives our pixel back.
            ASSERT_EQ(premultiply({p[0], p[1], p[2], p[3]}), expected) << x << "," << y;
        }

    const Image back = decodePng(png, &error);
    // The width is asserted first, since the comparison below reads 1564 bytes from both pictures
    // and a failed decode may hold none.
    ASSERT_EQ(back.width(), 23) << error;
    EXPECT_TRUE(std::equal(back.data(), back.data() + 23 * 17 * 4, picture.data()));
}

TEST(PngCodec, PictureSavedWithoutAlphaIsRGB) {
    Image picture(4, 3);
    picture.fill({200, 100, 50, 255});
    picture.setPixel(1, 1, {10, 20, 30, 255});
    TempFolder folder;
    const std::string path = folder.path.string() + "/shared picture.png";
    ASSERT_TRUE(savePngFile(picture, path, false));
    std::string png;
    ASSERT_TRUE(FileUtils::readFile(path, png));
    EXPECT_EQ(png[25], 2);  // colour type RGB: no alpha channel in the file
    RawDecoded raw;
    ASSERT_TRUE(rawDecode(png, raw));
    // fileFormat is what libpng found in the file. The pixels in raw.rgba have four channels
    // either way, so they could not show this.
    EXPECT_EQ(raw.fileFormat & PNG_FORMAT_FLAG_ALPHA, 0u);
    // Row 1, column 1 of a picture 4 wide starts at byte (4 + 1) * 4 = 20; red is at +0 and blue
    // at +2.
    EXPECT_EQ(raw.rgba[(1 * 4 + 1) * 4 + 0], 10);
    EXPECT_EQ(raw.rgba[(1 * 4 + 1) * 4 + 2], 30);
    EXPECT_EQ(raw.rgba[0], 200);
    EXPECT_EQ(loadPngFile(path).pixel(1, 1), (Color4B{10, 20, 30, 255}));
}

TEST(PngCodec, DecodesOtherColourTypesPremultiplied) {
    // Grey, grey+alpha, RGB and a palette with transparency, each written by libpng.
    const std::vector<uint8_t> grey = {0, 128, 255, 7};
    const std::vector<uint8_t> greyAlpha = {255, 0, 200, 128, 90, 255, 10, 10};
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7};
    const std::vector<uint8_t> indices = {0, 1, 2, 1};
    // Three RGBA entries: opaque, half transparent and fully transparent. The indices use entry 1
    // twice.
    const std::vector<uint8_t> palette = {255, 0, 255, 255, 100, 200, 50, 128, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::string png;
        std::vector<Color4B> straight;
    } cases[] = {
        {"grey", rawEncode(PNG_FORMAT_GRAY, 2, 2, grey), {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}, {7, 7, 7, 255}}},
        {"grey alpha", rawEncode(PNG_FORMAT_GA, 2, 2, greyAlpha), {{255, 255, 255, 0}, {200, 200, 200, 128}, {90, 90, 90, 255}, {10, 10, 10, 10}}},
        {"rgb", rawEncode(PNG_FORMAT_RGB, 2, 2, rgb), {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 8, 7, 255}}},
        {"palette", rawEncode(PNG_FORMAT_RGBA_COLORMAP, 2, 2, indices, palette),
         {{255, 0, 255, 255}, {100, 200, 50, 128}, {0, 0, 0, 0}, {100, 200, 50, 128}}},
    };
    for (const Case& c : cases) {
        std::string error;
        const Image image = decodePng(c.png, &error);
        ASSERT_EQ(image.width(), 2) << c.what << ": " << error;
        // Pixels are listed row by row, so i = 2 is column 0 of row 1.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image.pixel(i % 2, i / 2), premultiply(c.straight[i])) << c.what << " pixel " << i;
    }
}

TEST(PngCodec, AbsurdSizesAreRefusedBeforeAllocating) {
    // At four bytes a pixel, 8000 x 8000 would need 256,000,000 bytes although neither side looks
    // extreme. 0x7FFFFFFF is the largest side PNG permits.
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{100000, 100000}, {8000, 8000}, {9000, 1}, {1, 0x7FFFFFFF}}) {
        const std::string png = headerClaiming(w, h);
        std::string error;
        gLargestAllocation = 0;
        // Tracking covers the decode alone. The input is built before it starts, and the checks
        // come after it stops, because gtest's own messages allocate as well.
        gTrackAllocations = true;
        const Image image = decodePng(png, &error);
        gTrackAllocations = false;
        EXPECT_TRUE(image.empty()) << w << "x" << h;
        EXPECT_NE(error, "") << w << "x" << h;
        EXPECT_LT(gLargestAllocation.load(), 1u << 20) << w << "x" << h;
    }
    std::string error;
    decodePng(headerClaiming(8000, 8000), &error);
    // The file has no pixel data either, so an error alone would not prove the reason. The wording
    // shows that the claimed size was what stopped it.
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(PngCodec, TruncatedAndCorruptFilesGiveAnError) {
    const std::string good = encodePng(testPicture(64, 64), true);
    ASSERT_GT(good.size(), 200u);
    std::vector<std::string> bad = {"", "not a png at all", std::string("\x89PNG\r\n\x1a\n", 8),
                                    std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x55')};
    // The header chunk ends at byte 33, so the cuts fall inside the signature, inside the header,
    // right behind it, a little into the next chunk, halfway, and 8 bytes before the final 12-byte
    // IEND. The ul suffixes give the list one element type, matching good.size().
    for (size_t cut : {7ul, 20ul, 33ul, 50ul, good.size() / 2, good.size() - 20})
        bad.push_back(good.substr(0, cut));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x5A;  // inside the pixel data: its checksum no longer matches
    bad.push_back(flipped);
    for (const std::string& bytes : bad) {
        // A fresh string for each input, so a message left by the previous one cannot pass for
        // this one's.
        std::string error;
        EXPECT_TRUE(decodePng(bytes, &error).empty()) << bytes.size() << " bytes";
        EXPECT_NE(error, "") << bytes.size() << " bytes";
    }
    std::string error;
    EXPECT_TRUE(loadPngFile("/no/such/picture.png", &error).empty());
    EXPECT_NE(error, "");
    EXPECT_EQ(encodePng(Image(), true, &error), "");
    EXPECT_NE(error, "");
}

namespace {

// Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory is
// freed, so callers compare a reading from before with one from after.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A 60 x 110 header, then a chunk that claims `length` bytes and holds only a few.
std::string claimingChunk(const std::string& type, uint32_t length) {
    std::string ihdr;
    putBE(ihdr, 60);
    putBE(ihdr, 110);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
    // The length is written directly because chunk() would put in the true size. Seven bytes
    // follow the type, with no checksum after them.
    putBE(out, length);
    return out + type + "\xf3\x79\x19\x98\xe1\x7c\x7f";
}

}  // namespace

TEST(PngCodec, ChunkClaimingGigabytesIsRefusedWithoutTakingThem) {
    // The 66-byte file found by fuzzing: a bKGD chunk, then an sCAL claiming 2 GB.
    const std::string found("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x3c\x00\x00\x00\x6e\x08\x06\x00\x00\x00\x7b\xba\x70\x8e"
                            "\x00\x00\x00\x06" "bKGD\x10\xff\x00\xff\x00\xff\xa0\xbd\xa7\x93"
                            "\x7e\x00\x28\xe3" "sCAL\xf3\x79\x19\x98\xe1\x7c\x7f", 66);
    // Each picture is only 60 x 110, so the claimed chunk length is the one thing that is large.
    // 0x7e0028e3 is 2,113,939,683 bytes, 0x40000000 is 1 GiB and 0x7fffffff is the longest chunk
    // PNG allows. The lowercase first letter of prVt marks it as a chunk a reader may skip.
    const std::pair<const char*, std::string> cases[] = {
        {"found", found},
        {"sPLT", claimingChunk("sPLT", 0x7e0028e3)},
        {"tEXt", claimingChunk("tEXt", 0x7fffffff)},
        {"iCCP", claimingChunk("iCCP", 0x40000000)},
        {"private", claimingChunk("prVt", 0x7e0028e3)},
    };
    for (const auto& [what, png] : cases) {
        std::string error;
        const long before = peakMegabytes();
        EXPECT_TRUE(decodePng(png, &error).empty()) << what;
        // Reserving and filling the claimed length would raise the peak by a gigabyte or more, far
        // beyond 64.
        EXPECT_LT(peakMegabytes() - before, 64) << what << ": peak memory grew by this many MB";
        EXPECT_NE(error.find("too large"), std::string::npos) << what << ": " << error;
    }
    // An ancillary chunk within the cap is still read, and the picture with it.
    Image small(3, 2);
    small.fill({10, 20, 30, 255});
    std::string png = encodePng(small, true);
    // Byte 33 is the end of the header chunk, so the text lands between it and whatever came next.
    // The zero that parts keyword from text is added as its own string, since a literal would stop
    // at it. The data comes to 1,048,584 bytes.
    png.insert(33, chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(1 << 20, 'x')));
    std::string error;
    EXPECT_EQ(decodePng(png, &error).pixel(2, 1), (Color4B{10, 20, 30, 255})) << error;
}

TEST(PngCodec, TheSizeIsReadFromTheHeaderAlone) {
    int w = 0, h = 0;
    EXPECT_TRUE(readPngSize(encodePng(testPicture(64, 48), true), w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    // Nothing past the header is read: a claim of 8192 x 4096 is told as it stands.
    EXPECT_TRUE(readPngSize(headerClaiming(8192, 4096), w, h));
    EXPECT_EQ(w, 8192);
    EXPECT_EQ(h, 4096);
    const std::string good = encodePng(testPicture(4, 4), true);
    std::string otherChunkFirst = good;
    // Bytes 12 to 15 hold the type of the first chunk. The size bytes behind it stay intact, so
    // only the wrong type can cause the refusal.
    otherChunkFirst.replace(12, 4, "tEXt");
    // The height ends at byte 24, so 23 bytes are one too few. 0x80000000 is one more than PNG
    // allows and would not fit a positive int.
    for (const std::string& bytes : {std::string(), std::string("not a png at all, not at all"), good.substr(0, 23),
                                     otherChunkFirst, headerClaiming(0x80000000u, 1)})
        EXPECT_FALSE(readPngSize(bytes, w, h)) << bytes.size() << " bytes";
}
