// Display changes one at a time: one that comes while another is followed is followed after it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/desktop/display_change_queue.h"

namespace velmo::win32 {
namespace {

// Follows changes as the saver window does, noting when each following begins and ends; a
// following may let further changes arrive in the middle, as its redraw's dispatching wait does.
class Screen {
 public:
  // How many changes arrive during the n-th following (0 for a following that sees none).
  std::vector<int> arriving_during;
  std::vector<std::string> log;

  void Change() {
    queue_.Arrived([this] { Follow(); });
  }

 private:
  void Follow() {
    const std::size_t number = followed_++;
    log.push_back("begin " + std::to_string(number));
    const int arriving = number < arriving_during.size() ? arriving_during[number] : 0;
    for (int i = 0; i < arriving; ++i) Change();
    log.push_back("end " + std::to_string(number));
  }

  DisplayChangeQueue queue_;
  std::size_t followed_ = 0;
};

TEST(DisplayChangeQueue, a_change_alone_is_followed_once_at_once) {
  Screen screen;
  screen.Change();
  EXPECT_EQ(screen.log, (std::vector<std::string>{"begin 0", "end 0"}));
  screen.Change();
  EXPECT_EQ(screen.log, (std::vector<std::string>{"begin 0", "end 0", "begin 1", "end 1"}));
}

TEST(DisplayChangeQueue, changes_during_a_following_are_followed_once_after_it) {
  struct Case {
    std::vector<int> arriving_during;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {{1}, {"begin 0", "end 0", "begin 1", "end 1"}},
      {{3}, {"begin 0", "end 0", "begin 1", "end 1"}},
      // A change during the following that came after: one more.
      {{1, 1}, {"begin 0", "end 0", "begin 1", "end 1", "begin 2", "end 2"}},
      {{2, 0, 1}, {"begin 0", "end 0", "begin 1", "end 1"}},
      {{1, 1, 1}, {"begin 0", "end 0", "begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3"}},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.arriving_during = c.arriving_during;
    screen.Change();
    EXPECT_EQ(screen.log, c.log) << "changes during each following: " << ::testing::PrintToString(c.arriving_during);
  }
}

TEST(DisplayChangeQueue, after_a_following_that_threw_the_next_change_is_followed_at_once) {
  DisplayChangeQueue queue;
  int followed = 0;
  EXPECT_THROW(queue.Arrived([&] {
    ++followed;
    queue.Arrived([&] { ++followed; });
    throw std::runtime_error("no memory for the new screen");
  }),
               std::runtime_error);
  EXPECT_EQ(followed, 1);
  queue.Arrived([&] { ++followed; });
  EXPECT_EQ(followed, 2);
  // Nothing is left over from the change noted during the following that threw.
  queue.Arrived([&] { ++followed; });
  EXPECT_EQ(followed, 3);
}

}  // namespace
}  // namespace velmo::win32
