// libFuzzer target: the cross-promotion list as the server might send it, any bytes at all.
// Besides not crashing, every value read must be a piece of the text, and a draw must
// name one of the five entries or none.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/promo_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<sb::PromoList> list = sb::parsePromoList(text, &error);
    if (!list) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const sb::PromoEntry& e : list->entries)
        if (text.find(e.urlPic) == std::string_view::npos || text.find(e.imgPic) == std::string_view::npos)
            std::abort();
    for (int r : {0, 1, 50, 99}) {
        std::optional<int> pick = sb::pickPromoEntry(*list, r, list->entries[0].urlPic);
        if (pick && (*pick < 0 || *pick > 4)) std::abort();
    }
    return 0;
}
