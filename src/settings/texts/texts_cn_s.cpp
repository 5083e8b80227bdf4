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
        // The ball names sheet.
        {"names_title", "球的名字"},
        {"names_help", "点下面的球给它起名字，起好后再点一下。"},
        {"names_numbers", "0-99"},
        {"names_letters", "a-z A-Z"},
        {"names_list", "名字列表"},
        {"names_clear", "全部清除"},
        {"names_clear_ask", "清除所有名字？"},
        {"names_clear_note", "每个球都会重新显示数字或字母。"},
        {"names_cancel", "取消"},
        {"names_clear_yes", "清除"},
    };
    return table;
}

}  // namespace plk
