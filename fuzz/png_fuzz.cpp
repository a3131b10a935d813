// libFuzzer target: the PNG decoder that downloaded cross-promotion pictures go through.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/http/png_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string error;
    auto image = sb::decodePng(std::string_view(reinterpret_cast<const char*>(bytes), size), error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0 || image->width > sb::kMaxPictureSide ||
        image->height > sb::kMaxPictureSide)
        std::abort();  // the header check holds for what is decoded
    return 0;
}
