#pragma once
// Feedback by e-mail: a mailto address with the subject and body in the user's
// language handed to the desktop's mail handler; the outcome is told in a dialog.
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "settings/language.hpp"

namespace plk {

// The address feedback goes to.
inline constexpr const char* kFeedbackAddress = "feedback@plinkora.app";

// Percent-encodes every byte but the unreserved ones (RFC 3986), so any UTF-8
// text survives inside a mailto address.
std::string percent_encode(std::string_view s);
std::string percent_decode(std::string_view s);
std::string mailto_address(std::string_view to, std::string_view subject, std::string_view body);
std::string feedback_mailto(Language lang);

class infor_mail : public eng::Component {
public:
    eng::Prefab uisound;
    eng::Ref bg;  // shown while the mail handler has the mail
    std::string cg_txt, sb_txt, jg_txt;

    std::string_view kind() const override { return "infor_mail"; }
    void awake() override;
    void fa_mail();
    void OnMailResult(bool succeeded);
};

}  // namespace plk
