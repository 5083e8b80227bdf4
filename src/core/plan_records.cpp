/*
 * Turns the stored text of a draw plan into answers about its glasses: which are linked, what
 * number they show, and which balls they hold. plan_view does the work: its constructor indexes
 * the four lists and fills lookup tables, and its methods then combine those tables. Most of the
 * free functions that take a glass index build a temporary view, so both routes follow the same
 * rules. Values out of range are corrected as they are read, and the stored text stays as it is.
 */
#include "core/plan_records.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"

namespace plk {
namespace {

// The length is given because a single char has no terminating zero.
constexpr std::string_view glass_joiner{&glass_separator, 1};
constexpr std::string_view entry_joiner{&entry_separator, 1};

// Calls fn with each entry of a list, as split() would give them, without
// making a string per entry.
template <typename Fn>
void for_each_entry(std::string_view list, char separator, Fn&& fn) {
    // fn runs at least once: "" gives one empty entry, and "1**2" gives "1", "" and "2".
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = list.find(separator, start);
        if (end == std::string_view::npos) {
            fn(list.substr(start));
            return;
        }
        fn(list.substr(start, end - start));
        start = end + 1;
    }
}

// Marks ball numbers seen within one set; a new stamp clears every mark at once.
class ball_marks {
public:
    void clear() { ++stamp_; }
    // True the first time n is marked since the last clear.
    bool mark(int n) {
        // n must be a ball number, since any other has index -1 and would fall outside the array.
        int& at = seen_[static_cast<std::size_t>(ball_entry_index(n))];
        if (at == stamp_) return false;
        at = stamp_;
        return true;
    }
    bool marked(int n) const { return seen_[static_cast<std::size_t>(ball_entry_index(n))] == stamp_; }

private:
    std::array<int, ball_entry_count> seen_{};
    // Starts above the zeros in seen_, so a new object has nothing marked even before clear().
    int stamp_ = 1;
};

// The balls a draw takes from a set: entries that are ball numbers, each the
// first time it appears. Empty entries are no balls.
template <typename Fn>
void for_each_pool_ball(std::string_view ball_set, ball_marks& marks, Fn&& fn) {
    marks.clear();
    if (ball_set.empty()) return;
    for_each_entry(ball_set, entry_separator, [&](std::string_view entry) {
        if (entry.empty()) return;
        const int n = parse_int(entry);
        if (is_ball_number(n) && marks.mark(n)) fn(n);
    });
}

// Pick totals are summed as long long; this brings a difference back to int without wrapping.
int clamp_to_int(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

glass_record parse_glass_record(std::string_view record) {
    std::array<std::string_view, 4> fields{};
    std::size_t n = 0;
    for_each_entry(record, entry_separator, [&](std::string_view f) {
        // Fields after the fourth are dropped, and missing ones stay empty and read as 0.
        if (n < fields.size()) fields[n] = f;
        ++n;
    });
    return {parse_int(fields[0]), parse_int(fields[1]), parse_int(fields[2]), parse_float(fields[3])};
}

int draw_picks(int stored_picks) { return std::clamp(stored_picks, min_picks, max_picks); }

float draw_blow_time(float stored_blow_time) {
    // Needed before the clamp, which would pass NaN through and make the cast in shown_seconds()
    // undefined. Infinity also gives the shortest time, not the longest.
    if (!std::isfinite(stored_blow_time)) return min_blow_time;
    return std::clamp(stored_blow_time, min_blow_time, max_blow_time);
}

int shown_seconds(float stored_blow_time) { return static_cast<int>(draw_blow_time(stored_blow_time)); }

// Only offsets are kept, never views, so an index stays valid when its owner is copied or moved.
// There is one more entry than separators, so even an empty text has one.
list_index::list_index(std::string_view text, char separator) : text_size_(text.size()) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == separator) starts_.push_back(i + 1);
}

std::string_view list_index::entry(std::string_view text, int i) const {
    // The length check refuses a text that cannot be the indexed one, but a different text of
    // equal length passes.
    if (i < 0 || i >= size() || text.size() != text_size_) return {};
    const std::size_t at = static_cast<std::size_t>(i);
    const std::size_t start = starts_[at];
    // An entry ends just before the separator that precedes the next start: in "10_20" the starts
    // are 0 and 3, so entry 0 covers characters 0 and 1.
    const std::size_t end = at + 1 < starts_.size() ? starts_[at + 1] - 1 : text.size();
    return text.substr(start, end - start);
}

// lists_ is declared before the indexes, so it is filled before they read it. The tables come last
// because is_linked(), pops() and picks() read through those indexes.
plan_view::plan_view(plan_lists lists)
    : lists_(std::move(lists)),
      glasses_(lists_.glasses, glass_separator),
      sets_(lists_.ball_sets, glass_separator),
      links_(lists_.links, glass_separator),
      pops_(lists_.pops, entry_separator) {
    const int link_entries = links_.size();
    last_zero_.resize(static_cast<std::size_t>(link_entries));
    numbers_.resize(static_cast<std::size_t>(link_entries));
    for (int i = 0; i < link_entries; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // A linked glass copies the head of the one before it, and only an unlinked glass raises
        // the number. Links "0_1_1_0" give heads 0, 0, 0, 3 and numbers 1, 1, 1, 2.
        last_zero_[at] = (i == 0 || !is_linked(i)) ? i : last_zero_[at - 1];
        numbers_[at] = (i == 0 ? 0 : numbers_[at - 1]) + (is_linked(i) ? 0 : 1);
    }

    ball_marks marks;
    set_counts_.reserve(static_cast<std::size_t>(sets_.size()));
    for (int i = 0; i < sets_.size(); ++i) {
        int count = 0;
        for_each_pool_ball(ball_set(i), marks, [&](int) { ++count; });
        set_counts_.push_back(count);
    }

    const int count = glass_count();
    // One slot more than there are glasses, so the picks in [from, to) are a single subtraction.
    // With picks 3, 2, 4 that all pop, the sums are 0, 3, 5, 9.
    pop_prefix_.assign(static_cast<std::size_t>(count) + 1, 0);
    run_end_.assign(static_cast<std::size_t>(count), count);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        pop_prefix_[at + 1] = pop_prefix_[at] + (pops(i) ? picks(i) : 0);
    }
    // Goes backwards because a glass followed by a linked one takes that glass's end. Links
    // "0_1_1_0" give 3, 3, 3, 4; the last value is the initial fill.
    for (int i = count - 2; i >= 0; --i) {
        const std::size_t at = static_cast<std::size_t>(i);
        run_end_[at] = is_linked(i + 1) ? run_end_[at + 1] : i + 1;
    }
}

glass_record plan_view::record(int g) const { return parse_glass_record(glasses_.entry(lists_.glasses, g)); }

std::string_view plan_view::link_flag(int g) const {
    // Glass 0 has nothing before it to link to, so chain_head() can read g - 1 for any linked
    // glass.
    if (g <= 0) return "0";
    const std::string_view flag = links_.entry(lists_.links, g);
    return flag.empty() ? "0" : flag;
}

// Unlike link_flag(), glass 0 has no special case. A missing flag reads "0", which means the glass
// pops, so an empty pop list makes every glass pop.
std::string_view plan_view::pop_flag(int g) const {
    const std::string_view flag = pops_.entry(lists_.pops, g);
    return flag.empty() ? "0" : flag;
}

int plan_view::chain_head(int g) const {
    if (!is_linked(g)) return g;
    // A linked glass has an entry in the link list, so g - 1 lies inside the table, and the value
    // there is already the head of the whole chain.
    return last_zero_[static_cast<std::size_t>(g - 1)];
}

int plan_view::glass_number(int g) const {
    if (g < 0) return 0;
    const int known = static_cast<int>(numbers_.size());
    if (g < known) return numbers_[static_cast<std::size_t>(g)];
    // Past the end of the link list every glass is a head.
    return numbers_.back() + (g - known + 1);
}

int plan_view::ball_count(int g) const {
    return g >= 0 && g < static_cast<int>(set_counts_.size()) ? set_counts_[static_cast<std::size_t>(g)] : 0;
}

long long plan_view::popping_picks(int from, int to) const {
    const int count = glass_count();
    from = std::clamp(from, 0, count);
    // Clamping to against the corrected from makes a reversed or outside range empty, with a sum
    // of 0.
    to = std::clamp(to, from, count);
    return pop_prefix_[static_cast<std::size_t>(to)] - pop_prefix_[static_cast<std::size_t>(from)];
}

ball_pool plan_view::glass_ball_pool(std::string_view drawn_result, int g) const {
    ball_pool pool;
    pool.linked = is_linked(g);
    const int head = chain_head(g);
    ball_marks marks;
    // A linked glass starts from its head's set; its own stored set is not used.
    for_each_pool_ball(ball_set(head), marks, [&](int n) { pool.balls.push_back(n); });
    if (pool.linked) {
        // Drawn balls are compared as numbers, so "007" in a set is ball 7.
        ball_marks removed;
        removed.clear();
        const list_index drawn(drawn_result, glass_separator);
        for (int i = head; i < g; ++i) {
            // Balls drawn by a glass that does not pop stay in the pool. If glass 0 holds "1*2*3",
            // pops and drew "2", a linked glass 1 gets "1*3".
            if (!pops(i)) continue;
            for_each_entry(drawn.entry(drawn_result, i), entry_separator, [&](std::string_view ball) {
                if (ball.empty()) return;
                const int n = parse_int(ball);
                if (is_ball_number(n)) removed.mark(n);
            });
        }
        // Keeps the remaining balls in stored order.
        std::erase_if(pool.balls, [&](int n) { return removed.marked(n); });
    }
    for (std::size_t i = 0; i < pool.balls.size(); ++i) {
        if (i > 0) pool.text += entry_joiner;
        pool.text += std::to_string(pool.balls[i]);
    }
    return pool;
}

int plan_view::available_balls(int c) const {
    const int head = chain_head(c);
    const int count = glass_count();
    // A head beyond the glass list has no run_end_ entry; its range is then clamped to nothing by
    // popping_picks().
    const int end = head < count ? run_end_[static_cast<std::size_t>(head)] : head + 1;
    long long picks_of_others = popping_picks(head, end);
    // The chain total includes glass c only if it pops, so only then are its picks taken off. With
    // 10 balls and popping picks 3, 2, 4, glass 1 may pick 10 - (9 - 2) = 3.
    if (c >= 0 && c < count && pops(c)) picks_of_others -= picks(c);
    return clamp_to_int(ball_count(head) - picks_of_others);
}

int plan_view::leftover_count(int c) const {
    const int head = chain_head(c);
    // Stops before c, so later glasses do not count: with the same 10 balls and picks 3, 2, 4,
    // glass 2 has 10 - 5 = 5 left.
    return clamp_to_int(ball_count(head) - popping_picks(head, c));
}

glass_record glass_record_at(std::string_view glass_list, int g) {
    std::string_view record;
    int i = 0;
    // The walk goes on after the match; a negative or too large g matches nothing and leaves the
    // record empty.
    for_each_entry(glass_list, glass_separator, [&](std::string_view entry) {
        if (i++ == g) record = entry;
    });
    return parse_glass_record(record);
}

int glass_count(std::string_view glass_list) {
    return static_cast<int>(std::count(glass_list.begin(), glass_list.end(), glass_separator)) + 1;
}

std::string build_ball_set_list(std::string_view glass_list) {
    std::string out;
    bool first_set = true;
    for_each_entry(glass_list, glass_separator, [&](std::string_view record) {
        // A flag is used, not out.empty(), because the first set may itself be empty: "5*1_1*2"
        // must give "_1*2" to keep sets and glasses aligned.
        if (!first_set) out += glass_joiner;
        first_set = false;
        const glass_record r = parse_glass_record(record);
        // Only numbers that are balls; this also keeps a wild range from
        // producing an endless text.
        const int first = std::max(r.range_start, -letter_ball_count);
        // A range of 95 to 300 stops at 99.
        const int last = std::min(r.range_end, player_names::shu_zhong_shu - 1);
        for (int n = first; n <= last; ++n) {
            if (n > first) out += entry_joiner;
            out += std::to_string(n);
        }
    });
    return out;
}

std::string build_link_list(std::string_view glass_list) {
    const int count = glass_count(glass_list);
    std::string out;
    out.reserve(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += glass_joiner;
        out += '0';
    }
    return out;
}

std::string link_flag(std::string_view link_list, int g) {
    // The flag is a view into the temporary plan_view, so it is copied into a string before that
    // object goes at the end of the statement.
    return std::string(plan_view({"", "", std::string(link_list), ""}).link_flag(g));
}

bool is_linked(std::string_view link_list, int g) { return link_flag(link_list, g) == "1"; }

std::string pop_flag(std::string_view pop_list, int g) {
    return std::string(plan_view({"", "", "", std::string(pop_list)}).pop_flag(g));
}

bool pops(std::string_view pop_list, int g) { return pop_flag(pop_list, g) == "0"; }

int chain_head(std::string_view link_list, int g) {
    return plan_view({"", "", std::string(link_list), ""}).chain_head(g);
}

int ball_count(std::string_view ball_set) {
    ball_marks marks;
    int count = 0;
    for_each_pool_ball(ball_set, marks, [&](int) { ++count; });
    return count;
}

ball_pool glass_ball_pool(const plan_lists& plan, std::string_view drawn_result, int g) {
    // Copies the four lists and builds every table for this one answer.
    return plan_view(plan).glass_ball_pool(drawn_result, g);
}

int available_balls(const plan_lists& plan, int c) { return plan_view(plan).available_balls(c); }

int leftover_count(const plan_lists& plan, int c) { return plan_view(plan).leftover_count(c); }

int glass_number(std::string_view link_list, int g) {
    return plan_view({"", "", std::string(link_list), ""}).glass_number(g);
}

}  // namespace plk
