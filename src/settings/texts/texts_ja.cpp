#include "settings/texts/texts.hpp"

namespace plk {

std::span<const TextEntry> texts_ja() {
    static constexpr TextEntry table[] = {
        {"loading", "読み込み中"},
        {"start", "スタート"},
        {"stop", "ストップ"},
        {"pause", "一時停止"},
        {"resume", "再開"},
        {"glass_n", "グラス%d"},
        {"result", "抽選結果"},
        {"close", "閉じる"},
        {"draw_plan", "抽選プラン"},
        {"picks_n", "%d個"},
        {"picks_of_n", "%d個抽選"},
        {"seconds_n", "%d秒"},
        {"lock", "ロック"},
        {"balls_n", "%d球"},
        // The native message dialogs.
        {"dialog_ok", "OK"},
        {"dialog_title", "結果"},
        {"dialog_succeed", "成功"},
        {"dialog_failed", "失敗"},
        {"store_title", "変更は保存されません"},
        {"store_read_only", "データフォルダに書き込めません。アプリは使えますが、今行う変更は保存されません。"},
        {"store_locked", "Plinkora は別のウィンドウで開いています。このウィンドウも使えますが、変更は保存されません。"},
        {"store_memory", "データファイルを開けません。アプリは使えますが、今行う変更は保存されません。"},
        // The ball names sheet.
        {"names_title", "ボールの名前"},
        {"names_help", "下のボールをタップして名前を付けます。終わったらもう一度タップします。"},
        {"names_numbers", "0-99"},
        {"names_letters", "a-z A-Z"},
        {"names_list", "名前一覧"},
        {"names_clear", "全部消す"},
        {"names_clear_ask", "すべての名前を消しますか？"},
        {"names_clear_note", "どのボールも番号や文字の表示に戻ります。"},
        {"names_cancel", "キャンセル"},
        {"names_clear_yes", "消す"},
    };
    return table;
}

}  // namespace plk
