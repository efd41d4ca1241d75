#include "engine/assets/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cmath>
#include <cstdint>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

struct NamedFont {
    const char* name;
    const char* file;
};

// The fonts the game asks for by name, and the pack files that stand in for them.
constexpr NamedFont kNamedFonts[] = {
    {"Arial", "LiberationSans-Regular.ttf"},
    {"Arial Bold", "LiberationSans-Bold.ttf"},
    {"Arial Rounded MT Bold", "Comfortaa-Bold.ttf"},  // a round, bold display face
};

// One script and the file that draws it. The regular table is also walked from top to bottom as
// the last fallback, so its order decides which font wins there.
struct ScriptFont {
    hb_script_t script;
    const char* file;
};

// Scripts the Latin fonts lack or shape poorly, and the font that draws each.
constexpr ScriptFont kScriptFonts[] = {
    {HB_SCRIPT_ARABIC, "NotoSansArabic-Regular.ttf"},
    {HB_SCRIPT_HEBREW, "NotoSansHebrew-Regular.ttf"},
    {HB_SCRIPT_DEVANAGARI, "NotoSansDevanagari-Regular.ttf"},
    {HB_SCRIPT_BENGALI, "NotoSansBengali-Regular.ttf"},
    {HB_SCRIPT_GURMUKHI, "NotoSansGurmukhi-Regular.ttf"},
    {HB_SCRIPT_TAMIL, "NotoSansTamil-Regular.ttf"},
    {HB_SCRIPT_TELUGU, "NotoSansTelugu-Regular.ttf"},
    {HB_SCRIPT_KANNADA, "NotoSansKannada-Regular.ttf"},
    {HB_SCRIPT_THAI, "Loma.ttf"},  // looped letters, as Thai children learn to read them
    {HB_SCRIPT_GEORGIAN, "NotoSansGeorgian-Regular.ttf"},
    {HB_SCRIPT_MALAYALAM, "NotoSansMalayalam-Regular.ttf"},
    {HB_SCRIPT_GUJARATI, "NotoSansGujarati-Regular.ttf"},
    {HB_SCRIPT_ARMENIAN, "NotoSansArmenian-Regular.ttf"},
    {HB_SCRIPT_HAN, "DroidSansFallbackFull.ttf"},
    {HB_SCRIPT_HIRAGANA, "DroidSansFallbackFull.ttf"},
    {HB_SCRIPT_KATAKANA, "DroidSansFallbackFull.ttf"},
    {HB_SCRIPT_HANGUL, "NanumGothic.ttf"},  // the CJK fallback has no Hangul syllables
    {HB_SCRIPT_BOPOMOFO, "DroidSansFallbackFull.ttf"},
};

// Cut-down copies of the CJK fonts holding only the language list's own names of the
// CJK languages, for a pack that leaves the whole fonts out until they are needed (the
// browser build). Tried after every other font, so wherever the whole fonts are present
// nothing changes; a pack without them skips them without a word.
constexpr const char* kLanguageNameFonts[] = {
    "DroidSansFallback-LanguageNames.ttf",
    "NanumGothic-LanguageNames.ttf",
};

// Bold cuts of script fonts, used when the primary font is bold (the title, buttons).
constexpr ScriptFont kBoldScriptFonts[] = {
    {HB_SCRIPT_THAI, "Loma-Bold.ttf"},
};

// A bold request without a bold cut falls through to the regular table; null means the script has
// no font of its own.
const char* scriptFile(uint32_t script, bool bold) {
    if (bold)
        for (const ScriptFont& f : kBoldScriptFonts)
            if (static_cast<uint32_t>(f.script) == script) return f.file;
    for (const ScriptFont& f : kScriptFonts)
        if (static_cast<uint32_t>(f.script) == script) return f.file;
    return nullptr;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Frees the heap-made shared_ptr that a blob carries as user data, giving up the blob's share of
// the bytes.
void releaseBytes(void* bytes) { delete static_cast<std::shared_ptr<const std::string>*>(bytes); }

// The caller must have checked that the bytes lie inside the string. Bytes 01 02 give 258.
uint32_t bigEndian(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    // Without the cast to uint8_t, a byte above 127 could be sign-extended where char is signed
    // and spoil the higher bits.
    for (int k = 0; k < bytes; ++k) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(k)]);
    return v;
}

// The first table of a font file (of its first face, for a collection) that runs past the
// end of the file, or "" when every table is whole. FreeType quietly drops such tables
// and then draws every glyph blank, so a file cut short has to be caught here.
std::string tableCutShort(const std::string& bytes) {
    size_t directory = 0;
    // A collection stores the offset of its first face at byte 12; a single font has its directory
    // at 0.
    if (bytes.size() >= 16 && bytes.compare(0, 4, "ttcf") == 0) directory = bigEndian(bytes, 12, 4);
    if (directory > bytes.size() || bytes.size() - directory < 12) return "table directory";
    const size_t count = bigEndian(bytes, directory + 4, 2);
    // Each record takes 16 bytes after the 12-byte header, so a 172-byte single font has room for
    // 10. Dividing the space that is left keeps the test free of overflow, and the loop can then
    // read each record in bounds.
    if ((bytes.size() - directory - 12) / 16 < count) return "table directory";
    for (size_t i = 0; i < count; ++i) {
        const size_t record = directory + 12 + 16 * i;
        // Offset plus length is summed in 64 bits, since 0xFFFFFFF0 + 0x20 would wrap to 0x10 in
        // 32 and pass as whole.
        const uint64_t end = uint64_t{bigEndian(bytes, record + 8, 4)} + bigEndian(bytes, record + 12, 4);
        if (end > bytes.size()) return bytes.substr(record, 4);
    }
    return {};
}

}  // namespace

// Keeps the bytes and the HarfBuzz face that the sizes of one file share. Destroying it drops only
// this reference; a FontFace holds its own to both.
struct FontLibrary::FontFile {
    std::shared_ptr<const std::string> bytes;
    hb_face_t* shaping = nullptr;
    ~FontFile() {
        if (shaping) hb_face_destroy(shaping);
    }
};

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0) {
        log(LogLevel::Warning, "assets", "fonts: FreeType could not start; text will not draw");
        ft = nullptr;
    }
    freetype_ = ft;
}

FontLibrary::~FontLibrary() {
    // Faces must go first, because FT_Done_FreeType destroys those still open and a later
    // FT_Done_Face would touch freed memory.
    purge();
    if (freetype_) FT_Done_FreeType(freetype_);
}

std::string FontLibrary::fileFor(std::string_view fontName) {
    for (const NamedFont& f : kNamedFonts)
        if (fontName == f.name) return f.file;
    if (fontName.empty()) return defaultFile();
    if (endsWith(fontName, ".ttf") || endsWith(fontName, ".otf") || endsWith(fontName, ".ttc")) {
        const size_t slash = fontName.rfind('/');
        return std::string(slash == std::string_view::npos ? fontName : fontName.substr(slash + 1));
    }
    if (reportedNames_.emplace(fontName).second)
        logf(LogLevel::Warning, "assets", "unknown font '%.*s', using %s", static_cast<int>(fontName.size()), fontName.data(), defaultFile());
    return defaultFile();
}

FontFace* FontLibrary::primaryFace(std::string_view fontName, float pixelSize) {
    const uint64_t generation = FileUtils::instance().contentGeneration();
    if (generation != contentGeneration_) {
        purge();  // the files found so far (or not found) belong to another folder
        reportedNames_.clear();
        contentGeneration_ = generation;
    }
    const std::string wanted = fileFor(fontName);
    if (FontFace* f = face(wanted, pixelSize)) return f;
    // When the default itself has just failed, there is nothing further to try.
    return wanted == defaultFile() ? nullptr : face(defaultFile(), pixelSize);
}

FontFace* FontLibrary::faceForCharacter(FontFace* primary, uint32_t codePoint, uint32_t script) {
    if (!primary) return nullptr;
    const float size = primary->pixelSize();
    const bool bold = primary->file().find("Bold") != std::string::npos;
    if (const char* own = scriptFile(script, bold)) {
        if (FontFace* f = face(own, size); f && f->hasCharacter(codePoint)) return f;
    }
    if (primary->hasCharacter(codePoint)) return primary;
    if (FontFace* f = face(defaultFile(), size); f && f->hasCharacter(codePoint)) return f;
    for (const ScriptFont& fallback : kScriptFonts) {
        if (FontFace* f = face(fallback.file, size); f && f->hasCharacter(codePoint)) return f;
    }
    for (const char* last : kLanguageNameFonts) {
        if (FontFace* f = optionalFace(last, size); f && f->hasCharacter(codePoint)) return f;
    }
    return primary;
}

bool FontLibrary::hasEveryFallback() const {
    for (const ScriptFont& f : kScriptFonts)
        if (!FileUtils::instance().contentExists(f.file)) return false;
    return true;
}

void FontLibrary::purge() {
    ++revision_;
    faces_.clear();
    files_.clear();
}

void FontLibrary::forgetMissing() {
    // Only empty slots go: no label holds a face that was never opened.
    ++revision_;
    std::erase_if(files_, [](const auto& entry) { return entry.second == nullptr; });
    for (auto& bySize : faces_) std::erase_if(bySize.second, [](const auto& entry) { return entry.second == nullptr; });
}

FontLibrary::FontFile* FontLibrary::file(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second.get();
    // The null entry is made before loading, so the early returns below leave it behind and the
    // next lookup stops there until purge().
    std::unique_ptr<FontFile>& slot = files_[name];
    FileUtils& files = FileUtils::instance();
    const std::string reportName = "fonts/" + name;
    const std::string path = files.fullPathFor(name);
    std::string bytes;
    if (path.empty()) {
        files.reportMissing(reportName);
        return nullptr;
    }
    if (!FileUtils::readFile(path, bytes)) {
        files.reportMissing(reportName, "unreadable");
        return nullptr;
    }
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    // The blob keeps its own owner of the bytes, so HarfBuzz may hold it as long as it likes.
    hb_blob_t* blob = hb_blob_create(shared->data(), static_cast<unsigned>(shared->size()), HB_MEMORY_MODE_READONLY,
                                     new std::shared_ptr<const std::string>(shared), releaseBytes);
    hb_face_t* shaping = hb_face_create(blob, 0);
    // The face took its own reference to the blob, so this releases only the local one.
    hb_blob_destroy(blob);
    // HarfBuzz answers bad data with an empty face rather than null, so the glyph count is what
    // tells a font from other files.
    if (hb_face_get_glyph_count(shaping) == 0) {
        hb_face_destroy(shaping);
        files.reportMissing(reportName, "not a font");
        return nullptr;
    }
    if (const std::string cut = tableCutShort(*shared); !cut.empty()) {
        hb_face_destroy(shaping);
        files.reportMissing(reportName, "cut short: its '" + cut + "' table runs past the end");
        return nullptr;
    }
    slot = std::make_unique<FontFile>();
    slot->bytes = std::move(shared);
    slot->shaping = shaping;
    return slot.get();
}

FontFace* FontLibrary::optionalFace(const std::string& fileName, float pixelSize) {
    // An empty slot stands for the file being absent, as file() keeps for a missing one.
    if (!files_.contains(fileName) && FileUtils::instance().fullPathFor(fileName).empty()) files_[fileName] = nullptr;
    return face(fileName, pixelSize);
}

FontFace* FontLibrary::face(std::string_view fileName, float pixelSize) {
    auto byFile = faces_.find(fileName);
    if (byFile == faces_.end()) byFile = faces_.emplace(std::string(fileName), std::map<long, std::unique_ptr<FontFace>>()).first;
    // Rounding makes near-equal sizes share a face: 12.5 and 12.501 both give 800, and the face
    // keeps the pixel size it was first made with.
    const long size = std::lround(pixelSize * 64);
    if (auto it = byFile->second.find(size); it != byFile->second.end()) return it->second.get();
    // Map references stay valid while other entries are added, and file() does not touch faces_.
    std::unique_ptr<FontFace>& slot = byFile->second[size];  // stays null when the file cannot be opened
    FontFile* f = file(byFile->first);
    if (!f) return nullptr;
    auto made = std::make_unique<FontFace>(freetype_, f->bytes, f->shaping, byFile->first, pixelSize);
    if (!made->valid()) {
        FileUtils::instance().reportMissing("fonts/" + byFile->first, "not a font");
        return nullptr;
    }
    slot = std::move(made);
    return slot.get();
}

}  // namespace engine
