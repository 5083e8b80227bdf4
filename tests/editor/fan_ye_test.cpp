/*
 * Drives a page flipper through a run of page requests in a small scene of three pages, two
 * buttons and a label. The scene is built and wired first, then the steps act on the same control
 * in order, so each starts from the page the one before it left. After each step the page index,
 * the visible page, both buttons and the label must agree.
 */
#include <gtest/gtest.h>

#include "editor/fan_ye.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace {

// Pages at either end and past them, as next and previous reach them.
TEST(FanYe, ShowsOnePageAndKeepsItInRange) {
    eng::Scene s("test");
    plk::fan_ye* f = nullptr;
    std::vector<eng::GameObject*> pages;
    eng::GameObject *shown = nullptr, *hidden = nullptr;
    ui::Button *next = nullptr, *prev = nullptr;
    ui::Text* label = nullptr;
    // The objects are created and wired inside the callback, and the outer pointers let the steps
    // below inspect them afterwards.
    s.build([&] {
        auto& root = s.create("flipper");
        for (int i = 0; i < 3; ++i) pages.push_back(&s.create("page" + std::to_string(i), &root));
        shown = &s.create("always", &root);
        hidden = &s.create("never", &root);
        next = &s.create("jia_btn", &root).add<ui::Button>();
        prev = &s.create("jian_btn", &root).add<ui::Button>();
        label = &s.create("ye_shu_txt", &root).add<ui::Text>();
        f = &root.add<plk::fan_ye>();
        for (auto* p : pages) f->ye_objs.push_back(p->ref());
        f->true_on_fan_ye = {shown->ref()};
        f->false_on_fan_ye = {hidden->ref()};
        f->jia_btn = next;
        f->jian_btn = prev;
        f->ye_shu_txt = label;
    });
    // A request past either end stops at the nearest page: -5 gives page 0, and 7 gives page 2.
    // The button that would lead past that end is switched off.
    struct Step {
        int set;  // page asked for; 100 means "next", -100 "previous"
        int page;
        bool next, prev;
    } steps[] = {{-5, 0, true, false}, {100, 1, true, true}, {100, 2, false, true}, {100, 2, false, true},
                 {7, 2, false, true},  {-100, 1, true, true}, {0, 0, true, false}};
    for (const auto& st : steps) {
        if (st.set == 100) f->jia_jian_ye_shu(1);
        else if (st.set == -100) f->jia_jian_ye_shu(-1);
        else f->sz_ye_shu(st.set);
        SCOPED_TRACE(st.set);
        EXPECT_EQ(f->ye_shu, st.page);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[static_cast<std::size_t>(i)]->active_self(), i == st.page);
        EXPECT_EQ(next->interactable, st.next);
        EXPECT_EQ(prev->interactable, st.prev);
        // The page index starts at 0 but the label counts from 1, so page 2 reads "3/3".
        EXPECT_EQ(label->text, std::to_string(st.page + 1) + "/3");
        EXPECT_TRUE(shown->active_self());
        EXPECT_FALSE(hidden->active_self());
    }
}

}  // namespace
