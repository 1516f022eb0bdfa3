// The saver window's paint handler: the first paint starts the run, either the picture
// slideshow or the first movie; later paints change nothing.
#pragma once

#include "program/program.h"

namespace velmo {

inline constexpr const char* kPaintGiveUpMessage =
    "なんかエラーが発生したみたい。お手上げです。\r\n"
    "わたしはガメラを許さない。\r\n"
    "「ガメラ３」\r\n"
    "イリス・・・\r\n"
    "殺して！\r\n"
    "天地否、・・・それ滅びなん。";

class SaverPaint {
 public:
  explicit SaverPaint(Program& program) : program_(program) {}
  void FormPaint();

 private:
  // Counts the failure and gives true for the go-ahead to try again, false when input has asked
  // the run to end meanwhile; past its limit it ends the whole program at once.
  bool PaintFailure();

  Program& program_;
};

}  // namespace velmo
