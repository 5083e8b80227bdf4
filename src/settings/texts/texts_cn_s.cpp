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
        {"more_glasses_n", "……另有%d组"},
        // The plan editor.
        {"picks_title", "抽取个数"},
        {"time_title", "吹动时间"},
        {"seconds_unit", "秒"},
        {"pop_label", "抽出的球离开"},
        {"balls_btn", "选球"},
        {"insert", "添加一组"},
        {"copy", "复制"},
        {"remove", "删除"},
        {"cancel", "取消"},
        {"insert_where", "放在哪里？"},
        {"copy_of_n", "复制第%d组"},
        {"linked_copy", "接续"},
        {"insert_legend", "＋ 添加独立的一组。接续：从本链剩下的球中抽取。"},
        {"keypad_title", "吹动时间（秒）"},
        {"keypad_ok", "确定"},
        {"leftover_n", "剩余%d个球"},
        {"linked_to_n", "接续第%d组"},
        {"remove_glass", "删除这一组？"},
        {"remove_glasses_n", "删除这%d组？"},
        {"no_balls", "没有球"},
        {"ball_set_title_n", "第%d组的球"},
        {"ball_set", "选球"},
        {"balls_selected_n", "已选%d个"},
        {"balls_at_least_n", "至少%d个"},
        {"area_add", "+ 框选"},
        {"area_remove", "− 框选取消"},
        {"area_add_tip", "拖动框住要加入的球"},
        {"area_remove_tip", "拖动框住要去掉的球"},
        {"confirm", "确定"},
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
