/*
 * Builds the settings sheet as a column of fixed-height rows and wires each control to the
 * component that does its work. The sheet's content node holds the rows, while the rating
 * component sits on a separate scene object that the rating button reaches by pointer. Controls
 * get their texts in the current language while the sheet is being built; the version line fills
 * itself in when its component starts.
 */
#include "services/settings_sheet.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "services/infor_mail.hpp"
#include "services/rate_me.hpp"
#include "services/speech_switch.hpp"
#include "settings/by_lang.hpp"
#include "settings/click_sound.hpp"
#include "settings/sz_sound.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {
constexpr float kRow = 110.0f;
constexpr float kSwitchW = 124.0f;  // as the editor's switches
constexpr float kGap = 32.0f;

// Row i begins 24 units down plus i steps of 142 (110 for the row, 32 for the gap), so row 2
// starts at 308 and row 4 at 592.
ui::RectLayout row_at(int i) { return ui::RectLayout::top_strip(kRow, 24.0f + static_cast<float>(i) * (kRow + kGap), 0.0f); }
}  // namespace

eng::GameObject& build_rate_me(eng::Scene& s) {
    auto& g = s.create("rate_me");
    g.add<rate_me>();
    return g;
}

ui::SheetParts build_settings_sheet(eng::Scene& s, eng::GameObject& canvas, std::function<void()> open_background) {
    using namespace ui;
    using plk::version_txt_by_lang;
    auto parts = build_sheet(s, canvas, "settings_sheet", txt("settings_title"));
    auto& content = *parts.content;
    auto click = click_sound_prefab();

    // Sound: the button's label says what it is, the icon beside it what it does.
    auto& sound_row = node(s, "sound_row", &content, row_at(0));
    // The right inset keeps the label clear of the icon: the icon's width of 110 plus 24 of space.
    label(s, "sound_txt", &sound_row, RectLayout::fill({0.0f, 0.0f, kRow + 24.0f, 0.0f}), txt("settings_sound"),
          style::px(style::kBody), style::kInk, TextAnchor::MiddleLeft);
    RectLayout icon_at;
    // Anchors and pivot share the middle of the right edge, so the square icon sits flush right
    // and is centred vertically in its row.
    icon_at.anchor_min = icon_at.anchor_max = icon_at.pivot = {1.0f, 0.5f};
    icon_at.size_delta = {kRow, kRow};
    make_sound_switch(icon_button(s, "sz_sound_sheet", &sound_row, icon_at, gfx::Icon::SoundOn, [&s, click] { s.instantiate(click); }));

    auto open_bg = std::move(open_background);
    button(s, "kai_bg_settings", &content, row_at(1), txt("settings_background"), secondary_look(),
           [open_bg, &s, click] {
               s.instantiate(click);
               // The callback may be empty, and calling an empty std::function would throw.
               if (open_bg) open_bg();
           });

    auto& mail_obj = node(s, "infor_mail", &content, RectLayout::fill());
    auto& mail = mail_obj.add<infor_mail>();
    // The feedback button below makes no click copy of its own; the mail component is given the
    // template instead.
    mail.uisound = click;
    auto* m = &mail;
    button(s, "fa_mail", &content, row_at(2), txt("settings_feedback"), primary_look(), [m] { m->fa_mail(); });

    auto& rate = build_rate_me(s);
    // Renamed so it can be told apart from the object that does the launch check.
    rate.name = "rate_me_on_demand";
    auto* r = rate.get<rate_me>();
    // Has to be cleared before this component's first update, which would otherwise add a second
    // launch to the shared count.
    r->is_rate = false;  // the launch check belongs to the scene's own rate_me
    button(s, "is_rate_show", &content, row_at(3), txt("settings_rate"), neutral_look(), [r, &s, click] {
        s.instantiate(click);
        r->is_rate_show();
    });

    // Speech: the drawn balls and the result read out (off unless switched on).
    auto& speech_row = node(s, "speech_row", &content, row_at(4));
    label(s, "speech_txt", &speech_row, RectLayout::fill({0.0f, 0.0f, kSwitchW + 24.0f, 0.0f}), txt("settings_speech"),
          style::px(style::kBody), style::kInk, TextAnchor::MiddleLeft);
    RectLayout switch_at;
    switch_at.anchor_min = switch_at.anchor_max = switch_at.pivot = {1.0f, 0.5f};
    switch_at.size_delta = {kSwitchW, kRow};
    build_speech_switch(s, node(s, "speech_switch", &speech_row, switch_at));

    auto& ver = label(s, "version_txt", &content, RectLayout::bottom_strip(60.0f, 0.0f, 0.0f), "",
                      style::px(style::kCaption), style::kMuted, TextAnchor::MiddleCenter);
    ver.rich_text = false;
    // The label is created empty because this component writes prefix and version at its start.
    // All three sizes are set since they default to 0, and the Chinese and English ones are
    // applied without a fallback.
    auto& by_lang = ver.game_object().add<version_txt_by_lang>();
    by_lang.from_key("version_prefix");
    by_lang.cn_size = by_lang.ja_size = by_lang.en_size = static_cast<int>(style::px(style::kCaption));
    return parts;
}

}  // namespace plk
