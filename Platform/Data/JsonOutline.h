#pragma once
#include <optional>
#include <string_view>
#include <vector>

// The shape of a JSON text (comments allowed) without parsing its values: the members of an
// object and the elements of an array, each as the text of its value. A reader can then parse
// only the parts it needs. The outline follows structure only: a value it passes over may still
// be malformed, which the parse of that value finds.
namespace JsonOutline {
struct Member {
    std::string_view key; // as written; keys with escapes are not outlined
    std::string_view value;
};
// The members of the object that is the whole text; nothing when it is not one.
std::optional<std::vector<Member>> Members(std::string_view text);
// The elements of the array that is the whole text; nothing when it is not one.
std::optional<std::vector<std::string_view>> Elements(std::string_view text);
// The text of a string value without escapes, without its quotes; nothing for any other value.
std::optional<std::string_view> PlainString(std::string_view value);
} // namespace JsonOutline
