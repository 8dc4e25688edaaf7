#pragma once
// The field form of Int2 in configuration assets: a list of two integers, [x, y].
#include <climits>

#include "platform/core/FieldVisitor.h"
#include "utilities/Int2.h"

template <>
struct platform::FieldCodec<Int2> {
    static void Read(const JsonValue& json, Int2& value, FieldContext&) {
        long long a[2];
        fields::ReadIntegers(json, a, 2, INT_MIN, INT_MAX);
        value = {static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1])};
    }
    static JsonValue Write(const Int2& v, FieldContext&) { return fields::WriteIntegers({v.x, v.y}); }
    static void Copy(Int2& destination, const Int2& source, FieldContext&) { destination = source; }
};
