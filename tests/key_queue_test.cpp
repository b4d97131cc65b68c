/*
 * Checks platform::KeyQueue, a bounded first-in first-out queue of one- or two-character keys.
 * push reports whether it kept the key, and pop fills its argument only when a key is there. wait
 * blocks until a key arrives, wake is called or the limit ends, and waiting() counts the callers
 * blocked in wait.
 */
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using platform::KeyQueue;

// The 100 pushes cycle through the letters; only the first capacity of them, "a" to "o", are kept.
// A full queue refuses rather than overwriting.
TEST(KeyQueue, AFloodKeepsTheOldestFifteenInOrderAndDropsTheRest) {
  KeyQueue keys;
  int accepted = 0;
  // push's bool adds 1 per key the queue kept.
  for (int i = 0; i < 100; ++i) accepted += keys.push(std::string(1, char('a' + i % 26)));
  EXPECT_EQ(accepted, KeyQueue::capacity);

  std::string key;
  for (int i = 0; i < KeyQueue::capacity; ++i) {
    ASSERT_TRUE(keys.pop(key));
    EXPECT_EQ(key, std::string(1, char('a' + i)));
  }
  EXPECT_FALSE(keys.pop(key));
  EXPECT_EQ(key, "o") << "an empty pop leaves the key as it was";
  EXPECT_TRUE(keys.push("z")) << "room again once read";
}

// An empty or three-character key is refused. Any two bytes pass, not only printable ones.
TEST(KeyQueue, HoldsKeysOfOneOrTwoCharactersOnly) {
  KeyQueue keys;
  EXPECT_FALSE(keys.push(""));
  EXPECT_FALSE(keys.push("abc"));
  EXPECT_TRUE(keys.push("\xff\x64"));
  std::string key;
  ASSERT_TRUE(keys.pop(key));
  EXPECT_EQ(key, "\xff\x64");
}

// Polls waiting() so that the other thread acts only once a wait is really blocked.
void until_a_wait_begins(const KeyQueue& keys) {
  while (keys.waiting() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The key and the wake come while the wait blocks: a wake that comes before
// the wait begins is not one the wait sees.
TEST(KeyQueue, AWaitEndsAtOnceWhenAKeyArrivesOrWhenWoken) {
  KeyQueue keys;
  std::thread typist([&] {
    until_a_wait_begins(keys);
    keys.push("d");
  });
  EXPECT_TRUE(keys.wait(-1));
  typist.join();

  KeyQueue quiet;
  std::thread closer([&] {
    until_a_wait_begins(quiet);
    quiet.wake();
  });
  EXPECT_FALSE(quiet.wait(-1));
  closer.join();
}

// With a limit of 0.01 and no key, wait returns false; a limit of -1 ends only on a key or a wake.
TEST(KeyQueue, AWaitWithALimitEndsWithoutAKey) {
  KeyQueue keys;
  EXPECT_FALSE(keys.wait(0.01));
}

}  // namespace
