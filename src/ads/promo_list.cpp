/*
 * Reads the cross-promotion list out of marker-delimited text and draws an entry by weight.
 * parsePromoList() cuts out ten addresses and five weights with valueBetween(), and one missing or
 * malformed value refuses the whole list. Markers are searched from the start of the text each
 * time, so the order of the values in it does not matter. pickPromoEntry() then works on the
 * parsed list alone.
 */
#include "ads/promo_list.h"

#include <charconv>
#include <cstdint>

namespace sb {

namespace {

struct Markers {
    std::string_view start, end;
};

// In the order the values are read: store and picture address of entries 1 to 5, then
// the five weights.
constexpr Markers kAddressMarkers[10] = {
    {"POCETAK!!!", "KRAJ!!!"},     {"POCETAK2!!!", "KRAJ2!!!"},   {"POCETAK3!!!", "KRAJ3!!!"},
    {"POCETAK4!!!", "KRAJ4!!!"},   {"POCETAK5!!!", "KRAJ5!!!"},   {"POCETAK6!!!", "KRAJ6!!!"},
    {"POCETAK7!!!", "KRAJ7!!!"},   {"POCETAK8!!!", "KRAJ8!!!"},   {"POCETAK9!!!", "KRAJ9!!!"},
    {"POCETAK10!!!", "KRAJ10!!!"},
};
constexpr Markers kWeightMarkers[5] = {
    {"START1!!!", "END1!!!"}, {"START2!!!", "END2!!!"}, {"START3!!!", "END3!!!"},
    {"START4!!!", "END4!!!"}, {"START5!!!", "END5!!!"},
};

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The text from the first occurrence of the start marker to the first occurrence of the
// end marker.
bool valueBetween(std::string_view text, Markers m, std::string_view& out, std::string* error) {
    // For "START1!!! 20 END1!!!" the result is " 20 ", a view into the caller's text that lives no
    // longer than that text.
    std::size_t start = text.find(m.start);
    if (start == std::string_view::npos) return fail(error, "no " + std::string(m.start));
    std::size_t end = text.find(m.end);
    if (end == std::string_view::npos) return fail(error, "no " + std::string(m.end));
    start += m.start.size();
    // Also catches an end marker that overlaps the start marker; without this the subtraction
    // below would wrap. Equal positions pass and give an empty value.
    if (end < start) return fail(error, std::string(m.end) + " before " + std::string(m.start));
    out = text.substr(start, end - start);
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool parseWeight(std::string_view s, int& out) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is removed here and a digit must follow:
    // "+7" gives 7.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() < '0' || s.front() > '9') return false;  // "+-1", "+"
    }
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests are needed: the first refuses values outside int, the second trailing text such
    // as "7x".
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<PromoList> parsePromoList(std::string_view text, std::string* error) {
    PromoList list;
    std::string_view value;
    for (int i = 0; i < 10; ++i) {
        if (!valueBetween(text, kAddressMarkers[i], value, error)) return std::nullopt;
        // Two values go to each entry: i = 4 and i = 5 fill the store and picture address of entry
        // 2.
        PromoEntry& e = list.entries[i / 2];
        (i % 2 == 0 ? e.urlPic : e.imgPic) = std::string(value);
    }
    for (int i = 0; i < 5; ++i) {
        if (!valueBetween(text, kWeightMarkers[i], value, error)) return std::nullopt;
        if (!parseWeight(value, list.entries[i].imgNum)) {
            fail(error, "weight " + std::to_string(i + 1) + " is not a decimal integer");
            return std::nullopt;
        }
    }
    return list;
}

std::optional<int> pickPromoEntry(const PromoList& list, int r, std::string_view ownStoreAddress) {
    // The running sums are the thresholds. They are summed in 64 bits: five 32-bit weights
    // cannot overflow there, whatever the server sends.
    std::int64_t sum = 0;
    for (int i = 0; i < 5; ++i) {
        sum += list.entries[i].imgNum;
        // With five weights of 15, r = 40 passes 15 and 30 and stops at 45, entry 2, while r = 80
        // passes 75 and picks nothing. For r of 0 or more, a zero or negative weight is never
        // picked, as it cannot lift the sum above r.
        if (r < sum) {
            // The game's own entry gives way to entry 0, or to entry 1 when it is entry 0 itself.
            int fallback = i == 0 ? 1 : 0;
            return list.entries[i].urlPic == ownStoreAddress ? fallback : i;
        }
    }
    return std::nullopt;
}

}  // namespace sb
