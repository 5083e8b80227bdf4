#pragma once
// How the results number a glass, the one way the editor and the draw do: by
// chain heads, a linked glass showing its head's number ("1 2 2"). A strip of
// tabs must tell its glasses apart, so a linked glass's tab adds its place in
// the chain after a dot ("1", "2", "2·2").
#include <string>
#include <string_view>
#include <vector>

namespace plk {

// The numbers of glasses 0..count-1 by `links` (a plan's link list).
std::vector<int> glass_numbers(std::string_view links, int count);

// The tab text of glass g.
std::string glass_tab_label(std::string_view links, int g);

// The link list a history record was drawn with, from its replay entry; a
// record kept before replays existed has none, and each of its glasses is a
// head of its own.
std::string record_links(std::string_view replay_entry);

}  // namespace plk
