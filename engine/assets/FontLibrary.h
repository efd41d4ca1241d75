// FontLibrary: the game's font names mapped to the font files of the content pack,
// plus the fallback fonts that cover the scripts those lack (Arabic, Hebrew, the
// Indic scripts, Thai, Georgian, CJK...). Font files are read once and their faces
// kept per file and pixel size, since labels are made often.
// Lifetime: one process-wide library (`instance()`, main thread); faces live until
// `purge()`, a change of the content folder, or process exit. A face pointer (and
// so a TextLayout's glyphs) stays valid until then.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/assets/FontFace.h"

namespace engine {

class FontLibrary {
public:
    // The process-wide library.
    static FontLibrary& instance();
    ~FontLibrary();

    // The font file for a game font name ("Arial", "Arial Bold", a file name...);
    // an unknown name logs once and gives the default font's file.
    std::string fileFor(std::string_view fontName);
    // The default font's file, used for unknown names and missing files.
    static const char* defaultFile() { return "DejaVuSans.ttf"; }
    // The face for a font name at a size, or null when not even the default font
    // can be opened.
    FontFace* primaryFace(std::string_view fontName, float pixelSize);
    // The face to draw a character of the given HarfBuzz script with, trying the
    // primary face, the script's own font, the default, every other fallback, then the
    // cut-down copies of the CJK fonts a pack may carry for the language names.
    // Falls back to `primary` itself (whose missing-glyph box then shows).
    FontFace* faceForCharacter(FontFace* primary, uint32_t codePoint, uint32_t script);
    // Drops every face and file (they are opened again on demand).
    void purge();
    // Forgets the files found missing, so they are looked for again (a font that arrived
    // in the content folder later); opened files and their faces stay.
    void forgetMissing();
    // True when the content folder holds every fallback font (a pack may leave some out
    // until a language needs them, as the browser build does with the CJK fonts).
    bool hasEveryFallback() const;
    // A number that changes whenever what a text draws with may have changed (a purge,
    // missing files forgotten), for whoever keeps drawn text.
    uint64_t revision() const { return revision_; }

private:
    FontLibrary();

    struct FontFile;
    // The opened file, or null when it is missing, not a font or cut short (logged once);
    // the fallback chain then draws what it would have.
    FontFile* file(const std::string& name);
    // The face of a file at a size, or null when the file cannot be opened.
    FontFace* face(std::string_view fileName, float pixelSize);
    // As face(), but a file the content folder lacks is skipped without being reported.
    FontFace* optionalFace(const std::string& fileName, float pixelSize);

    FT_LibraryRec_* freetype_ = nullptr;
    uint64_t revision_ = 0;
    uint64_t contentGeneration_ = 0;  // of the content folder the cached files came from
    std::unordered_map<std::string, std::unique_ptr<FontFile>> files_;
    // By file, then by size in 1/64 pixel; looked up per character, so without copies.
    std::map<std::string, std::map<long, std::unique_ptr<FontFace>>, std::less<>> faces_;
    std::unordered_set<std::string> reportedNames_;
};

}  // namespace engine
