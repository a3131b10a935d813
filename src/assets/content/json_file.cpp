#include "assets/content/json_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace sb {
namespace {

using nlohmann::json;

// Accepts everything and remembers the first syntax error; used only to say where a
// document that failed to parse went wrong.
struct ErrorFinder : nlohmann::json_sax<json> {
    std::size_t position = 0;
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
        position = pos;
        message = ex.what();
        return false;
    }
};

}  // namespace

std::optional<json> parseJsonText(std::string_view text, std::string& error) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_discarded()) return doc;
    ErrorFinder finder;
    json::sax_parse(text.begin(), text.end(), &finder);
    // The parser stops after the character that gave it away, often a newline beyond the
    // bad token; point at the last character that is not white space instead.
    std::size_t at = std::min(finder.position, text.size());
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1]))) --at;
    if (at > 0) --at;
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error
    // while parsing value - invalid literal; last read: '...'": keep the middle part.
    std::string m = finder.message;
    if (auto colon = m.find(": "); colon != std::string::npos) m = m.substr(colon + 2);
    if (auto last = m.find("; last read"); last != std::string::npos) m = m.substr(0, last);
    if (m.empty()) m = "not valid JSON";
    error = "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + " (byte " +
            std::to_string(at) + "): " + m;
    return std::nullopt;
}

std::optional<json> readJsonFile(const std::filesystem::path& file, std::string& error, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // Read in pieces and stop past the cap, so a huge file costs no more than the cap.
    std::string text;
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            error = "the file is larger than " + std::to_string(maxBytes >> 20) + " MiB, the most it may be";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return parseJsonText(text, error);
}

}  // namespace sb
