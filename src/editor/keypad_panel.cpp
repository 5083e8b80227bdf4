/*
 * Builds the keypad's widgets under one panel and ties each button to the input_int_only_ui
 * component on it. The keys hold no state of their own: a press calls the component, which edits
 * the digits and redraws the display label handed to it here.
 */
#include "editor/keypad_panel.hpp"

#include "editor/input_int_only_ui.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/text.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {
constexpr float kKeyW = 240.0f;
constexpr float kKeyH = 112.0f;
constexpr float kKeyGap = 16.0f;
}  // namespace

// The caller has to set on_done on the returned pad; until then OK closes the panel and hands the
// number to nobody.
input_int_only_ui& build_keypad_panel(eng::Scene& s, eng::GameObject& card, eng::GameObject& value_shown) {
    namespace style = ui::style;
    using ui::RectLayout;
    auto& panel = ui::node(s, "input_int_only_ui", &card, RectLayout::fill());
    ui::card(panel, style::kCard, false);
    auto& pad = panel.add<input_int_only_ui>();
    pad.xian_wei_shu = 2;
    pad.to_gai_txt = &value_shown;

    auto& title = ui::label(s, "title", &panel, RectLayout::top_strip(64.0f, 36.0f, 44.0f, 140.0f),
                            txt("keypad_title"), style::px(style::kTitle), style::kInk, ui::TextAnchor::MiddleLeft);
    title.bold = true;
    // A long translated title shrinks, down to caption size at the least.
    title.best_fit = true;
    title.min_font_size = style::px(style::kCaption);
    RectLayout close;
    close.anchor_min = close.anchor_max = close.pivot = {1.0f, 1.0f};
    close.size_delta = {96.0f, 96.0f};
    close.anchored_position = {-28.0f, -20.0f};
    auto* p = &pad;
    ui::icon_button(s, "keypad_close", &panel, close, gfx::Icon::Close, [p] { p->close(); }).get<ui::Button>()->clicks = true;

    // Three keys and two gaps: 3 * 240 + 2 * 16 = 752 units, shared by the display and the key
    // grid so that their edges line up.
    const float grid_w = 3.0f * kKeyW + 2.0f * kKeyGap;
    RectLayout show;
    show.set_fixed({0.5f, 1.0f}, {grid_w, 128.0f}, {0.0f, -124.0f});
    show.pivot = {0.5f, 1.0f};
    auto& box = ui::node(s, "display", &panel, show);
    ui::card(box, style::kNeutral, false, 28.0f);
    auto& shown = ui::label(s, "gai_txt_ti", &box, RectLayout::fill({24.0f, 0.0f, 24.0f, 0.0f}), "0",
                            style::px(style::kBigNumber) * 1.4f, style::kInk, ui::TextAnchor::MiddleRight);
    shown.bold = true;
    pad.gai_txt_ti = &shown;

    RectLayout keys_at;
    // The display runs from 124 to 252 units below the top, so starting at 280 leaves a gap of 28
    // above the keys.
    keys_at.set_fixed({0.5f, 1.0f}, {grid_w, 4.0f * kKeyH + 3.0f * kKeyGap}, {0.0f, -280.0f});
    keys_at.pivot = {0.5f, 1.0f};
    auto& keys = ui::node(s, "keys", &panel, keys_at);
    const char* labels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "back", "0", "ok"};
    for (int i = 0; i < 12; ++i) {
        RectLayout at;
        at.anchor_min = at.anchor_max = at.pivot = {0.0f, 1.0f};
        at.size_delta = {kKeyW, kKeyH};
        // Keys fill row by row from the top left: "0" has index 10, so column 1 and row 3, at x =
        // 256 and y = -384.
        at.anchored_position = {static_cast<float>(i % 3) * (kKeyW + kKeyGap), -static_cast<float>(i / 3) * (kKeyH + kKeyGap)};
        const std::string key = labels[i];
        ui::ButtonLook look{style::kNeutral, style::kInk, style::px(style::kTitle), 28.0f};
        std::string text = key;
        std::function<void()> act;
        if (key == "back") {
            text = "\xE2\x86\x90";  // a left arrow: erase the last digit
            act = [p] { p->sz_shan_gai_txt(); };
        } else if (key == "ok") {
            look = {style::kSecondary, style::kWhite, style::px(style::kTitle), 28.0f};
            text = txt("keypad_ok");
            act = [p] { p->ok(); };
        } else {
            // The digit is captured by value, since key ends with this turn of the loop while the
            // button lives on.
            const char d = key[0];
            act = [p, d] { p->sz_gai_txt(d); };
        }
        ui::button(s, "key_" + key, &keys, at, text, look, std::move(act)).clicks = true;
    }
    // Switching the panel active later runs on_enable, which clears the entry and hides
    // value_shown, so a caller needs no separate reset.
    panel.set_active(false);
    return pad;
}

}  // namespace plk
