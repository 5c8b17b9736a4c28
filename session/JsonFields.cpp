// Typed reads of JSON fields with the path of each in its problem.
#include "JsonFields.h"

#include <cmath>

namespace veltrano::session {

namespace {

std::string TypeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "true or false";
    // The parser stores signed, unsigned and floating numbers as separate types; a reader of the
    // message sees them all as one.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    default: return "no JSON value";
    }
}

[[noreturn]] void WrongType(const Json& value, const std::string& path, std::string_view wanted) {
    // Refuse() throws, so the readers below need no return after a failed type test.
    Refuse(path, "must be " + std::string(wanted) + ", not " + TypeName(value));
}

}  // namespace

void Refuse(const std::string& path, const std::string& what) {
    throw FieldProblem(path.empty() ? what : path + " " + what);
}

std::string MemberPath(const std::string& path, std::string_view key) {
    // A member of the root gets no leading dot: an empty path and "settings" give "settings".
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string ElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) WrongType(value, path, "true or false");
    return value.get<bool>();
}

double ReadNumber(const Json& value, const std::string& path) {
    if (!value.is_number()) WrongType(value, path, "a number");
    return value.get<double>();
}

int ReadWhole(const Json& value, const std::string& path, int min, int max) {
    const double number = ReadNumber(value, path);
    // The value is judged as a double, so 2.0 passes as 2 while 2.5 is refused. The range test has
    // to come before the cast, because converting a double that does not fit an int is undefined.
    if (number != std::floor(number) || number < min || number > max) {
        Refuse(path, "must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    }
    return static_cast<int>(number);
}

std::string ReadText(const Json& value, const std::string& path, std::size_t maxBytes) {
    if (!value.is_string()) WrongType(value, path, "a text");
    // Taking a reference lets the length be tested before the text is copied. The size counts
    // bytes, so a character outside ASCII uses more than one.
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > maxBytes) {
        Refuse(path, "is longer than " + std::to_string(maxBytes) + " bytes");
    }
    return text;
}

const Json& ReadArray(const Json& value, const std::string& path, std::size_t maxCount) {
    if (!value.is_array()) WrongType(value, path, "an array");
    if (value.size() > maxCount) {
        Refuse(path, "has " + std::to_string(value.size()) + " elements; at most " +
                         std::to_string(maxCount) + " are allowed");
    }
    // This is the caller's own array, not a copy, so it lives only as long as the document.
    return value;
}

ObjectFields::ObjectFields(const Json& value, std::string path)
    : object_(value), path_(std::move(path)) {
    // Only a reference to the object is kept, so the parsed document must outlive this reader.
    if (!value.is_object()) WrongType(value, path_.empty() ? "the document" : path_, "an object");
}

const Json* ObjectFields::Find(std::string_view key) {
    const auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    // Only a key that exists is marked. A member whose value is JSON null is still found and
    // marked, so null as the result means absent, not empty.
    read_.emplace(key);
    return &*it;
}

const Json& ObjectFields::Need(std::string_view key) {
    const Json* member = Find(key);
    if (member == nullptr) Refuse(PathOf(key), "is missing");
    return *member;
}

void ObjectFields::Finish() const {
    // Call this after every optional field has been looked up with Find(); a field not yet asked
    // for would be refused as unknown. Members come in key order, so the one named is the first
    // alphabetically.
    for (const auto& [key, value] : object_.items()) {
        if (!read_.contains(key)) {
            Refuse(path_.empty() ? "the document" : path_,
                   "has a field this program does not know: \"" + key + "\"");
        }
    }
}

}  // namespace veltrano::session
