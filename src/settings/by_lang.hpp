#pragma once
// Scene content that differs by language: each script decides once, when its
// object first starts, by the stored language code, and never changes after.
// Japanese content may be left out and shows the English instead.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/ui/sprite.hpp"
#include "settings/language.hpp"

namespace ui {
class Text;
}

namespace plk {

// Shows the language's object and hides the others; any of the three non-English
// objects may be left unset and shows en_obj instead.
class active_by_lang : public eng::Component {
public:
    eng::Ref cn_s_obj, cn_t_obj, ja_obj, en_obj;
    std::string_view kind() const override { return "active_by_lang"; }
    void start() override;
    void sz_obj(eng::GameObject* i_obj);
};

// As active_by_lang, but only ja_obj may be unset.
class ks_enable_by_lang : public eng::Component {
public:
    eng::Ref cn_s_obj, cn_t_obj, ja_obj, en_obj;
    std::string_view kind() const override { return "ks_enable_by_lang"; }
    void start() override;
    void ks_enable(eng::GameObject* i_obj);
};

// Makes a copy of the language's template under its own object's parent; the
// copy closes itself (sm_obj).
class ks_create_by_lang : public eng::Component {
public:
    eng::Prefab cn_s_obj, cn_t_obj, ja_obj, en_obj;
    std::string_view kind() const override { return "ks_create_by_lang"; }
    eng::GameObject* create_obj();
    eng::GameObject* ks_create(const eng::Prefab& i_obj);
};

// The picture of its own image by language.
class ugui_tex_by_lang : public eng::Component {
public:
    ui::Sprite cn_s_tex, cn_t_tex, ja_tex, en_tex;
    std::string_view kind() const override { return "ugui_tex_by_lang"; }
    void start() override;
    const ui::Sprite& sz_spt(const ui::Sprite& i_spt) const;
};

// Text and font size of its own text by language (one size for both Chinese).
class ugui_txt_by_lang : public eng::Component {
public:
    std::string cn_s_txt, cn_t_txt;
    int cn_size = 0;
    std::string ja_txt;
    int ja_size = 0;
    std::string en_txt;
    int en_size = 0;
    ui::Text* txt = nullptr;  // taken at start

    std::string_view kind() const override { return "ugui_txt_by_lang"; }
    void start() override;
    void sz_txt(const std::string& i_txt, int i_size);
    // Fills the four texts from the tables' key.
    void from_key(std::string_view key);

protected:
    virtual std::string shown(const std::string& s) const { return s; }
    void apply(Language lang);
};

// As ugui_txt_by_lang, the texts being prefixes to the stored version number.
class version_txt_by_lang : public ugui_txt_by_lang {
public:
    std::string_view kind() const override { return "version_txt_by_lang"; }

protected:
    std::string shown(const std::string& s) const override;
};

// A created help panel's close: a click, then the panel goes.
class sm_obj : public eng::Component {
public:
    eng::Prefab ui_sound;
    std::string_view kind() const override { return "sm_obj"; }
    void close_sm();
};

}  // namespace plk
