#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "compare/similarity/similarity_rules.hpp"
#include "core/normalize.hpp"
#include "core/text.hpp"

namespace dovrelle {

namespace {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The punctuation class [,.()\[\]\-]; every member is ASCII, so a byte test cannot split a character.
constexpr bool is_name_punctuation(char c) {
    return c == ',' || c == '.' || c == '(' || c == ')' || c == '[' || c == ']' || c == '-';
}

std::vector<std::string_view> split_at_spaces(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            tokens.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return tokens;
}

// Every search token is a prefix of some target token. In sorted order the tokens that begin
// with a given text follow its lower bound directly, so one lookup per search token suffices and
// a name with very many tokens stays fast.
bool all_prefixes_found(const std::vector<std::string_view>& search, std::vector<std::string_view> target) {
    std::ranges::sort(target);
    return std::ranges::all_of(search, [&](std::string_view token) {
        const auto candidate = std::ranges::lower_bound(target, token);
        return candidate != target.end() && candidate->starts_with(token);
    });
}

}  // namespace

bool ascii_iequals(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
}

std::string normalize_name(std::string_view text) {
    std::string spaced(text);
    std::ranges::replace_if(spaced, is_name_punctuation, ' ');
    // Trimmed, and each inner run of any Unicode white space, not only ASCII, becomes one space.
    std::string out = collapse_whitespace(spaced);
    std::ranges::transform(out, out.begin(), ascii_lower);
    return out;
}

bool names_similar(std::string_view left, std::string_view right) {
    if (ascii_iequals(trim_unicode_whitespace(left), trim_unicode_whitespace(right))) {
        return true;
    }
    const std::string left_name = normalize_name(left);
    const std::string right_name = normalize_name(right);
    if (left_name == right_name) {
        return true;
    }

    std::vector<std::string_view> left_tokens = split_at_spaces(left_name);
    std::vector<std::string_view> right_tokens = split_at_spaces(right_name);
    if (left_tokens.empty() || right_tokens.empty()) {
        return false;
    }

    if (left_tokens.size() == right_tokens.size()) {
        auto left_sorted = left_tokens;
        auto right_sorted = right_tokens;
        std::ranges::sort(left_sorted);
        std::ranges::sort(right_sorted);
        if (left_sorted == right_sorted) {
            return true;
        }
    }
    // With equal counts the right name searches the left one, which makes the rule one-sided.
    if (left_tokens.size() < right_tokens.size()) {
        return all_prefixes_found(left_tokens, std::move(right_tokens));
    }
    return all_prefixes_found(right_tokens, std::move(left_tokens));
}

}  // namespace dovrelle
