/*
 * Drives the rating prompt from one stored start counter. The awake step sets the counter's floor
 * and loads the texts; the first update then counts the start and shows the dialog at the
 * threshold. The button pressed rewrites the counter, which decides whether later starts ask
 * again.
 */
#include "services/rate_me.hpp"

#include "core/launch_kind.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/platform.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

std::string store_page_address() {
    return std::string("https://play.google.com/store/apps/details?id=") + kPackageId;
}

// A missing counter reads as mr_show_shu, so awake sets that field before calling this.
int rate_me::counter() const { return eng::rt().prefs().get_int(kOpenTimeKey, mr_show_shu); }

void rate_me::awake() {
    mr_show_shu = show_rate_shu - 3;
    if (launch_kind::opens_shared_draw) is_rate = false;
    // A build that raises the prompt's count starts its own three launches.
    if (is_rate && counter() < mr_show_shu) eng::rt().prefs().set_int(kOpenTimeKey, mr_show_shu);
    const Language lang = read_language(eng::rt().prefs());
    ask_txt = txt("rate_ask", lang);
    ask_this_ver_txt = txt("rate_ask_version", lang);
    yes_txt = txt("rate_yes", lang);
    next_txt = txt("rate_next", lang);
    no_txt = txt("rate_no", lang);
}

void rate_me::update() {
    if (!is_rate) return;
    is_rate = false;
    auto& prefs = eng::rt().prefs();
    const int now = counter();
    if (now >= show_rate_shu) return;
    prefs.set_int(kOpenTimeKey, now + 1);
    // With a threshold of 10, a fresh counter goes 7 to 8, then 9, then 10, where the dialog
    // shows.
    if (now + 1 < show_rate_shu) return;
    prefs.set_int(kOpenTimeKey, show_rate_shu);
    const int t = show_rate_shu;
    auto* self = this;
    // The next_txt button stores 9, so the following start asks again; with no button pressed, 10
    // stays stored.
    eng::rt().platform().dialogs().show(
        kRateTitle, ask_this_ver_txt,
        {{yes_txt, [self, t] { self->sz_rate_yes(); eng::rt().prefs().set_int(kOpenTimeKey, t); }},
         {no_txt, [t] { eng::rt().prefs().set_int(kOpenTimeKey, t); }},
         {next_txt, [t] { eng::rt().prefs().set_int(kOpenTimeKey, t - 1); }}});
}

// Ignores the counter when asking; only yes changes it, which also ends the automatic prompt.
void rate_me::is_rate_show() {
    const int t = show_rate_shu;
    auto* self = this;
    eng::rt().platform().dialogs().show(
        kRateTitle, ask_txt,
        {{yes_txt, [self, t] { self->sz_rate_yes(); eng::rt().prefs().set_int(kOpenTimeKey, t); }},
         {no_txt, nullptr}});
}

void rate_me::sz_rate_yes() { eng::rt().platform().urls().open(store_page_address()); }

}  // namespace plk
