// The short name of a type, for messages: "Widget" for ns::inner::Widget, also when asked
// about a pointer or a const type. Template arguments are kept as the compiler spells them
// ("Holder<Widget>"). The name is worked out once per type and kept.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {

// Strips every level of pointer and const/volatile: `const Widget* const*` becomes `Widget`.
template <typename T> struct BareType { using type = std::remove_cv_t<T>; };
template <typename T> struct BareType<T*> : BareType<std::remove_cv_t<T>> {};

// The demangled name of `type` without its namespace or enclosing-class prefix.
std::string ShortTypeName(const std::type_info& type);

template <typename Bare> const std::string& CachedTypeName() {
    static const std::string name = ShortTypeName(typeid(Bare));
    return name;
}

} // namespace detail

template <typename T> const std::string& TypeName() {
    return detail::CachedTypeName<typename detail::BareType<std::remove_cvref_t<T>>::type>();
}

} // namespace engine
