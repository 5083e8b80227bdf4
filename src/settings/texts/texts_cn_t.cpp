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
        // The ball names sheet.
        {"names_title", "球的名字"},
        {"names_help", "點下面的球為它取名字，取好後再點一下。"},
        {"names_numbers", "0-99"},
        {"names_letters", "a-z A-Z"},
        {"names_list", "名字列表"},
        {"names_clear", "全部清除"},
        {"names_clear_ask", "清除所有名字？"},
        {"names_clear_note", "每個球都會重新顯示數字或字母。"},
        {"names_cancel", "取消"},
        {"names_clear_yes", "清除"},
    };
    return table;
}

}  // namespace plk
