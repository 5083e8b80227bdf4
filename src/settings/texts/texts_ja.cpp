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
        {"names", "名前"},
        {"share", "シェア"},
        {"sort_ascending", "小さい順"},
        {"ball_names", "ボールの名前"},
        {"draw_plan", "抽選プラン"},
        {"picks_n", "%d個"},
        {"picks_of_n", "%d個抽選"},
        {"seconds_n", "%d秒"},
        {"lock", "ロック"},
        {"balls_n", "%d球"},
        {"more_glasses_n", "……ほか%dグラス"},
        // The plan editor.
        {"picks_title", "抽選数"},
        {"time_title", "ブロー時間"},
        {"seconds_unit", "秒"},
        {"pop_label", "出た球を外に出す"},
        {"balls_btn", "球を選ぶ"},
        {"insert", "グラス追加"},
        {"copy", "コピー"},
        {"remove", "削除"},
        {"cancel", "キャンセル"},
        {"insert_where", "どこに入れますか？"},
        {"copy_of_n", "グラス%dのコピー"},
        {"linked_copy", "つなげる"},
        {"insert_legend", "＋ は独立したグラスを追加。つなげる：チェーンの残りの球から抽選。"},
        {"keypad_title", "ブロー時間（秒）"},
        {"keypad_ok", "OK"},
        {"leftover_n", "残り%d球"},
        {"linked_to_n", "グラス%dに接続"},
        {"remove_glass", "このグラスを削除しますか？"},
        {"remove_glasses_n", "この%d個のグラスを削除しますか？"},
        {"no_balls", "球がありません"},
        {"ball_set_title_n", "グラス%dの球"},
        {"ball_set", "球を選ぶ"},
        {"balls_selected_n", "%d個選択"},
        {"balls_at_least_n", "最低%d個"},
        {"area_add", "+ 範囲で選択"},
        {"area_remove", "− 範囲で解除"},
        {"area_add_tip", "ドラッグで囲んだ球を追加"},
        {"area_remove_tip", "ドラッグで囲んだ球を外す"},
        {"confirm", "決定"},
        // The native message dialogs.
        {"dialog_ok", "OK"},
        {"dialog_title", "結果"},
        {"dialog_succeed", "成功"},
        {"dialog_failed", "失敗"},
        {"store_title", "変更は保存されません"},
        {"store_read_only", "データフォルダに書き込めません。アプリは使えますが、今行う変更は保存されません。"},
        {"store_locked", "Plinkora は別のウィンドウで開いています。このウィンドウも使えますが、変更は保存されません。"},
        {"store_memory", "データファイルを開けません。アプリは使えますが、今行う変更は保存されません。"},
    };
    return table;
}

}  // namespace plk
