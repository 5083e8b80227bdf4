#pragma once
// The words of the app's notices (share result, copied text,
// feedback mail), in the stored language.
#include <string>

#include "settings/language.hpp"

namespace plk {

class xinxi_txt {
public:
    // The button.
    static std::string ok_txt(Language i_lang);
    // The title.
    static std::string jg_txt(Language i_lang);
    // The success message.
    static std::string cg_txt(Language i_lang);
    // The failure message.
    static std::string sb_txt(Language i_lang);

    static std::string ok_txt();
    static std::string jg_txt();
    static std::string cg_txt();
    static std::string sb_txt();
};

}  // namespace plk
