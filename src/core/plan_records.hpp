#pragma once
// The draw plan: four stored lists indexed by glass, and the rules that read
// them. Pure functions on the stored text; the callers read and write the keys.
#include <string>
#include <string_view>
#include <vector>

namespace plk {

// The two plan keys that have no constant in player_names.
inline constexpr std::string_view glass_list_key = "date_-1";
inline constexpr std::string_view pop_list_key = "date_shan_-1";

// "_" between glasses in the glass, ball-set and link lists and in the drawn
// result; "*" between the balls of a set, the fields of a glass record, the
// drawn balls of a glass and the entries of the pop list.
inline constexpr char glass_separator = '_';
inline constexpr char entry_separator = '*';

// What readers use when a key is missing.
inline constexpr std::string_view fallback_glass_list = "1*10*1*10";
inline constexpr std::string_view removal_fallback_ball_set_list = "1*2*3*4*5*6*7*8*9*10";
inline constexpr std::string_view fallback_flag_list = "0";  // link list and pop list

// The four lists as stored.
struct plan_lists {
    std::string glasses;    // glass_list_key
    std::string ball_sets;  // player_names::mr_all_ball_date_name
    std::string links;      // player_names::mr_is_use_last_glass_ball_name
    std::string pops;       // pop_list_key
    bool operator==(const plan_lists&) const = default;
};

// One glass record "start*end*picks*blow"; a missing or unreadable field is 0.
struct glass_record {
    int range_start = 0;
    int range_end = 0;
    int picks = 0;
    float blow_time = 0.0f;  // seconds
};

glass_record parse_glass_record(std::string_view record);

// What a draw does with a glass record: picks kept to 1..8 and the blow time
// to 1..99 seconds, a time that is no finite number reading as the shortest.
// Stored plans are never rewritten; only what is read is kept in range.
inline constexpr int min_picks = 1;
inline constexpr int max_picks = 8;
inline constexpr float min_blow_time = 1.0f;
inline constexpr float max_blow_time = 99.0f;
int draw_picks(int stored_picks);
// A plan holds one to seven glasses; a draw of a longer stored list draws the first seven.
inline constexpr int max_glasses = 7;
inline int draw_glass_count(int stored_count) { return stored_count < 1 ? 1 : (stored_count > max_glasses ? max_glasses : stored_count); }
float draw_blow_time(float stored_blow_time);
// The blow time as whole seconds for labels; never an out-of-range cast.
int shown_seconds(float stored_blow_time);

// The balls a glass is filled with: only ball numbers (-52..99), each once,
// in stored order, so a pool never holds more than 152 balls.
struct ball_pool {
    std::vector<int> balls;
    bool linked = false;  // drawn from the leftovers of the chain
    std::string text;     // the balls in decimal joined by "*"
};

// Where the entries of a list lie, so that entry i is found without splitting
// the text again. Entries are as split() gives them, empty ones included.
class list_index {
public:
    list_index() = default;
    list_index(std::string_view text, char separator);
    int size() const { return static_cast<int>(starts_.size()); }
    // Entry i of text (the text this index was made from), or "" past the end.
    std::string_view entry(std::string_view text, int i) const;

private:
    std::vector<std::size_t> starts_;  // first character of each entry
    std::size_t text_size_ = 0;
};

// The four lists split once, with every per-glass answer a lookup: readers
// that go over the glasses build one view per read instead of splitting the
// whole text per glass.
class plan_view {
public:
    explicit plan_view(plan_lists lists);

    const plan_lists& lists() const { return lists_; }
    int glass_count() const { return glasses_.size(); }
    // Glasses a draw of this plan draws.
    int draw_glass_count() const { return plk::draw_glass_count(glass_count()); }

    // Record g as stored (all zeros past the end of the list).
    glass_record record(int g) const;
    // Picks and blow time of glass g as the draw uses them.
    int picks(int g) const { return draw_picks(record(g).picks); }
    float blow_time(int g) const { return draw_blow_time(record(g).blow_time); }

    std::string_view ball_set(int g) const { return sets_.entry(lists_.ball_sets, g); }
    // The stored flags, with the reading rules of link_flag and pop_flag.
    std::string_view link_flag(int g) const;
    std::string_view pop_flag(int g) const;
    bool is_linked(int g) const { return link_flag(g) == "1"; }
    bool pops(int g) const { return pop_flag(g) == "0"; }
    int chain_head(int g) const;
    int glass_number(int g) const;
    // Balls of glass g's own set that a draw would fill (ball_count of it).
    int ball_count(int g) const;

    // See the functions of the same names below.
    ball_pool glass_ball_pool(std::string_view drawn_result, int g) const;
    int available_balls(int c) const;
    int leftover_count(int c) const;

private:
    // Picks (as the draw uses them) of the popping glasses in [from, to).
    long long popping_picks(int from, int to) const;

    plan_lists lists_;
    list_index glasses_, sets_, links_, pops_;
    // Per entry of the link list: the nearest glass at or before it that is
    // not linked (glass 0 never is), and the glass number.
    std::vector<int> last_zero_;
    std::vector<int> numbers_;
    std::vector<int> set_counts_;          // ball_count of each ball-set entry
    std::vector<long long> pop_prefix_;    // popping picks of the glasses before i
    std::vector<int> run_end_;             // first glass after i that is not linked
};

// Single lookups on the whole text. Each one reads the whole list, so a loop
// over the glasses uses a plan_view instead.

// Record of glass g; a glass beyond the list reads as all zeros.
glass_record glass_record_at(std::string_view glass_list, int g);
int glass_count(std::string_view glass_list);

// One set per glass record, the numbers from range start to range end joined
// by "*" (empty when start > end), sets joined by "_".
std::string build_ball_set_list(std::string_view glass_list);
// "0" for every glass of the glass list, joined by "_".
std::string build_link_list(std::string_view glass_list);

// The stored flag of glass g: "0" for a missing or empty entry (so a missing
// key may be passed as ""), and always "0" for the first glass, which is a
// chain head whatever is stored.
std::string link_flag(std::string_view link_list, int g);
bool is_linked(std::string_view link_list, int g);  // link flag is "1"
// "0" for a missing or empty entry.
std::string pop_flag(std::string_view pop_list, int g);
bool pops(std::string_view pop_list, int g);  // pop flag is "0": drawn balls leave

// The head of the chain glass g belongs to: g itself unless g is linked, else
// the nearest earlier glass that is not linked. Only "1" links, so a flag the
// app never writes reads the same way here as in is_linked.
int chain_head(std::string_view link_list, int g);

// How many balls a draw would fill from a set: its entries that are ball
// numbers, each counted once. An empty set holds none (a plain split of ""
// would give one empty entry), and empty entries are never balls.
int ball_count(std::string_view ball_set);

// The balls glass g is filled with at draw time. A linked glass takes its
// head's set without the balls drawn, compared as numbers ("007" is ball 7),
// in the glasses from the head to g-1 that pop; drawn_result is the "_"/"*"
// result so far.
ball_pool glass_ball_pool(const plan_lists& plan, std::string_view drawn_result, int g);

// The most glass c may pick when it pops: the head's ball count less the picks
// (as the draw uses them) of every other popping glass of the chain. May be 0 or less when the plan
// already overdraws the chain.
int available_balls(const plan_lists& plan, int c);
// Balls left for glass c: the head's ball count less the picks of the popping
// glasses from the head to c-1.
int leftover_count(const plan_lists& plan, int c);

// The glass number users see: chain heads count 1, 2, 3 ... and a linked glass
// shows its head's number.
int glass_number(std::string_view link_list, int g);

}  // namespace plk
