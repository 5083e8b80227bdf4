/*
 * Supplies the Traditional Chinese wording as a compile-time table that callers read through a
 * non-owning span. It is a separate translation and not a character conversion of texts_cn_s:
 * colour_apply_ball, for instance, uses a different verb here, so an edit to one table does not
 * carry over to the other.
 */
#include "settings/texts/texts.hpp"

namespace plk {

// A %d marks where a number belongs, as in glass_n, where 3 would read 第3組. Keep exactly one in
// each text that has it, since the other languages expect one number for the same key.
std::span<const TextEntry> texts_cn_t() {
    static constexpr TextEntry table[] = {
        {"loading", "載入中"},
        {"start", "開始"},
        {"stop", "停止"},
        {"pause", "暫停"},
        {"resume", "繼續"},
        {"glass_n", "第%d組"},
        {"result", "抽取結果"},
        {"close", "關閉"},
        {"draw_plan", "抽取方案"},
        {"picks_n", "抽%d個"},
        {"picks_of_n", "抽%d個"},
        {"seconds_n", "%d秒"},
        {"lock", "鎖定"},
        {"balls_n", "%d個球"},
        // The native message dialogs.
        {"dialog_ok", "好"},
        {"dialog_title", "結果"},
        {"dialog_succeed", "成功"},
        {"dialog_failed", "失敗"},
        {"store_title", "更改不會被儲存"},
        {"store_read_only", "資料夾無法寫入。應用程式可以正常使用，但現在所做的更改不會被儲存。"},
        {"store_locked", "Plinkora 已在另一個視窗中開啟。這個視窗也可以使用，但它的更改不會被儲存。"},
        {"store_memory", "無法開啟資料檔。應用程式可以正常使用，但現在所做的更改不會被儲存。"},
        // Colours: the picker, the background, the colour editor.
        {"bg_title", "背景顏色"},
        {"bg_preview", "背景預覽"},
        {"bg_default", "預設"},
        {"bg_apply", "確定"},
        {"colours_title", "球的顏色"},
        {"colour_numbers", "數字 0-99"},
        {"colour_letters", "字母 a-Z"},
        {"colour_clear_all", "全部清除"},
        {"colour_choose_hint", "點一個球來設定它的顏色"},
        {"colour_preview_hint", "拖動色條和色塊來選擇顏色"},
        {"colour_tab_ball", "球"},
        {"colour_tab_label", "文字"},
        {"colour_tab_outline", "描邊"},
        {"colour_store", "儲存顏色"},
        {"colour_apply_ball", "球色套用到更多球"},
        {"colour_apply_label", "文字色套用到更多球"},
        {"clear_title", "清除全部顏色？"},
        {"clear_message", "所有球都會恢復為白色、灰色文字和黑色描邊。"},
        {"clear_cancel", "取消"},
        {"clear_yes", "清除"},
        {"apply_ball_title", "球色套用到更多球"},
        {"apply_label_title", "文字色套用到更多球"},
        {"apply_hint", "點擊或按住劃過球來選擇"},
        {"apply_save", "套用"},
        {"rect_add", "框選加入"},
        {"rect_remove", "框選移除"},
        {"rect_add_hint", "拖出一個框，框內的球會被選中"},
        {"rect_remove_hint", "拖出一個框，框內的球會取消選擇"},
    };
    // Static storage lets the returned view outlive the call, and no copy of the entries is made.
    return table;
}

}  // namespace plk
