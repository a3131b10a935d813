#pragma once
// How the reflection table reads and writes the UI's own field types (include before
// registering UI types): a text alignment is a string in content, one of the nine
// names of TextAnchor, in any case ("middleCenter", "MiddleCenter").
#include "host/reflect_builder.h"
#include "frontend/ui/graphics.h"

namespace sb::reflect_detail {

template <> struct Elem<TextAnchor> {
    static constexpr FieldKind kind = FieldKind::String;
    static json to(const TextAnchor& v) { return textAnchorName(v); }
    static bool from(TextAnchor& v, const json& in, FieldResolver&, std::string& e) {
        if (!in.is_string() || !parseTextAnchor(in.get<std::string>(), v))
            return e = "expected a text alignment: upperLeft, upperCenter, upperRight, middleLeft, middleCenter, "
                       "middleRight, lowerLeft, lowerCenter or lowerRight",
                   false;
        return true;
    }
};

}  // namespace sb::reflect_detail
