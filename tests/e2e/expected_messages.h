// The saver's failure messages as the user reads them, spelled out once for the end-to-end tests
// that check which box appeared.
#pragma once

namespace velmo::e2e {

inline constexpr const char* kNoFilesText =
    "画像orムービーファイルがないカモ♪\r\nファイルの入ったフォルダの位置を確かめて下さい。";
inline constexpr const char* kStartUpErrorText = "エラー発生！";
inline constexpr const char* kPaintGiveUpText =
    "なんかエラーが発生したみたい。お手上げです。\r\n"
    "わたしはガメラを許さない。\r\n"
    "「ガメラ３」\r\n"
    "イリス・・・\r\n"
    "殺して！\r\n"
    "天地否、・・・それ滅びなん。";

}  // namespace velmo::e2e
