/*
 * Looks words up in a fixed table, one row per Word and one column per language. The short form
 * reads the stored language on each call, so a changed setting shows the next time a word is
 * fetched.
 */
#include "app/scenes/ui_texts.hpp"

#include "engine/prefs/store.hpp"
#include "engine/scene/runtime.hpp"

namespace app {

std::string word(Word w, const std::string& code) {
    // Columns: CN_S, CN_T, JA, EN.
    static const char* table[][4] = {
        {"开始", "開始", "スタート", "Start"},
        {"停止", "停止", "ストップ", "Stop"},
        {"暂停", "暫停", "一時停止", "Pause"},
        {"继续", "繼續", "再開", "Resume"},
        {"第%d组", "第%d組", "グラス%d", "Glass %d"},
        {"抽取结果", "抽取結果", "抽選結果", "Result"},
        {"关闭", "關閉", "閉じる", "Close"},
        {"抽取方案", "抽取方案", "抽選プラン", "Draw plan"},
        {"抽%d个", "抽%d個", "%d個", "%d picks"},
        {"%d秒", "%d秒", "%d秒", "%d s"},
        {"锁定", "鎖定", "ロック", "Lock"},
        {"%d个球", "%d個球", "%d球", "%d balls"},
        {"……另有%d组", "……另有%d組", "……ほか%dグラス", "... and %d more glasses"},
    };
    int col = code == "CN_S" ? 0 : code == "CN_T" ? 1 : code == "JA" ? 2 : 3;
    // The enum value is the row index, so rows must keep the enum's order: Stop is 1, and with
    // "JA" this reads table[1][2]. Rows with %d come back unformatted.
    return table[static_cast<int>(w)][col];
}

std::string word(Word w) { return word(w, eng::rt().prefs().get_string("yu_yan", "CN_S")); }

}  // namespace app
