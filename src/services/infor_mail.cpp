/*
 * Opens a feedback mail through a mailto link and reports the outcome in a native dialog. awake
 * loads the dialog's title and messages, so it has to run before fa_mail; fa_mail then builds the
 * link, opens it and hands the outcome to OnMailResult.
 */
#include "services/infor_mail.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "platform/platform.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

std::string percent_encode(std::string_view s) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken unsigned so that c >> 4 stays within 0..15 for UTF-8 bytes too: C3 A9
    // becomes "%C3%A9". A space becomes "%20", not "+".
    for (unsigned char c : s) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string percent_decode(std::string_view s) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Decodes only a complete escape: "%41" gives 4 * 16 + 1 = 65, "A". A cut off "%4" or a
        // "%zz" is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size() && digit(s[i + 1]) >= 0 && digit(s[i + 2]) >= 0) {
            out += static_cast<char>(digit(s[i + 1]) * 16 + digit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string mailto_address(std::string_view to, std::string_view subject, std::string_view body) {
    // The address goes in unencoded; only subject and body are escaped, so an "&" in them cannot
    // end a field.
    return "mailto:" + std::string(to) + "?subject=" + percent_encode(subject) + "&body=" + percent_encode(body);
}

std::string feedback_mailto(Language lang) {
    return mailto_address(kFeedbackAddress, txt("mail_subject", lang), txt("mail_body", lang));
}

void infor_mail::awake() {
    const Language lang = read_language(eng::rt().prefs());
    jg_txt = txt("mail_result_title", lang);
    cg_txt = txt("mail_success", lang);
    sb_txt = txt("mail_fail", lang);
}

void infor_mail::fa_mail() {
    if (uisound) scene().instantiate(uisound);
    if (auto* b = eng::get(bg)) b->set_active(true);
    // Tells whether the link was opened, not whether a mail was sent.
    const bool ok = eng::rt().platform().urls().open(feedback_mailto(read_language(eng::rt().prefs())));
    eng::time().time_scale = 1.0f;
    OnMailResult(ok);
}

void infor_mail::OnMailResult(bool succeeded) {
    const Language lang = read_language(eng::rt().prefs());
    eng::rt().platform().dialogs().show(jg_txt, succeeded ? cg_txt : sb_txt,
                                        {{std::string(txt("dialog_ok", lang)), nullptr}});
    if (auto* b = eng::get(bg)) b->set_active(false);
}

}  // namespace plk
