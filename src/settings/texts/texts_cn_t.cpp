#include "settings/texts/texts.hpp"

namespace plk {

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
        {"names", "名字"},
        {"share", "分享"},
        {"sort_ascending", "從小到大"},
        {"ball_names", "球的名字"},
        {"draw_plan", "抽取方案"},
        {"picks_n", "抽%d個"},
        {"picks_of_n", "抽%d個"},
        {"seconds_n", "%d秒"},
        {"lock", "鎖定"},
        {"balls_n", "%d個球"},
        {"more_glasses_n", "……另有%d組"},
        // The plan editor.
        {"picks_title", "抽取個數"},
        {"time_title", "吹動時間"},
        {"seconds_unit", "秒"},
        {"pop_label", "抽出的球離開"},
        {"balls_btn", "選球"},
        {"insert", "新增一組"},
        {"copy", "複製"},
        {"remove", "刪除"},
        {"cancel", "取消"},
        {"insert_where", "放在哪裡？"},
        {"copy_of_n", "複製第%d組"},
        {"linked_copy", "接續"},
        {"insert_legend", "＋ 新增獨立的一組。接續：從本鏈剩下的球中抽取。"},
        {"keypad_title", "吹動時間（秒）"},
        {"keypad_ok", "確定"},
        {"leftover_n", "剩餘%d個球"},
        {"linked_to_n", "接續第%d組"},
        {"remove_glass", "刪除這一組？"},
        {"remove_glasses_n", "刪除這%d組？"},
        {"no_balls", "沒有球"},
        {"ball_set_title_n", "第%d組的球"},
        {"ball_set", "選球"},
        {"balls_selected_n", "已選%d個"},
        {"balls_at_least_n", "至少%d個"},
        {"area_add", "+ 框選"},
        {"area_remove", "− 框選取消"},
        {"area_add_tip", "拖動框住要加入的球"},
        {"area_remove_tip", "拖動框住要去掉的球"},
        {"confirm", "確定"},
        // The native message dialogs.
        {"dialog_ok", "好"},
        {"dialog_title", "結果"},
        {"dialog_succeed", "成功"},
        {"dialog_failed", "失敗"},
        {"store_title", "更改不會被儲存"},
        {"store_read_only", "資料夾無法寫入。應用程式可以正常使用，但現在所做的更改不會被儲存。"},
        {"store_locked", "Plinkora 已在另一個視窗中開啟。這個視窗也可以使用，但它的更改不會被儲存。"},
        {"store_memory", "無法開啟資料檔。應用程式可以正常使用，但現在所做的更改不會被儲存。"},
    };
    return table;
}

}  // namespace plk
