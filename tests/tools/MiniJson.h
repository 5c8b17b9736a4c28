// A small strict JSON reader for checking what veltrano-sim writes: objects, arrays,
// numbers (read back with from_chars), strings without escapes, null, true and false.
#pragma once

#include <charconv>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::tools::test_support {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;
    std::vector<std::string> memberOrder;

    const JsonValue& operator[](const std::string& key) const { return members.at(key); }
    const JsonValue& operator[](std::size_t index) const { return items.at(index); }
};

class JsonReader {
public:
    static JsonValue Parse(std::string_view text) {
        JsonReader reader(text);
        JsonValue value = reader.ReadValue();
        reader.SkipSpace();
        if (reader.pos_ != text.size()) throw std::runtime_error("text after the value");
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\t' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }
    char Peek() {
        SkipSpace();
        if (pos_ >= text_.size()) throw std::runtime_error("unexpected end");
        return text_[pos_];
    }
    void Expect(char c) {
        if (Peek() != c) throw std::runtime_error(std::string("expected ") + c);
        ++pos_;
    }
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    JsonValue ReadValue() {
        JsonValue value;
        const char c = Peek();
        if (c == '{') {
            value.kind = JsonValue::Kind::Object;
            ++pos_;
            if (Peek() == '}') { ++pos_; return value; }
            while (true) {
                const std::string key = ReadString();
                Expect(':');
                value.memberOrder.push_back(key);
                value.members[key] = ReadValue();
                if (Peek() == ',') { ++pos_; continue; }
                Expect('}');
                return value;
            }
        }
        if (c == '[') {
            value.kind = JsonValue::Kind::Array;
            ++pos_;
            if (Peek() == ']') { ++pos_; return value; }
            while (true) {
                value.items.push_back(ReadValue());
                if (Peek() == ',') { ++pos_; continue; }
                Expect(']');
                return value;
            }
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = ReadString();
            return value;
        }
        if (Literal("null")) return value;
        if (Literal("true") || Literal("false")) {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = text_[pos_ - 1] == 'e' && text_[pos_ - 2] == 'u';
            return value;
        }
        value.kind = JsonValue::Kind::Number;
        const char* begin = text_.data() + pos_;
        const auto result = std::from_chars(begin, text_.data() + text_.size(), value.number);
        if (result.ec != std::errc{} || result.ptr == begin) throw std::runtime_error("bad number");
        pos_ += static_cast<std::size_t>(result.ptr - begin);
        return value;
    }

    std::string ReadString() {
        Expect('"');
        const std::size_t end = text_.find('"', pos_);
        if (end == std::string_view::npos) throw std::runtime_error("unterminated string");
        std::string s(text_.substr(pos_, end - pos_));
        if (s.find('\\') != std::string::npos) throw std::runtime_error("escapes not expected");
        pos_ = end + 1;
        return s;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace veltrano::tools::test_support
