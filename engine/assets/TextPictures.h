// TextPictures: the measures and pictures of texts labels have asked for, kept by style
// and text, so a label made again (a list opened a second time, a screen built again)
// costs a lookup instead of shaping and drawing its glyphs in the frame that shows it.
// What it gives is exactly what TextRenderer gives.
// Lifetime: one process-wide store (`instance()`, main thread, like the FontLibrary it
// draws with). Pictures are shared textures nobody changes; the least recently used go
// once they pass kMaxBytes, and everything goes when the fonts change (a purge, missing
// files forgotten, another content folder). A label keeps its own hold on its picture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/TextRenderer.h"
#include "engine/base/Ref.h"
#include "engine/draw/Texture.h"

namespace engine {

// What a label needs of a laid-out text besides its picture.
struct TextMeasure {
    Size size;      // TextRenderer::measure: the picture's size
    Size textSize;  // the widest line by all the lines
    int lines = 0;  // the number of lines after wrapping
};

class TextPictures {
public:
    // The bytes held before the least recently used texts are dropped (the language
    // list's hundred labels take about 3 MB).
    static constexpr size_t kMaxBytes = 8u << 20;

    // The process-wide store.
    static TextPictures& instance();

    // The text's measures, laying it out on first use.
    const TextMeasure& measure(const TextStyle& style, std::string_view utf8);
    // The text's picture as a texture (never changed; shared by every label showing it).
    RefPtr<Texture> picture(const TextStyle& style, std::string_view utf8);
    // True when the picture is held (a later `picture` costs a lookup).
    bool holds(const TextStyle& style, std::string_view utf8) const;
    // Drops every measure and picture.
    void clear();
    // The bytes held: pictures, plus a little for each text.
    size_t bytes() const { return bytes_; }

private:
    TextPictures() = default;

    struct Entry {
        TextMeasure measure;
        TextLayout layout;  // until the picture is drawn from it
        RefPtr<Texture> picture;
        size_t bytes = 0;
        std::list<std::string>::iterator use;  // its place in uses_
    };
    // The entry for a text (laid out now if new), marked as the latest used.
    Entry& entry(const TextStyle& style, std::string_view utf8);
    // True when the entries were made with the fonts there are now.
    bool fontsCurrent() const;
    // Drops the least recently used entries until the bounds hold (the latest always stays).
    void trim();

    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> uses_;  // keys, most recently used first
    size_t bytes_ = 0;
    uint64_t fontsRevision_ = 0;
    uint64_t contentGeneration_ = 0;
};

}  // namespace engine
