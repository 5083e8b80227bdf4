/*
 * Fetches each dialog word from the texts by its key and returns it as a string of its own. The
 * overloads without an argument ask for current_language() on each call and keep nothing between
 * calls.
 */
#include "results/xinxi_txt.hpp"

#include "settings/texts/texts.hpp"

namespace plk {

std::string xinxi_txt::ok_txt(Language i_lang) { return std::string(txt("dialog_ok", i_lang)); }
std::string xinxi_txt::jg_txt(Language i_lang) { return std::string(txt("dialog_title", i_lang)); }
std::string xinxi_txt::cg_txt(Language i_lang) { return std::string(txt("dialog_succeed", i_lang)); }
std::string xinxi_txt::sb_txt(Language i_lang) { return std::string(txt("dialog_failed", i_lang)); }

std::string xinxi_txt::ok_txt() { return ok_txt(current_language()); }
std::string xinxi_txt::jg_txt() { return jg_txt(current_language()); }
std::string xinxi_txt::cg_txt() { return cg_txt(current_language()); }
std::string xinxi_txt::sb_txt() { return sb_txt(current_language()); }

}  // namespace plk
