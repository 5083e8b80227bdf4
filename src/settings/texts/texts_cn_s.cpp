/*
 * Supplies the Simplified Chinese wording of the app as a constant table of key and text pairs,
 * handed out as a view. The keys are the same as in texts_cn_t, texts_en and texts_ja and stand in
 * the same order, so a key added or renamed here has to change in those tables too.
 */
#include "settings/texts/texts.hpp"

namespace plk {

// An entry is identified by its key, not its text: picks_n and picks_of_n read the same here but
// differ in English, so neither is a spare duplicate.
std::span<const TextEntry> texts_cn_s() {
    static constexpr TextEntry table[] = {
        {"loading", "加载中"},
        {"start", "开始"},
        {"stop", "停止"},
        {"pause", "暂停"},
        {"resume", "继续"},
        {"glass_n", "第%d组"},
        {"result", "抽取结果"},
        {"close", "关闭"},
        {"draw_plan", "抽取方案"},
        {"picks_n", "抽%d个"},
        {"picks_of_n", "抽%d个"},
        {"seconds_n", "%d秒"},
        {"lock", "锁定"},
        {"balls_n", "%d个球"},
        // The native message dialogs.
        {"dialog_ok", "好"},
        {"dialog_title", "结果"},
        {"dialog_succeed", "成功"},
        {"dialog_failed", "失败"},
        {"store_title", "更改不会被保存"},
        {"store_read_only", "数据文件夹无法写入。应用可以正常使用，但现在所做的更改不会被保存。"},
        {"store_locked", "Plinkora 已在另一个窗口中打开。这个窗口也可以使用，但它的更改不会被保存。"},
        {"store_memory", "无法打开数据文件。应用可以正常使用，但现在所做的更改不会被保存。"},
        // Colours: the picker, the background, the colour editor.
        {"bg_title", "背景颜色"},
        {"bg_preview", "背景预览"},
        {"bg_default", "默认"},
        {"bg_apply", "确定"},
        {"colours_title", "球的颜色"},
        {"colour_numbers", "数字 0-99"},
        {"colour_letters", "字母 a-Z"},
        {"colour_clear_all", "全部清除"},
        {"colour_choose_hint", "点一个球来设置它的颜色"},
        {"colour_preview_hint", "拖动色条和色块来选择颜色"},
        {"colour_tab_ball", "球"},
        {"colour_tab_label", "文字"},
        {"colour_tab_outline", "描边"},
        {"colour_store", "保存颜色"},
        {"colour_apply_ball", "球色用于更多球"},
        {"colour_apply_label", "文字色用于更多球"},
        {"clear_title", "清除全部颜色？"},
        {"clear_message", "所有球都会恢复为白色、灰色文字和黑色描边。"},
        {"clear_cancel", "取消"},
        {"clear_yes", "清除"},
        {"apply_ball_title", "球色用于更多球"},
        {"apply_label_title", "文字色用于更多球"},
        {"apply_hint", "点击或按住划过球来选择"},
        {"apply_save", "套用"},
        {"rect_add", "框选加入"},
        {"rect_remove", "框选移除"},
        {"rect_add_hint", "拖出一个框，框内的球会被选中"},
        {"rect_remove_hint", "拖出一个框，框内的球会取消选择"},
    };
    // The span only points at the table. It stays valid after the return because the table is
    // static; a plain local array would leave it dangling.
    return table;
}

}  // namespace plk
