// Reading the cross-promotion list and drawing an entry from it.
#include <gtest/gtest.h>

#include "ads/promo_list.h"
#include "ads/promo_text.h"

namespace sb {
namespace {

using test::PromoText;

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(PromoList, ValuesAreTakenExactlyAsWritten) {
    PromoText p;
    p.before = "\r\n  some preamble KRAJ?? \n";
    p.store[0] = "  https://store.example/a b\n";  // spaces and a line break stay
    p.picture[0] = "\thttps://img.example/1.png ";
    p.store[4] = "";
    p.weight = {" 40\n", "+30", "-5", "\t0 ", "0"};
    std::string error;
    std::optional<PromoList> list = parsePromoList(p.text(), &error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->entries[0].urlPic, "  https://store.example/a b\n");
    EXPECT_EQ(list->entries[0].imgPic, "\thttps://img.example/1.png ");
    EXPECT_EQ(list->entries[1].urlPic, "https://store.example/app2");
    EXPECT_EQ(list->entries[4].urlPic, "");
    EXPECT_EQ(list->entries[4].imgPic, "https://img.example/5.png");
    EXPECT_EQ(list->entries[0].imgNum, 40);
    EXPECT_EQ(list->entries[1].imgNum, 30);
    EXPECT_EQ(list->entries[2].imgNum, -5);
    EXPECT_EQ(list->entries[3].imgNum, 0);
}

TEST(PromoList, MarkersMayComeInAnyOrderAndTheFirstOccurrenceCounts) {
    // Weights first, entries reversed, and a second copy of a marker pair later on.
    PromoText p;
    std::string text = p.text();
    std::size_t weights = text.find("START1!!!");
    std::string reordered = text.substr(weights) + "junk between\n" + text.substr(0, weights) +
                            "POCETAK!!!second copyKRAJ!!!";
    std::optional<PromoList> list = parsePromoList(reordered);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->entries[0].urlPic, "https://store.example/app1");
    EXPECT_EQ(list->entries[3].imgNum, 10);
}

TEST(PromoList, MalformedListsGiveNothing) {
    const std::string good = PromoText{}.text();
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"a missing start marker", replaced(good, "POCETAK7!!!", "POCETAK7!!")},
        {"a missing end marker", replaced(good, "KRAJ10!!!", "")},
        {"a missing weight marker", replaced(good, "END5!!!", "END 5!!!")},
        {"an end marker before its start", "KRAJ!!!" + replaced(good, "KRAJ!!!", "")},
        {"a weight that is not a number", replaced(good, "START2!!!30", "START2!!!thirty")},
        {"a weight with a fraction", replaced(good, "START2!!!30", "START2!!!30.5")},
        {"a weight with two signs", replaced(good, "START2!!!30", "START2!!!+-30")},
        {"a weight with a lone sign", replaced(good, "START2!!!30", "START2!!!-")},
        {"an empty weight", replaced(good, "START2!!!30", "START2!!!")},
        {"a weight with inner space", replaced(good, "START2!!!30", "START2!!!3 0")},
        {"a weight beyond 32 bits", replaced(good, "START2!!!30", "START2!!!2147483648")},
        {"markers in lower case", replaced(good, "POCETAK3!!!", "pocetak3!!!")},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parsePromoList(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PromoList, DrawsFollowTheRunningSumsOfTheWeights) {
    auto listWith = [](std::array<int, 5> w) {
        PromoList l;
        for (int i = 0; i < 5; ++i) {
            l.entries[i].urlPic = "store" + std::to_string(i + 1);
            l.entries[i].imgNum = w[i];
        }
        return l;
    };
    struct Case {
        std::array<int, 5> weights;
        int r;
        std::optional<int> entry;  // 0-based
    } cases[] = {
        {{40, 30, 20, 10, 0}, 0, 0},  {{40, 30, 20, 10, 0}, 39, 0}, {{40, 30, 20, 10, 0}, 40, 1},
        {{40, 30, 20, 10, 0}, 69, 1}, {{40, 30, 20, 10, 0}, 70, 2}, {{40, 30, 20, 10, 0}, 89, 2},
        {{40, 30, 20, 10, 0}, 90, 3}, {{40, 30, 20, 10, 0}, 99, 3},
        // Summing to 0: never anything.
        {{0, 0, 0, 0, 0}, 0, std::nullopt}, {{0, 0, 0, 0, 0}, 99, std::nullopt},
        // Under 100: draws above the sum show nothing.
        {{10, 10, 10, 10, 10}, 49, 4}, {{10, 10, 10, 10, 10}, 50, std::nullopt},
        // Over 100: what lies beyond the first 100 points is never drawn.
        {{60, 60, 60, 0, 0}, 59, 0}, {{60, 60, 60, 0, 0}, 99, 1},
        // Negative weights lower the later thresholds.
        {{-10, 50, 0, 0, 0}, 39, 1}, {{-10, 50, 0, 0, 0}, 40, std::nullopt},
        // Sums beyond 32 bits compare as their true values (wrapped, entry 3 would win).
        {{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, 100}, 50, 4},
    };
    for (const Case& c : cases) {
        std::optional<int> got = pickPromoEntry(listWith(c.weights), c.r, "this game");
        EXPECT_EQ(got, c.entry) << "r = " << c.r << ", weights " << c.weights[0] << " " << c.weights[1]
                                << " " << c.weights[2] << " " << c.weights[3] << " " << c.weights[4];
    }
}

TEST(PromoList, TheGameItselfIsSkippedForItsFallbackWithoutTestingItAgain) {
    PromoList l;
    for (int i = 0; i < 5; ++i) l.entries[i].urlPic = "store" + std::to_string(i + 1);
    auto pick = [&](std::array<int, 5> w, int r, const char* own) {
        for (int i = 0; i < 5; ++i) l.entries[i].imgNum = w[i];
        return pickPromoEntry(l, r, own);
    };
    // Entry 1 is this game: entry 2 instead, on every draw.
    for (int r : {0, 42, 99}) EXPECT_EQ(pick({100, 0, 0, 0, 0}, r, "store1"), 1);
    // Entry 3 is this game: entry 1 instead.
    EXPECT_EQ(pick({0, 0, 100, 0, 0}, 7, "store3"), 0);
    // Entries 2, 4 and 5 fall back to entry 1 as well.
    EXPECT_EQ(pick({0, 100, 0, 0, 0}, 7, "store2"), 0);
    EXPECT_EQ(pick({0, 0, 0, 0, 100}, 7, "store5"), 0);
    // The fallback is taken even when it is this game too.
    l.entries[1].urlPic = "store1";
    EXPECT_EQ(pick({100, 0, 0, 0, 0}, 3, "store1"), 1);
    // Equal means equal: a trailing line break is another address.
    l.entries[0].urlPic = "store1\n";
    EXPECT_EQ(pick({100, 0, 0, 0, 0}, 3, "store1"), 0);
}

}  // namespace
}  // namespace sb
