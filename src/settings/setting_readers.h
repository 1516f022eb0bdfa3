// The typed readers of the settings: each reads one key (or the keys of one effect) with its
// default, converts it and applies its limits. A numeric value that is present but empty, no
// number, or outside its 16- or 32-bit field throws velmo::Failure.
#pragma once

#include <cstdint>
#include <string>

#include "core/runtime_state.h"
#include "settings/settings.h"

namespace velmo {

// Read by start-up.
std::string ReadFolderSetting(Settings& settings);   // empty gives "標準"
std::string ReadFolderName(Settings& settings);      // empty gives "zzz"
std::string ReadEffectMode(Settings& settings);      // the whole number as decimal text
std::string ReadFileKind(Settings& settings);        // a kind as stored, else "bjg"
double ReadStillTime(Settings& settings);            // milliseconds, 0 to 60000
std::int16_t ReadMouseMode(Settings& settings);      // 1 when the mouse is ignored, else 0
std::string ReadMovieSize(Settings& settings);       // as stored, empty included
std::string ReadWallpaperIndex(Settings& settings);  // as stored; start-up checks and advances it

// The four Mode1 keys in the order 時間間隔, 線の太さ, 線引き回数, 停止時間, with the saver's
// limits. The consequences of 線の太さ (0 refused, above 16 no pause) are start-up's to draw, so
// every thickness is returned as read. spacing_base keeps its default.
LineSweepParameters ReadLineSweepForSaver(Settings& settings);
std::int32_t ReadFrameIntervalForSaver(Settings& settings);

// The same keys with the dialog's defaults and limits.
LineSweepParameters ReadLineSweepForDialog(Settings& settings);
std::int32_t ReadFrameIntervalForDialog(Settings& settings);

}  // namespace velmo
