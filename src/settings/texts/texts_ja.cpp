/*
 * Supplies the Japanese wording as a constant key and text table behind a span, with the same keys
 * in the same order as the other languages. Each entry is a whole phrase, because word order
 * differs: picks_of_n puts its number first here, while the English text ends with it.
 */
#include "settings/texts/texts.hpp"

namespace plk {

// The literals are narrow strings with non-ASCII characters, so the source has to be saved and
// compiled in the encoding that the text drawing expects. The %d and the ASCII ranges such as 0-99
// are part of the text.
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
        // Colours: the picker, the background, the colour editor.
        {"bg_title", "背景色"},
        {"bg_preview", "プレビュー"},
        {"bg_default", "デフォルト"},
        {"bg_apply", "決定"},
        {"colours_title", "ボールの色"},
        {"colour_numbers", "数字 0-99"},
        {"colour_letters", "文字 a-Z"},
        {"colour_clear_all", "すべてクリア"},
        {"colour_choose_hint", "ボールをタップして色を設定"},
        {"colour_preview_hint", "バーと四角をドラッグして色を選ぶ"},
        {"colour_tab_ball", "ボール"},
        {"colour_tab_label", "文字"},
        {"colour_tab_outline", "縁取り"},
        {"colour_store", "色を保存"},
        {"colour_apply_ball", "ボールの色を他にも"},
        {"colour_apply_label", "文字の色を他にも"},
        {"clear_title", "すべての色をクリア？"},
        {"clear_message", "すべてのボールが白、灰色の文字、黒い縁取りに戻ります。"},
        {"clear_cancel", "キャンセル"},
        {"clear_yes", "クリア"},
        {"apply_ball_title", "ボールの色を他のボールにも"},
        {"apply_label_title", "文字の色を他のボールにも"},
        {"apply_hint", "タップまたはなぞって選択"},
        {"apply_save", "適用"},
        {"rect_add", "範囲で追加"},
        {"rect_remove", "範囲で解除"},
        {"rect_add_hint", "ドラッグした枠内のボールを選択"},
        {"rect_remove_hint", "ドラッグした枠内のボールを解除"},
    };
    // Returning a view is sound only because the table has static lifetime; the caller owns
    // nothing and must not try to change an entry.
    return table;
}

}  // namespace plk
