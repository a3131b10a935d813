// Pictures from the network: PNG only, size checked in the header before decoding.
#include <gtest/gtest.h>

#include <unistd.h>

#include "online/http/png_fixture.h"
#include "online/http/png_picture.h"

namespace sb {
namespace {

// Passes generated, relabelled and damaged files to the PNG reader and checks both the picture and
// the error text. Sound files must keep each pixel at its coordinates, while a refusal gives no
// value and says why. The size limits are tried on the header alone and then once through the full
// decoder.
TEST(PngPicture, DecodesToRgbaTopRowFirst) {
    const std::string png = test::makePng(7, 3);
    std::string error;
    std::optional<Image> image = decodePng(png, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 7);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->at(0, 0), (Rgba8{0, 0, 200, 255}));
    EXPECT_EQ(image->at(6, 2), (Rgba8{6, 2, 200, 255}));
}

TEST(PngPicture, HeaderSizeIsCheckedBeforeDecoding) {
    const std::string png = test::makePng(4, 4);
    // A side may be 1 to 4096, so 4097 is tried in each direction. The last width, 0x80000000,
    // does not fit a signed 32-bit int and must be refused before it is converted.
    struct Case {
        std::uint32_t w, h;
        bool headerOk;
    } cases[] = {
        {4096, 4096, true}, {1, 4096, true}, {4097, 1, false}, {1, 4097, false},
        {5000, 5000, false}, {0, 4, false}, {0x80000000u, 4, false},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<PngHeader> h = readPngHeader(test::withHeaderSize(png, c.w, c.h), error);
        EXPECT_EQ(h.has_value(), c.headerOk) << c.w << " x " << c.h << ": " << error;
        if (h) {
            EXPECT_EQ(h->width, static_cast<int>(c.w));
        }
    }
    // A header claiming 5000 x 5000 is refused for its size, not left to the decoder.
    std::string error;
    EXPECT_FALSE(decodePng(test::withHeaderSize(png, 5000, 5000), error));
    EXPECT_NE(error.find("5000 x 5000"), std::string::npos) << error;
}

TEST(PngPicture, AnythingButAPngIsRefused) {
    const std::string png = test::makePng(4, 4);
    std::string corruptBody = png;
    // The signature and header chunk take 8 + 25 = 33 bytes, so starting at 40 leaves them valid.
    // The last 12 bytes, the closing chunk, also stay intact.
    for (std::size_t i = 40; i < corruptBody.size() - 12; ++i) corruptBody[i] = '\x55';
    const std::string cases[] = {
        "",
        "<html><body>Moved</body></html>",
        "GIF89a\x01\x00\x01\x00\x00\x00\x00",
        png.substr(0, 8),             // signature alone
        png.substr(0, 20),            // header cut short
        "\x89PNG\r\n\x1a\n" + std::string(13, '\0') + "IHDR",
        corruptBody,                   // header fine, data broken
    };
    for (const std::string& bytes : cases) {
        std::string error;
        EXPECT_FALSE(decodePng(bytes, error)) << "accepted " << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace sb
