#pragma once
// Counts app starts under "open_time" and, on the third start of this build's
// counter, asks once in a three-button dialog whether the user will rate the app.
#include <string>

#include "engine/core/component.hpp"

namespace plk {

inline constexpr const char* kOpenTimeKey = "open_time";
inline constexpr const char* kRateTitle = "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85";  // five stars
// Where the app's page in the store is, for this package.
inline constexpr const char* kPackageId = "com.plinkora.app";
std::string store_page_address();

class rate_me : public eng::Component {
public:
    int show_rate_shu = 10;
    int mr_show_shu = 7;
    bool is_rate = true;
    std::string ask_txt, ask_this_ver_txt, yes_txt, next_txt, no_txt;

    std::string_view kind() const override { return "rate_me"; }
    void awake() override;
    void update() override;
    void is_rate_show();
    void sz_rate_yes();

private:
    int counter() const;
};

}  // namespace plk
