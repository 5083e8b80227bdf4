#pragma once
// A panel that opens over the screen as a full-height sheet sliding up, with a
// title, a close (or back) button at the top left and the panel's content below.
// One sheet is open at a time: opening one closes the other. The content object
// is activated on open, so a panel's components rebuild from the store in their
// on_enable, and deactivated once the sheet has slid away.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/gfx/icons.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/signal.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace ui {

class Text;

class Sheet : public eng::Component {
public:
    float slide_seconds = 0.25f;  // real time, so a paused machine does not freeze it
    Signal<> on_opened;
    Signal<> on_closed;

    std::string_view kind() const override { return "Sheet"; }
    void open();
    void close();
    bool is_open() const { return open_; }
    // The sheet now open, if any.
    static Sheet* current();

    void update() override;
    void on_destroy() override;

    // On a screen wider than tall the card takes the right part; a panel that
    // needs more room asks for the whole width (and gives it back). Asks
    // count: the card is full width while any panel still asks.
    void set_full_width(bool full);
    bool full_width() const { return full_width_ > 0; }

    // Built by build_sheet.
    eng::GameObject* panel = nullptr;    // the card that slides
    eng::GameObject* content = nullptr;  // where the panel's widgets go

private:
    bool open_ = false;
    int full_width_ = 0;
    float shown_ = 0.0f;  // 0 hidden .. 1 fully up
    void place();
};

// A phone on its side: the head's height, the share of the width its title
// takes (the rest is free for a panel's top controls) and where the content
// starts from the panel's top, in canvas units.
inline constexpr float kSheetHeadWide = 112.0f;
inline constexpr float kSheetTitleShare = 0.42f;
inline constexpr float kSheetContentTopWide = kSheetHeadWide + 16.0f;

// A round icon button where a sheet's close button sits (a back button that
// takes its place while a sub-panel shows), placed for every screen shape.
eng::GameObject& head_button(eng::Scene& s, eng::GameObject& panel, const std::string& name, gfx::Icon icon,
                             std::function<void()> on_click);

// For a phone on its side: a strip of `height` in the right part of the
// sheet's head row, placed from an object that fills the sheet's content.
RectLayout sheet_head_strip(float height);

// On an object of a sheet's content: while it shows, the sheet takes the
// whole width of a wide screen (a sub-panel that needs the room).
class FullWidthWhileShown : public eng::Component {
public:
    Sheet* sheet = nullptr;
    std::string_view kind() const override { return "FullWidthWhileShown"; }
    void on_enable() override {
        if (sheet) sheet->set_full_width(true);
    }
    void on_disable() override {
        if (sheet) sheet->set_full_width(false);
    }
};

struct SheetParts {
    Sheet* sheet = nullptr;
    eng::GameObject* root = nullptr;
    eng::GameObject* content = nullptr;
    Text* title = nullptr;
};

// On a phone on its side the title keeps to the head's left part, leaving the
// right part (sheet_head_strip) to the panel's own top controls.
void share_sheet_head(const SheetParts& parts);

// Under a screen canvas: "<name>" with a backdrop, the sliding card, its title,
// a "<name>_close" button (the icon: Close or Back) and "<name>_content".
SheetParts build_sheet(eng::Scene& s, eng::GameObject& canvas, const std::string& name, const std::string& title,
                       gfx::Icon close_icon = gfx::Icon::Close);

// A round white button showing one of the icons; its object is named `name`.
eng::GameObject& icon_button(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                             const RectLayout& layout, gfx::Icon icon, std::function<void()> on_click);

}  // namespace ui
