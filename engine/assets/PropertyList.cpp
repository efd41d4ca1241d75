/*
 * Turns XML property lists into PlistValue trees and back. Parser walks the text once through a
 * shared position, keeping open containers on an explicit stack: readTag finds the next element,
 * readScalar converts leaf text, and place hands the finished value to the innermost container or
 * makes it the result. The first failure stops the parse and comes back as a reason with a byte
 * offset. Writing goes the other way by bounded recursion in writeValue, using spellings the
 * reader accepts. File loading adds path lookup and reports problems through FileUtils.
 */
#include "engine/assets/PropertyList.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

// ---- PlistValue ---------------------------------------------------------------

int64_t PlistValue::asInteger(int64_t fallback) const {
    if (type_ == Type::Integer) return integer_;
    if (type_ == Type::Real) {
        // Out-of-range and NaN reals would be undefined to cast.
        if (!(real_ > -9.2e18 && real_ < 9.2e18)) return fallback;
        // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int64_t>(real_);
    }
    // Text is not parsed here: a String holding "12" gives the fallback too.
    return fallback;
}

double PlistValue::asReal(double fallback) const {
    if (type_ == Type::Real) return real_;
    // Exact up to 2^53 in magnitude; larger integers may round to the nearest double.
    if (type_ == Type::Integer) return static_cast<double>(integer_);
    return fallback;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    // One shared None value answers both a missing key and a lookup on something that is not a
    // dictionary, so lookups chain without checks: v["a"]["b"] is None when "a" is absent. Being
    // static, it can be returned by reference.
    static const PlistValue none;
    if (type_ != Type::Dict) return none;
    auto it = dict_.find(key);
    return it == dict_.end() ? none : it->second;
}

const std::string& PlistValue::empty() {
    // A function-local static is built on first use and lives until process exit, so the reference
    // outlasts the value it was asked through. The two functions below work the same way.
    static const std::string s;
    return s;
}

const PlistValue::Dict& PlistValue::emptyDict() {
    static const Dict d;
    return d;
}

const PlistValue::Array& PlistValue::emptyArray() {
    static const Array a;
    return a;
}

// ---- reading ------------------------------------------------------------------

namespace {

// Bounds both directions: the parser refuses to open a container while 256 are already open, and
// writeValue leaves out containers at depth 256 or more, counting the root as 0. The writer
// recurses, so this also bounds its stack use.
constexpr size_t kMaxDepth = 256;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's buffer and lives no longer than that buffer.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Replaces XML entities; false on an unknown or malformed one.
bool decodeEntities(std::string_view in, std::string& out, std::string& error) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const char c = in[i];
        if (c != '&') {
            out += c;
            ++i;
            continue;
        }
        const size_t end = in.find(';', i);
        // The distance cap keeps a stray '&' from pairing with a ';' far away in the text. The
        // longest useful form, "&#x10FFFF;", has its ';' 9 characters after the '&'.
        if (end == std::string_view::npos || end - i > 12) {
            error = "unterminated entity";
            return false;
        }
        const std::string_view name = in.substr(i + 1, end - i - 1);
        if (name == "amp") out += '&';
        else if (name == "lt") out += '<';
        else if (name == "gt") out += '>';
        else if (name == "quot") out += '"';
        else if (name == "apos") out += '\'';
        else if (name.size() >= 2 && name[0] == '#') {
            // For "&#x41;" the name is "#x41", so the digits are "41" read in base 16, giving code
            // point 65, 'A'. "&#65;" takes the decimal path to the same character.
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // from_chars stops at the first character it can't use, so the end pointer must be
            // checked as well: "12z" would otherwise pass as 12. Zero, surrogates and values above
            // 0x10FFFF are refused before they reach appendUtf8.
            const bool valid = ec == std::errc() && p == digits.data() + digits.size() && !digits.empty() &&
                               cp != 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
            if (!valid) {
                error = "bad character reference &" + std::string(name) + ";";
                return false;
            }
            appendUtf8(out, cp);
        } else {
            error = "unknown entity &" + std::string(name) + ";";
            return false;
        }
        i = end + 1;
    }
    return true;
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Collects 6 bits per digit and emits a byte whenever 8 are waiting. For "TWFu", T=19 and W=22
// make 1238 with 12 bits held; shifting right by 4 gives 77, 'M', and 4 bits wait for the next
// digit.
bool decodeBase64(std::string_view in, std::string& out) {
    out.clear();
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : in) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int d = base64Digit(c);
        // Once a '=' is seen only whitespace or more '=' may follow. Padding is not required: "TQ"
        // decodes like "TQ==", to one byte.
        if (d < 0 || padding) return false;
        // Old bits may run off the top of the 32-bit word; only the newest count bits are still
        // needed.
        bits = (bits << 6) | static_cast<uint32_t>(d);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    // Fewer than 8 bits can remain here, and they are dropped: "TQ==" leaves 4 after its one byte.
    return true;
}

// The sign is taken off first, so hex may be negative: "-0x10" gives -16. On failure the output is
// left untouched.
bool parseInteger(std::string_view text, int64_t& value) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The size test demands a digit after the prefix; a bare "0x" stays decimal and fails at the
    // 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    // Parsing the magnitude unsigned leaves room for 2^63, which the lowest int64_t needs but a
    // positive int64_t cannot hold. from_chars takes no sign for an unsigned type, so "--5" fails.
    uint64_t magnitude = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (magnitude > limit) return false;
    // Negating while still unsigned wraps instead of overflowing: a magnitude of 2^63 becomes the
    // lowest int64_t without undefined behaviour.
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool parseReal(std::string_view text, double& value) {
    text = trim(text);
    // The spelled-out values must be matched before the character check below, which would refuse
    // their letters. They include the forms realInto writes.
    if (text == "nan") { value = std::numeric_limits<double>::quiet_NaN(); return true; }
    if (text == "+infinity" || text == "inf" || text == "+inf" || text == "infinity") { value = HUGE_VAL; return true; }
    if (text == "-infinity" || text == "-inf") { value = -HUGE_VAL; return true; }
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Plain decimal only (strtod would also take hex and blanks); strtod rather than
    // from_chars because not every standard library has it for double yet.
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return false;
    }
    // strtod needs a terminating null, which a view into the document does not have.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    // errno catches overflow such as "1e999"; the end check catches text that passes the character
    // filter but is not one number, such as "1-2". The output may have been written even when this
    // returns false.
    return errno == 0 && end == copy.c_str() + copy.size();
}

// YYYY-MM-DDTHH:MM:SSZ, the form property-list writers use.
bool validDate(std::string_view s) {
    // A 'd' stands for one digit and other characters must match exactly. Only the shape is
    // tested, not the calendar ranges.
    static constexpr char kPattern[] = "dddd-dd-ddTdd:dd:ddZ";
    if (s.size() != sizeof kPattern - 1) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (kPattern[i] == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != kPattern[i]) return false;
    }
    return true;
}

// The name views the document text, so a Tag must not outlive it. closing and selfClosing are not
// both set by readTag.
struct Tag {
    std::string_view name;
    bool closing = false;
    bool selfClosing = false;
};

// A container being filled: the stack of these replaces recursion, so no input can
// run the parser out of stack.
struct Frame {
    PlistValue value;
    std::string key;
    // Kept apart from the key text because an empty key, <key/>, is legal and still awaits its
    // value.
    bool haveKey = false;
};

// Serves one run: the position and error are not reset. The text passed in must stay alive until
// run returns.
class Parser {
public:
    explicit Parser(std::string_view xml) : s_(xml) {}

    PlistValue run(std::string& error) {
        PlistValue result;
        if (!parse(result)) {
            // The offset is where the parser stood, which may not be the exact fault: a bad
            // integer is found after its closing tag was consumed, a bad entity while the position
            // is still at the start of that piece of text.
            error = error_ + " (at byte " + std::to_string(pos_) + ")";
            return PlistValue();
        }
        return result;
    }

private:
    bool fail(std::string message) {
        // The first message wins, so a specific reason from an inner call survives when the caller
        // fails as well. Returning false lets callers write "return fail(...)".
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    // Skips whitespace, comments, the XML declaration and the doctype.
    bool skipMisc() {
        for (;;) {
            while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
            if (s_.compare(pos_, 4, "<!--") == 0) {
                const size_t end = s_.find("-->", pos_ + 4);
                if (end == std::string_view::npos) return fail("unterminated comment");
                pos_ = end + 3;
            } else if (s_.compare(pos_, 2, "<?") == 0) {
                const size_t end = s_.find("?>", pos_ + 2);
                if (end == std::string_view::npos) return fail("unterminated declaration");
                pos_ = end + 2;
            } else if (s_.compare(pos_, 9, "<!DOCTYPE") == 0) {
                // Stops at the first '>', which suits a plain doctype like the one
                // writePropertyList emits.
                const size_t end = s_.find('>', pos_);
                if (end == std::string_view::npos) return fail("unterminated doctype");
                pos_ = end + 1;
            } else {
                return true;
            }
        }
    }

    // Reads one tag at pos_ (which must be '<'); attributes are skipped.
    bool readTag(Tag& tag) {
        if (pos_ >= s_.size() || s_[pos_] != '<') return fail("expected a tag");
        size_t i = pos_ + 1;
        tag.closing = i < s_.size() && s_[i] == '/';
        if (tag.closing) ++i;
        const size_t nameStart = i;
        while (i < s_.size() && !isSpace(s_[i]) && s_[i] != '>' && s_[i] != '/') ++i;
        tag.name = s_.substr(nameStart, i - nameStart);
        if (tag.name.empty()) return fail("empty tag name");
        char quote = 0;
        // A '>' inside a quoted attribute value does not end the tag, hence the quote tracking.
        for (; i < s_.size(); ++i) {
            const char c = s_[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (i >= s_.size()) return fail("unterminated tag");
        // The name is not empty, so there is a character before the '>' to look at. In "<dict/>"
        // the name stops at the '/', and this test then finds it.
        tag.selfClosing = !tag.closing && s_[i - 1] == '/';
        // The position moves only on success, so a failed tag is reported at its '<'.
        pos_ = i + 1;
        return true;
    }

    // Reads the raw text up to the closing tag `name`; CDATA sections are kept verbatim.
    bool readText(std::string_view name, std::string& text) {
        text.clear();
        for (;;) {
            // Text is gathered in pieces between markup: "a<!-- x -->b" yields "ab". A child
            // element is refused, because the tag that ends the text must close this same name.
            const size_t lt = s_.find('<', pos_);
            if (lt == std::string_view::npos) return fail("unterminated <" + std::string(name) + ">");
            std::string piece;
            // The reason is written straight into error_, so fail is not needed here.
            if (!decodeEntities(s_.substr(pos_, lt - pos_), piece, error_)) return false;
            text += piece;
            pos_ = lt;
            if (s_.compare(pos_, 9, "<![CDATA[") == 0) {
                const size_t end = s_.find("]]>", pos_ + 9);
                if (end == std::string_view::npos) return fail("unterminated CDATA");
                // Appended without entity decoding: "&amp;" inside CDATA stays five characters.
                text.append(s_.substr(pos_ + 9, end - pos_ - 9));
                pos_ = end + 3;
                continue;
            }
            if (s_.compare(pos_, 4, "<!--") == 0) {
                const size_t end = s_.find("-->", pos_ + 4);
                if (end == std::string_view::npos) return fail("unterminated comment");
                pos_ = end + 3;
                continue;
            }
            Tag close;
            if (!readTag(close)) return false;
            if (!close.closing || close.name != name) return fail("expected </" + std::string(name) + ">");
            return true;
        }
    }

    // Reads a scalar element's value after its opening tag.
    bool readScalar(const Tag& tag, PlistValue& out) {
        std::string text;
        // A self-closed element counts as empty text. That is fine for <string/>, <data/> and
        // <true/>, while <integer/>, <real/> and <date/> then fail in their own parsers.
        if (!tag.selfClosing && !readText(tag.name, text)) return false;
        const std::string_view n = tag.name;
        if (n == "string") {
            // Strings keep their surrounding whitespace, unlike numbers and dates, which are
            // trimmed.
            out = PlistValue::makeString(std::move(text));
        } else if (n == "integer") {
            int64_t v = 0;
            // The quoted excerpt is cut to 40 bytes so that a huge element cannot fill the
            // message.
            if (!parseInteger(text, v)) return fail("bad integer '" + text.substr(0, 40) + "'");
            out = PlistValue::makeInteger(v);
        } else if (n == "real") {
            double v = 0;
            if (!parseReal(text, v)) return fail("bad real '" + text.substr(0, 40) + "'");
            out = PlistValue::makeReal(v);
        } else if (n == "true" || n == "false") {
            if (!trim(text).empty()) return fail("text inside <" + std::string(n) + ">");
            out = PlistValue::makeBool(n == "true");
        } else if (n == "data") {
            std::string bytes;
            if (!decodeBase64(text, bytes)) return fail("bad base64 in <data>");
            out = PlistValue::makeData(std::move(bytes));
        } else if (n == "date") {
            const std::string_view d = trim(text);
            if (!validDate(d)) return fail("bad date '" + text.substr(0, 40) + "'");
            out = PlistValue::makeDate(std::string(d));
        } else {
            return fail("unknown element <" + std::string(n) + ">");
        }
        return true;
    }

    // Puts a finished value into the innermost container, or makes it the result.
    bool place(std::vector<Frame>& stack, PlistValue value, PlistValue& result, bool& done) {
        if (stack.empty()) {
            result = std::move(value);
            done = true;
            return true;
        }
        Frame& top = stack.back();
        if (top.value.type() == PlistValue::Type::Array) {
            top.value.mutableArray().push_back(std::move(value));
            return true;
        }
        if (!top.haveKey) return fail("dictionary value without a <key>");
        // A repeated key replaces the earlier value.
        top.value.mutableDict()[std::move(top.key)] = std::move(value);
        // A moved-from string holds unspecified text, so it is cleared before the frame takes its
        // next key.
        top.key.clear();
        top.haveKey = false;
        return true;
    }

    bool parse(PlistValue& result) {
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // a byte-order mark some editors write
        if (!skipMisc()) return false;
        if (pos_ >= s_.size()) return fail("no content");
        bool wrapped = false;
        Tag tag;
        // The <plist> wrapper is optional; a bare root value is accepted, and then no closing tag
        // is expected at the end.
        if (s_.compare(pos_, 6, "<plist") == 0) {
            if (!readTag(tag)) return false;
            wrapped = true;
            // Succeeds with the result left as None, so None alone does not mean failure.
            if (tag.selfClosing) return finish();
        }
        std::vector<Frame> stack;
        bool done = false;
        // For <dict><key>a</key><integer>1</integer></dict>: the dict is pushed, the key is stored
        // in its frame, the integer is placed under "a", and </dict> pops the frame. place then
        // finds an empty stack, sets the result and ends the loop.
        while (!done) {
            if (!skipMisc()) return false;
            if (pos_ >= s_.size()) return fail("unexpected end");
            if (!readTag(tag)) return false;
            if (tag.closing) {
                if (wrapped && stack.empty() && tag.name == "plist") return finish();  // an empty plist
                if (stack.empty()) return fail("unexpected </" + std::string(tag.name) + ">");
                const bool isArray = stack.back().value.type() == PlistValue::Type::Array;
                if (tag.name != (isArray ? "array" : "dict")) return fail("mismatched </" + std::string(tag.name) + ">");
                if (stack.back().haveKey) return fail("<key> without a value");
                // The value has to be moved out before pop_back destroys its frame; place then
                // sees the parent as the innermost container.
                PlistValue value = std::move(stack.back().value);
                stack.pop_back();
                if (!place(stack, std::move(value), result, done)) return false;
                continue;
            }
            if (tag.name == "dict" || tag.name == "array") {
                PlistValue container = tag.name == "dict" ? PlistValue::makeDict() : PlistValue::makeArray();
                // Already complete, so it is placed at once without going on the stack.
                if (tag.selfClosing) {
                    if (!place(stack, std::move(container), result, done)) return false;
                    continue;
                }
                if (stack.size() >= kMaxDepth) return fail("nesting deeper than " + std::to_string(kMaxDepth));
                // place would catch this only when the container closes; testing now reports it at
                // the opening tag, before its contents are parsed.
                if (!stack.empty() && stack.back().value.type() == PlistValue::Type::Dict && !stack.back().haveKey)
                    return fail("dictionary value without a <key>");
                stack.push_back(Frame{std::move(container), {}, false});
                continue;
            }
            if (tag.name == "key") {
                if (stack.empty() || stack.back().value.type() != PlistValue::Type::Dict)
                    return fail("<key> outside a dictionary");
                if (stack.back().haveKey) return fail("two <key>s in a row");
                std::string key;
                if (!tag.selfClosing && !readText("key", key)) return false;
                stack.back().key = std::move(key);
                stack.back().haveKey = true;
                continue;
            }
            PlistValue value;
            if (!readScalar(tag, value)) return false;
            if (!place(stack, std::move(value), result, done)) return false;
        }
        if (wrapped) {
            if (!skipMisc()) return false;
            // Only </plist> may come next, so a second root value is refused.
            if (!readTag(tag) || !tag.closing || tag.name != "plist") return fail("expected </plist>");
        }
        return finish();
    }

    // Only comments and whitespace may follow the document.
    bool finish() {
        if (!skipMisc()) return false;
        if (pos_ != s_.size()) return fail("trailing content");
        return true;
    }

    std::string_view s_;
    // Must not pass the end of the text: compare and substr throw when given a start beyond it.
    // Equal to the size is allowed and means the end.
    size_t pos_ = 0;
    std::string error_;
};

// ---- writing ------------------------------------------------------------------

void escapeInto(std::string& out, std::string_view text) {
    // Quotes are left alone because the text goes only between tags, not into attributes.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

void base64Into(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    // Written as i + 3 <= size because size - 3 would wrap around for inputs shorter than 3 bytes.
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts stop bytes from 0x80 up being sign-extended over their neighbours.
        // "Man" gives 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu". Only 24 bits are used,
        // so the top digit needs no mask.
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= uint8_t(bytes[i + 1]) << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        // One leftover byte gives two digits and "==", two give three digits and "=": "M" becomes
        // "TQ==" and "Ma" becomes "TWE=".
        out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
}

void realInto(std::string& out, double v) {
    // NaN compares unequal even to itself, so the round-trip test below could not succeed for it.
    if (std::isnan(v)) { out += "nan"; return; }
    if (std::isinf(v)) { out += v > 0 ? "+infinity" : "-infinity"; return; }
    // The shortest text that reads back exactly; 17 digits always do.
    char buffer[32];
    // 2.5 fails with one digit and stops at two, "2.5". Large round values take exponent form:
    // 100000 gives "1e+05", which parseReal accepts.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        if (std::strtod(buffer, nullptr) == v) break;
    }
    out += buffer;
}

// Appends to out, with depth also setting the number of tabs. tooDeep is only ever raised, so one
// flag serves the whole recursion and the values after a skipped one are still written.
void writeValue(std::string& out, const PlistValue& v, size_t depth, bool& tooDeep) {
    const bool container = v.type() == PlistValue::Type::Dict || v.type() == PlistValue::Type::Array;
    if (container && depth >= kMaxDepth) {  // the reader would refuse it
        tooDeep = true;
        return;
    }
    const std::string indent(depth, '\t');
    using T = PlistValue::Type;
    switch (v.type()) {
        case T::None: return;  // nothing to write; readers would reject an empty element
        case T::Dict:
            if (v.dict().empty()) { out += indent + "<dict/>\n"; return; }
            out += indent + "<dict>\n";
            for (const auto& [key, value] : v.dict()) {
                // The key must be skipped along with its None value, since the parser refuses a
                // key with nothing after it.
                if (value.isNone()) continue;
                out += indent + "\t<key>";
                escapeInto(out, key);
                out += "</key>\n";
                writeValue(out, value, depth + 1, tooDeep);
            }
            out += indent + "</dict>\n";
            return;
        case T::Array:
            if (v.array().empty()) { out += indent + "<array/>\n"; return; }
            out += indent + "<array>\n";
            // None items write nothing, so the items after them move down one index when read
            // back.
            for (const PlistValue& item : v.array()) writeValue(out, item, depth + 1, tooDeep);
            out += indent + "</array>\n";
            return;
        case T::String:
            out += indent + "<string>";
            escapeInto(out, v.asString());
            out += "</string>\n";
            return;
        case T::Integer:
            out += indent + "<integer>" + std::to_string(v.asInteger()) + "</integer>\n";
            return;
        case T::Real:
            out += indent + "<real>";
            realInto(out, v.asReal());
            out += "</real>\n";
            return;
        case T::Bool:
            out += indent + (v.asBool() ? "<true/>\n" : "<false/>\n");
            return;
        case T::Data:
            out += indent + "<data>";
            base64Into(out, v.asBytes());
            out += "</data>\n";
            return;
        case T::Date:
            out += indent + "<date>";
            // Dates are written as stored; their form is not checked here.
            escapeInto(out, v.asBytes());
            out += "</date>\n";
            return;
    }
}

}  // namespace

PlistValue parsePropertyList(std::string_view xml, std::string* error) {
    std::string reason;
    PlistValue value = Parser(xml).run(reason);
    // Assigned on success too, which clears an old message. An empty reason is what tells an empty
    // plist from a failure, as both give None.
    if (error) *error = reason;
    return value;
}

std::string writePropertyList(const PlistValue& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    bool tooDeep = false;
    // A None root writes nothing between the plist tags, which the parser reads back as an empty
    // plist.
    writeValue(out, root, 0, tooDeep);
    // Logged once per call, however many values were left out.
    if (tooDeep) logf(LogLevel::Warning, "assets", "property list: values nested deeper than %zu left out", kMaxDepth);
    out += "</plist>\n";
    return out;
}

PlistValue loadPropertyListFile(const std::string& name) {
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathFor(name);
    // Lookup, reading and parsing failures are all reported and all return None, so callers need
    // not log them again.
    if (path.empty()) {
        files.reportMissing(name);
        return PlistValue();
    }
    std::string bytes;
    if (!FileUtils::readFile(path, bytes)) {
        files.reportMissing(name, "unreadable");
        return PlistValue();
    }
    std::string error;
    PlistValue value = parsePropertyList(bytes, &error);
    if (!error.empty()) files.reportMissing(name, "not a property list: " + error);
    return value;
}

}  // namespace engine
