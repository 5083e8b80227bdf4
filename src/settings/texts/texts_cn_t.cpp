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
