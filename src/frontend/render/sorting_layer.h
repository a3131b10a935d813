#pragma once
// Sorting layers of world drawing, back to front. Content names them ("items"); an
// integer 0..5 is read too. Within a layer, a renderer's `order` decides (higher on top),
// then the order the renderers were enabled in.
#include <optional>
#include <string>
#include <string_view>

#include "host/reflect_builder.h"

namespace sb {

enum class SortingLayer : int { Bg = 0, Walls = 1, Items = 2, Figures = 3, Effects = 4, Ui = 5 };
constexpr int kSortingLayerCount = 6;

const char* sortingLayerName(SortingLayer layer);
std::optional<SortingLayer> parseSortingLayer(std::string_view name);

namespace reflect_detail {
template <> struct Elem<SortingLayer> {
    static constexpr FieldKind kind = FieldKind::String;
    static json to(const SortingLayer& v) { return sortingLayerName(v); }
    static bool from(SortingLayer& v, const json& in, FieldResolver&, std::string& e) {
        if (in.is_number_integer()) {
            const auto i = in.get<long long>();
            if (i >= 0 && i < kSortingLayerCount) return v = static_cast<SortingLayer>(i), true;
        } else if (in.is_string()) {
            if (auto l = parseSortingLayer(in.get<std::string>())) return v = *l, true;
        }
        return e = "expected a sorting layer: \"bg\", \"walls\", \"items\", \"figures\", \"effects\" or \"ui\"", false;
    }
};
}  // namespace reflect_detail

}  // namespace sb
