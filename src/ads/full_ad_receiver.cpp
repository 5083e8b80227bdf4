/*
 * Registers a handler for each of the two advertising messages on awake; each handler adds one to
 * its own counter and logs to stderr, and dump writes both counts under the message names.
 */
#include "ads/full_ad_receiver.hpp"

#include <cstdio>

#include "engine/core/json_writer.hpp"
#include "ads/ad_messages.hpp"

namespace plk {

void full_ad_receiver::awake() {
    on_message(msg::show_full_ad, [this] {
        ++shown;
        std::fprintf(stderr, "ads: show_full_ad (no advertising in this build)\n");
    });
    on_message(msg::get_full_ad, [this] {
        ++fetched;
        std::fprintf(stderr, "ads: get_full_ad (no advertising in this build)\n");
    });
}

void full_ad_receiver::dump(eng::JsonWriter& w) const {
    w.key("show_full_ad").value(shown);
    w.key("get_full_ad").value(fetched);
}

}  // namespace plk
