/*
 * Picks objects, templates, pictures or texts by the stored language. The object and picture
 * scripts and the text scripts choose in start, while the template script chooses whenever
 * create_obj is called. The language is read from preferences at that moment, so a later change
 * does not reach content already chosen. Slots without content fall back to English in the helpers
 * that the branches call.
 */
#include "settings/by_lang.hpp"

#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {
Language stored() { return read_language(eng::rt().prefs()); }
void hide(const eng::Ref& r) {
    if (auto* o = eng::get(r)) o->set_active(false);
}
}  // namespace

// Everything is hidden before one object is shown, so an object used in several slots, or English
// standing in for another language, still ends up visible.
void active_by_lang::start() {
    hide(en_obj);
    hide(cn_s_obj);
    hide(cn_t_obj);
    hide(ja_obj);
    switch (stored()) {
        case Language::CN_S: sz_obj(eng::get(cn_s_obj)); break;
        case Language::CN_T: sz_obj(eng::get(cn_t_obj)); break;
        case Language::JA: sz_obj(eng::get(ja_obj)); break;
        case Language::EN: sz_obj(eng::get(en_obj)); break;
    }
}

void active_by_lang::sz_obj(eng::GameObject* i_obj) {
    if (!i_obj) i_obj = eng::get(en_obj);
    if (i_obj) i_obj->set_active(true);
}

// Just the Japanese branch goes through the fallback helper; an unset object for another language
// leaves nothing shown.
void ks_enable_by_lang::start() {
    hide(cn_s_obj);
    hide(cn_t_obj);
    hide(ja_obj);
    hide(en_obj);
    switch (stored()) {
        case Language::CN_S:
            if (auto* o = eng::get(cn_s_obj)) o->set_active(true);
            break;
        case Language::CN_T:
            if (auto* o = eng::get(cn_t_obj)) o->set_active(true);
            break;
        case Language::JA: ks_enable(eng::get(ja_obj)); break;
        case Language::EN:
            if (auto* o = eng::get(en_obj)) o->set_active(true);
            break;
    }
}

void ks_enable_by_lang::ks_enable(eng::GameObject* i_obj) {
    if (!i_obj) i_obj = eng::get(en_obj);
    if (i_obj) i_obj->set_active(true);
}

// Unset Chinese templates are replaced by English here, and the Japanese one inside ks_create.
eng::GameObject* ks_create_by_lang::create_obj() {
    switch (stored()) {
        case Language::CN_S: return ks_create(cn_s_obj ? cn_s_obj : en_obj);
        case Language::CN_T: return ks_create(cn_t_obj ? cn_t_obj : en_obj);
        case Language::JA: return ks_create(ja_obj);
        case Language::EN: break;
    }
    return ks_create(en_obj);
}

// Returns null when neither the given template nor the English one is set, so callers must check.
// The copy becomes a sibling of this object, not its child.
eng::GameObject* ks_create_by_lang::ks_create(const eng::Prefab& i_obj) {
    const eng::Prefab& p = i_obj ? i_obj : en_obj;
    if (!p) return nullptr;
    return &scene().instantiate(p, game_object().parent());
}

void ugui_tex_by_lang::start() {
    auto* tu = game_object().get<ui::Image>();
    if (!tu) return;
    switch (stored()) {
        case Language::CN_S: tu->sprite = cn_s_tex; break;
        case Language::CN_T: tu->sprite = cn_t_tex; break;
        // Japanese alone is checked for a missing picture; the other sprites are assigned as they
        // are.
        case Language::JA: tu->sprite = sz_spt(ja_tex); break;
        case Language::EN: tu->sprite = en_tex; break;
    }
}

const ui::Sprite& ugui_tex_by_lang::sz_spt(const ui::Sprite& i_spt) const { return i_spt ? i_spt : en_tex; }

// Call before start, which is when the texts are put on the label. The plk:: prefix is needed
// because the member txt hides the function of that name.
void ugui_txt_by_lang::from_key(std::string_view key) {
    cn_s_txt = plk::txt(key, Language::CN_S);
    cn_t_txt = plk::txt(key, Language::CN_T);
    ja_txt = plk::txt(key, Language::JA);
    en_txt = plk::txt(key, Language::EN);
}

void ugui_txt_by_lang::start() {
    txt = game_object().get<ui::Text>();
    apply(stored());
}

// Text goes through the virtual shown, so a derived class can add to it without repeating the
// choice of language and size.
void ugui_txt_by_lang::apply(Language lang) {
    if (!txt) return;
    switch (lang) {
        case Language::CN_S:
            txt->text = shown(cn_s_txt);
            txt->font_size = static_cast<float>(cn_size);
            break;
        case Language::CN_T:
            txt->text = shown(cn_t_txt);
            txt->font_size = static_cast<float>(cn_size);
            break;
        case Language::JA: sz_txt(ja_txt, ja_size); break;
        case Language::EN:
            txt->text = shown(en_txt);
            txt->font_size = static_cast<float>(en_size);
            break;
    }
}

// A size of 0 means the English size: with ja_size 0 and en_size 36, Japanese text is set at 36.
// An empty text takes both the English text and the English size, whatever i_size says.
void ugui_txt_by_lang::sz_txt(const std::string& i_txt, int i_size) {
    if (!txt) return;
    if (i_size == 0) i_size = en_size;
    if (!i_txt.empty()) {
        txt->text = shown(i_txt);
        txt->font_size = static_cast<float>(i_size);
    } else {
        txt->text = shown(en_txt);
        txt->font_size = static_cast<float>(en_size);
    }
}

// With the prefix "v" and no stored version the label reads "v-.-".
std::string version_txt_by_lang::shown(const std::string& s) const {
    return s + eng::rt().prefs().get_string("version_shu", "-.-");
}

void sm_obj::close_sm() {
    // The sound copy is not placed under the panel, so destroying the panel does not take the
    // click with it.
    if (ui_sound) scene().instantiate(ui_sound);
    scene().destroy(game_object());
}

}  // namespace plk
