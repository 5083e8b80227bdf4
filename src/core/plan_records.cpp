#include "core/plan_records.hpp"

#include <algorithm>

#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"

namespace plk {
namespace {

constexpr std::string_view glass_joiner{&glass_separator, 1};
constexpr std::string_view entry_joiner{&entry_separator, 1};

// Entry i of a list, or "" past its end.
std::string entry_at(std::string_view list, char separator, int i) {
    if (i < 0) return {};
    std::vector<std::string> entries = split(list, separator);
    return static_cast<std::size_t>(i) < entries.size() ? std::move(entries[static_cast<std::size_t>(i)])
                                                        : std::string();
}

std::vector<std::string> set_entries(std::string_view ball_set) {
    std::vector<std::string> entries = split(ball_set, entry_separator);
    std::erase(entries, std::string());
    return entries;
}

int head_ball_count(const plan_lists& plan, int head) {
    return ball_count(entry_at(plan.ball_sets, glass_separator, head));
}

// Picks of the popping glasses in [from, to), leaving out glass skip.
int popping_picks(const plan_lists& plan, int from, int to, int skip) {
    int picks = 0;
    for (int i = from; i < to; ++i) {
        if (i != skip && pops(plan.pops, i)) picks += glass_record_at(plan.glasses, i).picks;
    }
    return picks;
}

}  // namespace

glass_record parse_glass_record(std::string_view record) {
    const std::vector<std::string> fields = split(record, entry_separator);
    const auto field = [&](std::size_t i) { return i < fields.size() ? std::string_view(fields[i]) : ""; };
    return {parse_int(field(0)), parse_int(field(1)), parse_int(field(2)), parse_float(field(3))};
}

glass_record glass_record_at(std::string_view glass_list, int g) {
    return parse_glass_record(entry_at(glass_list, glass_separator, g));
}

int glass_count(std::string_view glass_list) { return static_cast<int>(split(glass_list, glass_separator).size()); }

std::string build_ball_set_list(std::string_view glass_list) {
    std::vector<std::string> sets;
    for (const std::string& record : split(glass_list, glass_separator)) {
        const glass_record r = parse_glass_record(record);
        // Only numbers that are balls; this also keeps a wild range from
        // producing an endless text.
        const int first = std::max(r.range_start, -letter_ball_count);
        const int last = std::min(r.range_end, player_names::shu_zhong_shu - 1);
        std::vector<std::string> balls;
        for (int n = first; n <= last; ++n) balls.push_back(std::to_string(n));
        sets.push_back(join(balls, entry_joiner));
    }
    return join(sets, glass_joiner);
}

std::string build_link_list(std::string_view glass_list) {
    return join(std::vector<std::string>(static_cast<std::size_t>(glass_count(glass_list)), "0"),
                glass_joiner);
}

std::string link_flag(std::string_view link_list, int g) {
    if (g <= 0) return "0";
    std::string flag = entry_at(link_list, glass_separator, g);
    return flag.empty() ? "0" : flag;
}

bool is_linked(std::string_view link_list, int g) { return link_flag(link_list, g) == "1"; }

std::string pop_flag(std::string_view pop_list, int g) {
    std::string flag = entry_at(pop_list, entry_separator, g);
    return flag.empty() ? "0" : flag;
}

bool pops(std::string_view pop_list, int g) { return pop_flag(pop_list, g) == "0"; }

int chain_head(std::string_view link_list, int g) {
    if (!is_linked(link_list, g)) return g;
    int h = g - 1;
    while (h > 0 && link_flag(link_list, h) != "0") --h;
    return h;
}

int ball_count(std::string_view ball_set) { return static_cast<int>(set_entries(ball_set).size()); }

ball_pool glass_ball_pool(const plan_lists& plan, std::string_view drawn_result, int g) {
    ball_pool pool;
    pool.linked = is_linked(plan.links, g);
    const int head = chain_head(plan.links, g);
    std::vector<std::string> entries = set_entries(entry_at(plan.ball_sets, glass_separator, head));
    if (pool.linked) {
        std::vector<std::string> removed;
        for (int i = head; i < g; ++i) {
            if (!pops(plan.pops, i)) continue;
            for (std::string& ball : split(entry_at(drawn_result, glass_separator, i), entry_separator)) {
                removed.push_back(std::move(ball));
            }
        }
        std::erase_if(entries, [&](const std::string& ball) {
            return std::find(removed.begin(), removed.end(), ball) != removed.end();
        });
    }
    for (const std::string& ball : entries) pool.balls.push_back(parse_int(ball));
    pool.text = join(entries, entry_joiner);
    return pool;
}

int available_balls(const plan_lists& plan, int c) {
    const int head = chain_head(plan.links, c);
    int end = head + 1;
    const int count = glass_count(plan.glasses);
    while (end < count && is_linked(plan.links, end)) ++end;
    return head_ball_count(plan, head) - popping_picks(plan, head, end, c);
}

int leftover_count(const plan_lists& plan, int c) {
    const int head = chain_head(plan.links, c);
    return head_ball_count(plan, head) - popping_picks(plan, head, c, -1);
}

int glass_number(std::string_view link_list, int g) {
    int number = 0;
    for (int i = 0; i <= g; ++i) {
        if (!is_linked(link_list, i)) ++number;
    }
    return number;
}

}  // namespace plk
