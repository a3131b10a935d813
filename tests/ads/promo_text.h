/*
 * Produces the marker-delimited text of a five-entry promotion list. A test changes the public
 * fields it cares about, then calls text().
 */
#pragma once
// Builds cross-promotion list texts for tests: every marker in its place, values as given.
#include <array>
#include <string>

namespace sb::test {

struct PromoText {
    std::array<std::string, 5> store{"https://store.example/app1", "https://store.example/app2",
                                     "https://store.example/app3", "https://store.example/app4",
                                     "https://store.example/app5"};
    std::array<std::string, 5> picture{"https://img.example/1.png", "https://img.example/2.png",
                                       "https://img.example/3.png", "https://img.example/4.png",
                                       "https://img.example/5.png"};
    // The defaults add up to 100, and the last entry has no weight.
    std::array<std::string, 5> weight{"40", "30", "20", "10", "0"};
    std::string before = "\n";  // what precedes the first marker

    std::string text() const {
        std::string t = before;
        for (int i = 0; i < 5; ++i) {
            // Links take odd marker numbers and pictures even ones, except that the very first
            // marker has no number: i = 0 gives "" and "2", i = 1 gives "3" and "4", i = 4 gives
            // "9" and "10".
            std::string a = i == 0 ? "" : std::to_string(2 * i + 1), b = std::to_string(2 * i + 2);
            t += "POCETAK" + a + "!!!" + store[i] + "KRAJ" + a + "!!!\n";
            t += "POCETAK" + b + "!!!" + picture[i] + "KRAJ" + b + "!!!\n";
        }
        // Weights follow all the links and are numbered 1 to 5.
        for (int i = 0; i < 5; ++i) {
            std::string n = std::to_string(i + 1);
            t += "START" + n + "!!!" + weight[i] + "END" + n + "!!!\n";
        }
        return t;
    }
};

}  // namespace sb::test
