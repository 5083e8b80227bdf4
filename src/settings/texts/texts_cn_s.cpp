#include "settings/texts/texts.hpp"

namespace plk {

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
        {"names", "名字"},
        {"share", "分享"},
        {"sort_ascending", "从小到大"},
        {"ball_names", "球的名字"},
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
    };
    return table;
}

}  // namespace plk
