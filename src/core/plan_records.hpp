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
};

// One glass record "start*end*picks*blow"; a missing or unreadable field is 0.
struct glass_record {
    int range_start = 0;
    int range_end = 0;
    int picks = 0;
    float blow_time = 0.0f;  // seconds
};

glass_record parse_glass_record(std::string_view record);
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
// the nearest earlier glass whose link flag is "0".
int chain_head(std::string_view link_list, int g);

// How many balls a set holds. An empty set holds none (a plain split of ""
// would give one empty entry), and empty entries are never balls, so this
// count always equals the size of the pool a draw would fill from the set.
int ball_count(std::string_view ball_set);

struct ball_pool {
    std::vector<int> balls;  // in stored order
    bool linked = false;     // drawn from the leftovers of the chain
    std::string text;        // the pool as stored text joined by "*"
};

// The balls glass g is filled with at draw time. A linked glass takes its
// head's set without the balls drawn, by decimal text, in the glasses from
// the head to g-1 that pop; drawn_result is the "_"/"*" result so far.
ball_pool glass_ball_pool(const plan_lists& plan, std::string_view drawn_result, int g);

// The most glass c may pick when it pops: the head's ball count less the picks
// of every other popping glass of the chain. May be 0 or less when the plan
// already overdraws the chain.
int available_balls(const plan_lists& plan, int c);
// Balls left for glass c: the head's ball count less the picks of the popping
// glasses from the head to c-1.
int leftover_count(const plan_lists& plan, int c);

// The glass number users see: chain heads count 1, 2, 3 ... and a linked glass
// shows its head's number.
int glass_number(std::string_view link_list, int g);

}  // namespace plk
