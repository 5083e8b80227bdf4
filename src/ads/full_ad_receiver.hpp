#pragma once
// Receiver of the advertising messages. Advertising is not part of this build:
// the messages are noted and nothing is shown, and nothing waits for them.
#include "engine/core/object.hpp"

namespace plk {

class full_ad_receiver : public eng::Component {
public:
    int shown = 0;
    int fetched = 0;
    bool banner_visible = false;
    std::string_view kind() const override { return "full_ad_receiver"; }
    void awake() override;
    void dump(eng::JsonWriter& w) const override;
    void show_banner() { banner_visible = true; }
    void hide_banner() { banner_visible = false; }
};

}  // namespace plk
