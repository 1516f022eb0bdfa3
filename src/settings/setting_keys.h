// Section and key names of the settings file, as the program reads and writes them.
#pragma once

namespace velmo::keys {

inline constexpr const char* kMainSection = "Velmo5";
inline constexpr const char* kFolderPath = "フォルダのパス";
inline constexpr const char* kFolderName = "画像フォルダ";
inline constexpr const char* kEffect = "画像処理";
inline constexpr const char* kFileKind = "拡張子";
inline constexpr const char* kStillTime = "表示時間";
inline constexpr const char* kMouse = "マウス";
inline constexpr const char* kMovieSize = "Movie Size";

inline constexpr const char* kLineSweepSection = "Mode1";
inline constexpr const char* kSweepInterval = "時間間隔";
inline constexpr const char* kLineThickness = "線の太さ";
inline constexpr const char* kPassCount = "線引き回数";
inline constexpr const char* kSweepPause = "停止時間";

inline constexpr const char* kSurroundSection = "Mode2";
inline constexpr const char* kFrameInterval = "時間間隔";

inline constexpr const char* kPathSection = "path";
inline constexpr const char* kWallpaperSection = "壁紙";
inline constexpr const char* kWallpaperIndex = "壁紙番号";

inline constexpr const char* kStandardFolder = "標準";
inline constexpr const char* kWallpaperOff = "off";

}  // namespace velmo::keys
