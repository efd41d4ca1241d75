/*
 * Keeps laid-out texts in a hash map beside a list of their keys in order of use, each entry
 * holding an iterator to its own list node. Measuring and drawing both go through one lookup,
 * which empties the store if the fonts or content have changed, then finds the text or lays it
 * out. The picture is drawn only when first asked for. The running byte total must match the sum
 * over the entries, so it changes with each insertion, drawing and eviction.
 */
#include "engine/assets/TextPictures.h"

#include <algorithm>

#include "engine/assets/FileUtils.h"
#include "engine/assets/FontLibrary.h"

namespace engine {
namespace {

// Texts measured and never drawn cost little, but are bounded too.
constexpr size_t kMaxEntries = 4096;
// What an entry costs besides its key, glyphs and picture.
constexpr size_t kEntryBytes = 256;

void put(std::string& key, const void* value, size_t size) { key.append(static_cast<const char*>(value), size); }

// Everything of a style that changes the layout or the picture, then the text.
std::string keyOf(const TextStyle& s, std::string_view utf8) {
    std::string key;
    key.reserve(s.fontName.size() + utf8.size() + 40);
    // The zero byte ends the variable-length name; the fixed 24 and 8 bytes follow, so the text
    // can come last without a terminator.
    key.append(s.fontName).push_back('\0');
    const float numbers[] = {s.fontSize, s.boxWidth, s.boxHeight, s.shadow.offsetX, s.shadow.offsetY, s.shadow.blur};
    put(key, numbers, sizeof numbers);
    const uint8_t small[] = {static_cast<uint8_t>(s.align), static_cast<uint8_t>(s.verticalAlign), s.color.r, s.color.g,
                             s.color.b, s.color.a, static_cast<uint8_t>(s.shadow.enabled), s.shadow.opacity};
    put(key, small, sizeof small);
    key.append(utf8);
    return key;
}

}  // namespace

TextPictures& TextPictures::instance() {
    static TextPictures store;
    return store;
}

bool TextPictures::fontsCurrent() const {
    return FontLibrary::instance().revision() == fontsRevision_ &&
           FileUtils::instance().contentGeneration() == contentGeneration_;
}

TextPictures::Entry& TextPictures::entry(const TextStyle& style, std::string_view utf8) {
    if (!fontsCurrent()) {
        clear();
        fontsRevision_ = FontLibrary::instance().revision();
        contentGeneration_ = FileUtils::instance().contentGeneration();
    }
    std::string key = keyOf(style, utf8);
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Splicing relinks the node without copying the key, so the stored iterator stays valid.
        uses_.splice(uses_.begin(), uses_, it->second.use);
        return it->second;
    }
    Entry fresh;
    fresh.layout = TextRenderer::layout(style, utf8);
    float widest = 0;
    for (float w : fresh.layout.lineWidths) widest = std::max(widest, w);
    fresh.measure.size = TextRenderer::measure(style, fresh.layout);
    fresh.measure.lines = static_cast<int>(fresh.layout.lineWidths.size());
    fresh.measure.textSize = Size(widest, fresh.layout.lineHeight * static_cast<float>(fresh.measure.lines));
    // The key counts twice because the map and the list each own a copy: a 50-byte key adds 100.
    fresh.bytes = kEntryBytes + 2 * key.size() + fresh.layout.glyphs.size() * sizeof(PlacedGlyph);
    // A new content folder seen while laying out (the first text after the switch) has
    // already purged the fonts: what was just laid out belongs to the new ones.
    if (!fontsCurrent()) {
        clear();
        fontsRevision_ = FontLibrary::instance().revision();
        contentGeneration_ = FileUtils::instance().contentGeneration();
    }
    // The list copies the key here, before the map takes it by move below.
    uses_.push_front(key);
    fresh.use = uses_.begin();
    bytes_ += fresh.bytes;
    Entry& made = entries_.emplace(std::move(key), std::move(fresh)).first->second;
    // The new entry is at the front and trimming stops at one entry, so the reference survives it.
    trim();
    return made;
}

// The reference points into the store; a later lookup may evict the entry, so copy what must last.
const TextMeasure& TextPictures::measure(const TextStyle& style, std::string_view utf8) {
    return entry(style, utf8).measure;
}

RefPtr<Texture> TextPictures::picture(const TextStyle& style, std::string_view utf8) {
    Entry& e = entry(style, utf8);
    if (e.picture) return e.picture;
    e.picture = makeRef<Texture>(TextRenderer::render(style, e.layout), "<label>");
    e.layout = TextLayout();  // drawn: its glyphs are not wanted again
    const Image& image = e.picture->image();
    // Four bytes per pixel: a 200 by 50 picture adds 40000.
    const size_t pictureBytes = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 4;
    e.bytes += pictureBytes;
    bytes_ += pictureBytes;
    RefPtr<Texture> picture = e.picture;
    trim();
    return picture;
}

// Neither lays out text nor changes the order of use.
bool TextPictures::holds(const TextStyle& style, std::string_view utf8) const {
    if (!fontsCurrent()) return false;
    const auto it = entries_.find(keyOf(style, utf8));
    return it != entries_.end() && it->second.picture;
}

void TextPictures::clear() {
    entries_.clear();
    uses_.clear();
    bytes_ = 0;
}

void TextPictures::trim() {
    while ((bytes_ > kMaxBytes || entries_.size() > kMaxEntries) && entries_.size() > 1) {
        // The list's key is needed for the find, so its node goes last.
        const auto it = entries_.find(uses_.back());
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        uses_.pop_back();
    }
}

}  // namespace engine
