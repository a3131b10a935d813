#pragma once
// The cross-promotion list: up to five of the maker's other apps, each with a store
// address, a picture address and a weight. The list is plain text downloaded from the
// maker's server; every value sits between its own start and end marker ("POCETAK!!!" ...
// "KRAJ!!!"), the markers may come in any order and anything between an end marker and
// the next start marker is ignored. Pure functions, no I/O: the panel downloads, these
// read and draw.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

struct PromoEntry {
    std::string urlPic;  // the store page a tap opens
    std::string imgPic;  // the picture shown in the panel
    int imgNum = 0;      // weight, in points of a draw from 0 to 99
};

struct PromoList {
    std::array<PromoEntry, 5> entries;
};

// Reads the fifteen values. A value is taken exactly as written between its markers (no
// trimming, no decoding); a weight is a decimal integer with an optional sign and
// surrounding white space. Nothing on a missing marker, an end marker before its start
// or a bad weight; `error` then says which.
std::optional<PromoList> parsePromoList(std::string_view text, std::string* error = nullptr);

// The entry a draw `r` (0..99) shows, by the running sums of the weights; nothing when
// the draw falls above the sum. When the drawn entry's store address is `ownStoreAddress`
// (the game itself) its fallback is taken instead: entry 2 for entry 1, else entry 1.
// Returns an index into `entries`.
std::optional<int> pickPromoEntry(const PromoList& list, int r, std::string_view ownStoreAddress);

}  // namespace sb
