// Display changes handled one at a time. Following a change redraws the picture on the new
// screen, which may wait for the picture thread while the window's messages are dispatched, so a
// second change can come during the first one's handling: it is handled after that, not inside
// it, where it would make the screen anew under the redraw still going on. Plain C++, so that the
// order is tested without Windows.
#pragma once

namespace velmo::win32 {

class DisplayChangeQueue {
 public:
  // Follows the change now, and once more after each handling during which other changes came:
  // any number of them are followed once, since following reads the screen as it is then. While
  // a change is being followed, only notes this one. When following throws, the exception goes
  // on and the queue is ready for the next change; one noted meanwhile is left to it.
  template <typename Follow>
  void Arrived(Follow&& follow) {
    if (following_) {
      changed_meanwhile_ = true;
      return;
    }
    const Following scope(*this);
    do {
      changed_meanwhile_ = false;
      follow();
    } while (changed_meanwhile_);
  }

 private:
  class Following {
   public:
    explicit Following(DisplayChangeQueue& queue) : queue_(queue) { queue_.following_ = true; }
    ~Following() { queue_.following_ = false; }
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;

   private:
    DisplayChangeQueue& queue_;
  };

  bool following_ = false;
  bool changed_meanwhile_ = false;
};

}  // namespace velmo::win32
