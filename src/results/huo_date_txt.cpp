/*
 * Builds a readable date by splitting a stamp at '*' and formatting each part by its position. The
 * first three parts go through helpers that depend on the language, and the later ones are padded
 * the same way in all languages. The overloads without a language read the current one at each
 * call, so text built earlier does not follow a later switch.
 */
#include "results/huo_date_txt.hpp"

#include <array>

#include "core/text_util.hpp"

namespace plk {
namespace {

// Every language but EN takes the 年, 月 and 日 suffixes, including one added to the enum later.
bool is_cjk(Language lang) { return lang != Language::EN; }

// At least two digits, the sign in front of them.
std::string two_digits(std::string_view part) {
    // In long long even the lowest 32-bit value can be negated without overflow. "7" gives "07"
    // and "-7" gives "-07".
    const long long n = parse_int(part);
    const long long a = n < 0 ? -n : n;
    std::string digits = std::to_string(a);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return n < 0 ? "-" + digits : digits;
}

constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::string huo_date_txt::huo_nian(std::string_view i_date, Language i_lang) {
    return is_cjk(i_lang) ? std::string(i_date) + "年" : std::string(i_date);
}

std::string huo_date_txt::huo_yue(std::string_view i_date, Language i_lang) {
    if (is_cjk(i_lang)) return std::string(i_date) + "月";
    // Matched as written, so "03" or " 3" is no month name.
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (i_date == std::to_string(m + 1)) return std::string(kMonths[m]);
    return std::string(i_date);
}

std::string huo_date_txt::huo_ri(std::string_view i_date, Language i_lang) {
    return is_cjk(i_lang) ? std::string(i_date) + "日" : std::string(i_date);
}

std::string huo_date_txt::huo_txt(std::string_view i_date, Language i_lang) {
    const auto parts = split(i_date, '*');
    if (parts.size() < 2) return {};
    std::string out;
    for (std::size_t i = 0; i < parts.size() && i < 6; ++i) {
        // Parts 4 and 5 bring their own colon instead. Because a separator goes before its part, a
        // short stamp ends cleanly: "2024*3" gives "2024 - March" in English.
        if (i >= 1 && i <= 3) out += " - ";
        const std::string& p = parts[i];
        switch (i) {
            case 0: out += huo_nian(p, i_lang); break;
            case 1: out += huo_yue(p, i_lang); break;
            case 2: out += huo_ri(p, i_lang); break;
            case 3: out += two_digits(p); break;
            default: out += ":" + two_digits(p); break;
        }
    }
    return out;
}

std::string huo_date_txt::huo_txt(std::string_view i_date) { return huo_txt(i_date, current_language()); }
std::string huo_date_txt::huo_nian(std::string_view i_date) { return huo_nian(i_date, current_language()); }
std::string huo_date_txt::huo_yue(std::string_view i_date) { return huo_yue(i_date, current_language()); }
std::string huo_date_txt::huo_ri(std::string_view i_date) { return huo_ri(i_date, current_language()); }

}  // namespace plk
