#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Strict readers for the command line and script words: the whole word must be the number.
namespace driver {

template <class Number>
bool parseNumber(std::string_view word, Number& out) {
    if (word.empty()) return false;
    if (word.front() == '+') {
        word.remove_prefix(1);                                   // from_chars takes no plus sign
        if (!word.empty() && word.front() == '-') return false;  // nor may "+-5" slip through
    }
    Number value{};
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return false;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

// "WxH" with both sides in minSide..maxSide.
inline bool parseSize(std::string_view word, int minSide, int maxSide, int& width, int& height) {
    std::size_t x = word.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(word.substr(0, x), w) || !parseNumber(word.substr(x + 1), h)) return false;
    if (w < minSide || h < minSide || w > maxSide || h > maxSide) return false;
    width = w;
    height = h;
    return true;
}

// Text from the command line or a script as a message may quote it: bytes outside printable ASCII
// as \xNN (no terminal control codes reach stderr), cut after `max` characters.
// One byte as \xNN.
inline void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xf];
}

inline std::string printable(std::string_view text, std::size_t max = 80) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= max) {
            out += "... (" + std::to_string(text.size()) + " bytes)";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

// A stored value on one line of the driver's output: UTF-8 text as it is; control bytes, DEL and
// bytes that are not UTF-8 (a damaged value) as \xNN, so that a value can neither break the
// output's lines nor its encoding.
inline std::string lineSafe(std::string_view text) {
    // The length of the well-formed UTF-8 sequence at i, 0 when there is none.
    auto sequence = [&](std::size_t i) -> std::size_t {
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char c = at(i);
        const std::size_t n = c < 0xc2 ? 0 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : c < 0xf5 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return 0;
        for (std::size_t k = 1; k < n; ++k)
            if ((at(i + k) & 0xc0) != 0x80) return 0;
        const unsigned char second = at(i + 1);
        if ((c == 0xe0 && second < 0xa0) || (c == 0xed && second > 0x9f) || (c == 0xf0 && second < 0x90) ||
            (c == 0xf4 && second > 0x8f))
            return 0;  // an overlong form, a surrogate or beyond U+10FFFF
        return n;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = c >= 0x80 ? sequence(i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            appendEscaped(out, c);
            ++i;
        }
    }
    return out;
}

// Words separated by spaces or tabs.
inline std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace driver
