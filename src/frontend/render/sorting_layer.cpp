/*
 * Converts sorting layers to and from content names through one table indexed by enum value, so
 * the table must keep the enum's order.
 */
#include "frontend/render/sorting_layer.h"

namespace sb {

namespace {
constexpr const char* kNames[kSortingLayerCount] = {"bg", "walls", "items", "figures", "effects", "ui"};
}

const char* sortingLayerName(SortingLayer layer) {
    const int i = static_cast<int>(layer);
    // Out-of-range values get the default layer's name.
    return i >= 0 && i < kSortingLayerCount ? kNames[i] : "items";
}

std::optional<SortingLayer> parseSortingLayer(std::string_view name) {
    for (int i = 0; i < kSortingLayerCount; ++i)
        if (name == kNames[i]) return static_cast<SortingLayer>(i);
    return std::nullopt;
}

}  // namespace sb
