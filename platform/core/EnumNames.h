#pragma once
// EnumNames: the one table of an enum's value names, from which the enum is registered (files write
// it by name), names are parsed and values printed, so the three never spell a value apart.
//
//   inline constexpr EnumName<WrapMode> kWrapModeNames[] = {{WrapMode::Once, "Once"}, ...};
//   RegisterEnum("Platform.WrapMode", kWrapModeNames);   // platform/core/FieldVisitor.h
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

// The name of `value` in `table`; `fallback` for a value the table does not hold.
template <class E, size_t N>
constexpr const char* NameIn(const EnumName<E> (&table)[N], E value, const char* fallback) {
    for (const EnumName<E>& entry : table)
        if (entry.value == value) return entry.name;
    return fallback;
}

// The value named `name` in `table` (names compare exactly); nullopt for a name it does not hold.
template <class E, size_t N>
constexpr std::optional<E> ValueIn(const EnumName<E> (&table)[N], std::string_view name) {
    for (const EnumName<E>& entry : table)
        if (name == entry.name) return entry.value;
    return std::nullopt;
}

// The table's names joined by ", ", in table order: the list an error message offers.
template <class E, size_t N>
std::string NamesIn(const EnumName<E> (&table)[N]) {
    std::string names;
    for (const EnumName<E>& entry : table) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

}  // namespace platform
