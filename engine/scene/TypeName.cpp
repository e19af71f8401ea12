#include "engine/scene/TypeName.h"

#include <cstddef>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace engine::detail {

namespace {

// The part of a demangled name after its last "::" outside template arguments and
// parentheses: "ns::inner::Widget" -> "Widget", "ns::Box<ns::inner::Widget>" ->
// "Box<ns::inner::Widget>", "(anonymous namespace)::Local" -> "Local".
std::string StripScope(std::string_view demangled) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < demangled.size(); ++i) {
        const char c = demangled[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < demangled.size() && demangled[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return std::string(demangled.substr(start));
}

} // namespace

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // A name the demangler cannot read is shown as the compiler wrote it.
    if (status != 0 || demangled == nullptr) {
        return type.name();
    }
    return StripScope(demangled.get());
}

} // namespace engine::detail
