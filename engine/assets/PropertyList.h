// Property lists: the XML plist format (dict, array, string, integer, real, true,
// false, data, date) read into a PlistValue tree and written back.
// PlistValue is a plain value type owning its children.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Data, Date };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict() { PlistValue v; v.type_ = Type::Dict; return v; }
    static PlistValue makeArray() { PlistValue v; v.type_ = Type::Array; return v; }
    static PlistValue makeString(std::string s) { PlistValue v; v.type_ = Type::String; v.text_ = std::move(s); return v; }
    static PlistValue makeInteger(int64_t i) { PlistValue v; v.type_ = Type::Integer; v.integer_ = i; return v; }
    static PlistValue makeReal(double r) { PlistValue v; v.type_ = Type::Real; v.real_ = r; return v; }
    static PlistValue makeBool(bool b) { PlistValue v; v.type_ = Type::Bool; v.integer_ = b; return v; }
    // Raw bytes (written base64-encoded).
    static PlistValue makeData(std::string bytes) { PlistValue v; v.type_ = Type::Data; v.text_ = std::move(bytes); return v; }
    // An ISO 8601 date kept as its text.
    static PlistValue makeDate(std::string iso) { PlistValue v; v.type_ = Type::Date; v.text_ = std::move(iso); return v; }

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }

    // The string, or the fallback for any other type.
    const std::string& asString(const std::string& fallback = empty()) const { return type_ == Type::String ? text_ : fallback; }
    // An integer (reals are truncated), or the fallback for any other type.
    int64_t asInteger(int64_t fallback = 0) const;
    // A real (integers widen), or the fallback.
    double asReal(double fallback = 0) const;
    // A bool, or the fallback for any other type.
    bool asBool(bool fallback = false) const { return type_ == Type::Bool ? integer_ != 0 : fallback; }
    // Data bytes or date text; empty for other types.
    const std::string& asBytes() const { return (type_ == Type::Data || type_ == Type::Date) ? text_ : empty(); }

    // Dictionary entries (empty for non-dictionaries).
    const Dict& dict() const { return type_ == Type::Dict ? dict_ : emptyDict(); }
    Dict& mutableDict() { return dict_; }
    // Array items (empty for non-arrays).
    const Array& array() const { return type_ == Type::Array ? array_ : emptyArray(); }
    Array& mutableArray() { return array_; }
    // The entry under `key`, or a None value when absent or not a dictionary.
    const PlistValue& operator[](const std::string& key) const;

private:
    static const std::string& empty();
    static const Dict& emptyDict();
    static const Array& emptyArray();

    Type type_ = Type::None;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0;
    Dict dict_;
    Array array_;
};

// Parses XML plist text. On any fault (garbage, nesting deeper than 256, a bad
// number) returns a None value and puts the reason in `error` when given.
PlistValue parsePropertyList(std::string_view xml, std::string* error = nullptr);
// Writes a value as a complete XML plist document.
std::string writePropertyList(const PlistValue& root);

// Reads and parses a content file found by name (FileUtils). A missing or broken
// file logs "missing content: NAME" once and gives a None value.
PlistValue loadPropertyListFile(const std::string& name);

}  // namespace engine
