#include "ads/full_ad_receiver.hpp"

#include "engine/core/json_writer.hpp"
#include "ads/ad_messages.hpp"

namespace plk {

void full_ad_receiver::awake() {
    // Counted (the scene dump shows them), not printed: a run writes only what
    // a user or operator needs.
    on_message(msg::show_full_ad, [this] { ++shown; });
    on_message(msg::get_full_ad, [this] { ++fetched; });
}

void full_ad_receiver::dump(eng::JsonWriter& w) const {
    w.key("show_full_ad").value(shown);
    w.key("get_full_ad").value(fetched);
}

}  // namespace plk
