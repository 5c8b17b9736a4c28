// Reading a parsed JSON document field by field: each read names the field's path in the
// document, and the first wrong type, missing field or unknown field ends the read with a
// FieldProblem that says so.
#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace veltrano::session {

using Json = nlohmann::json;

// The first problem of a document, as a sentence without its full stop:
// "settings.stepCount must be a number".
class FieldProblem : public std::runtime_error {
public:
    explicit FieldProblem(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void Refuse(const std::string& path, const std::string& what);

// The path of a member or an element: "settings" + "boxes" = "settings.boxes", "slots"[2].
std::string MemberPath(const std::string& path, std::string_view key);
std::string ElementPath(const std::string& path, std::size_t index);

bool ReadBool(const Json& value, const std::string& path);
// Any JSON number (the parser refuses the ones beyond the double range).
double ReadNumber(const Json& value, const std::string& path);
// A number with a whole value in min..max.
int ReadWhole(const Json& value, const std::string& path, int min, int max);
// A text of at most maxBytes bytes (the parser has checked it is UTF-8).
std::string ReadText(const Json& value, const std::string& path, std::size_t maxBytes);
// An array of at most maxCount elements.
const Json& ReadArray(const Json& value, const std::string& path, std::size_t maxCount);

// The members of one object. Every member read is marked; Finish() refuses the first member
// that was never read, so a misspelt field name is told, not ignored.
class ObjectFields {
public:
    ObjectFields(const Json& value, std::string path);
    const std::string& Path() const { return path_; }
    // The member, or null when it is absent.
    const Json* Find(std::string_view key);
    // The member; refused when absent.
    const Json& Need(std::string_view key);
    std::string PathOf(std::string_view key) const { return MemberPath(path_, key); }
    const Json& Object() const { return object_; }
    void Finish() const;

private:
    const Json& object_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace veltrano::session
