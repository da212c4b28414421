/*
 * Tests the main loop against a manual clock that moves only when the code advances it.
 * ScriptedEvents stands in for the SDL event queue and moves the clock on by each requested wait,
 * so timing is checked without sleeping. MainLoop asks FrameTimer whether a tick is due, passes
 * events to its handler, runs the tick handler and drains MainThreadQueue, where worker threads
 * post work for the main thread. The tests pin down when ticks run, the elapsed time they report,
 * nested and throwing ticks, and how a close request is carried out.
 */
#include "platform/main_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>
#include <vector>

#include "platform/worker_pool.h"

namespace vantrix::platform {
namespace {

// Events the test queues; waiting moves the manual clock on instead of sleeping.
class ScriptedEvents final : public EventSource {
 public:
  explicit ScriptedEvents(ManualClock& clock) : clock_(clock) {}
  bool poll(SDL_Event& event) override {
    if (pending.empty()) return false;
    event = pending.front();
    pending.pop_front();
    return true;
  }
  // Records each timeout and moves the clock on by it, so waiting costs no real time and the test
  // can check that no wait exceeds the interval.
  void wait(std::uint32_t timeoutMs) override {
    waits.push_back(timeoutMs);
    clock_.advanceMs(timeoutMs);
  }
  void push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    pending.push_back(event);
  }

  std::deque<SDL_Event> pending;
  std::vector<std::uint32_t> waits;

 private:
  ManualClock& clock_;
};

class MainLoopTest : public ::testing::Test {
 protected:
  // Kept in this order because each member is built from references to those above it, and members
  // are constructed in declaration order.
  ManualClock clock;
  FrameTimer timer{clock, 15};
  ScriptedEvents events{clock};
  MainThreadQueue queue;
  MainLoop loop{timer, events, queue};
  std::vector<std::uint32_t> ticks;

  void recordTicks() {
    loop.setTickHandler([this](std::uint32_t elapsed) { ticks.push_back(elapsed); });
  }
};

TEST_F(MainLoopTest, TicksWhenTheIntervalHasPassedWithTheRealElapsedTime) {
  recordTicks();
  // Time passes only through the loop's own waits, so the first tick reports exactly the 15 ms
  // interval.
  for (int i = 0; i < 6; ++i) loop.runOnce();
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[0], 15u);
  clock.advanceMs(40);  // a slow frame reports what really passed
  loop.runOnce();
  EXPECT_GE(ticks.back(), 40u);
  for (std::uint32_t wait : events.waits) EXPECT_LE(wait, 15u);
}

TEST_F(MainLoopTest, EventsArePumpedWhileTheTimerIsOff) {
  recordTicks();
  std::vector<Uint32> seen;
  loop.setEventHandler([&](const SDL_Event& event) { seen.push_back(event.type); });
  timer.setEnabled(false);
  events.push(SDL_KEYDOWN);
  clock.advanceMs(500);
  loop.runOnce();
  EXPECT_EQ(seen, std::vector<Uint32>{SDL_KEYDOWN});
  EXPECT_TRUE(ticks.empty());

  timer.setEnabled(true);  // the first tick after a pause does not report the pause
  clock.advanceMs(15);
  loop.runOnce();
  EXPECT_EQ(ticks, std::vector<std::uint32_t>{15});
}

TEST_F(MainLoopTest, ZeroIntervalStillYieldsBetweenTicks) {
  recordTicks();
  timer.setInterval(0);
  for (int i = 0; i < 5; ++i) loop.runOnce();
  // An interval of 0 would spin, so each of the five calls still waits 1 ms and then ticks.
  EXPECT_EQ(events.waits, std::vector<std::uint32_t>(5, 1));
  EXPECT_EQ(ticks.size(), 5u);
}

TEST_F(MainLoopTest, FixedStepTicksBackToBackWithTheSameElapsedTime) {
  recordTicks();
  timer.setFixedStep(16);
  for (int i = 0; i < 4; ++i) loop.runOnce();
  EXPECT_EQ(ticks, std::vector<std::uint32_t>(4, 16));
  // A fixed step reports 16 ms every time without waiting for the clock.
  EXPECT_TRUE(events.waits.empty());
}

TEST_F(MainLoopTest, ATickNeverRunsInsideATick) {
  int depth = 0;
  int deepest = 0;
  int ticksRun = 0;
  std::vector<Uint32> seenInside;
  loop.setEventHandler([&](const SDL_Event& event) {
    if (loop.insideTick()) seenInside.push_back(event.type);
  });
  loop.setTickHandler([&](std::uint32_t) {
    deepest = std::max(deepest, ++depth);
    ++ticksRun;
    events.push(SDL_KEYDOWN);
    clock.advanceMs(100);  // a nested wait, long enough for another tick to be due
    // Re-entering from inside the tick must still pass events on but must not start a second tick,
    // although 100 ms have passed.
    loop.runOnce();
    loop.pumpEvents();
    --depth;
  });
  clock.advanceMs(15);
  loop.runOnce();
  EXPECT_EQ(deepest, 1);
  EXPECT_GE(ticksRun, 1);
  EXPECT_FALSE(seenInside.empty());  // events were still read during the nested wait
  EXPECT_FALSE(loop.insideTick());
}

TEST_F(MainLoopTest, GuardIsReleasedWhenATickThrows) {
  loop.setTickHandler([](std::uint32_t) { throw std::runtime_error("step failed"); });
  clock.advanceMs(15);
  // The exception leaves the loop, yet the inside-tick flag is cleared, so later ticks can run.
  EXPECT_THROW(loop.runOnce(), std::runtime_error);
  EXPECT_FALSE(loop.insideTick());
}

TEST_F(MainLoopTest, CloseRequestedInsideATickHappensAfterIt) {
  std::vector<std::string> order;
  loop.setTickHandler([&](std::uint32_t) {
    // The close waits until the tick returns; the queued work still runs after it, and run returns
    // only then.
    loop.requestClose();
    order.push_back("tick continues");
    EXPECT_FALSE(loop.closed());
  });
  queue.post([&] { order.push_back("queued work"); });
  clock.advanceMs(15);
  loop.run();  // returns once the close is carried out
  EXPECT_TRUE(loop.closed());
  EXPECT_EQ(order, (std::vector<std::string>{"tick continues", "queued work"}));
  EXPECT_FALSE(loop.runOnce());
}

TEST_F(MainLoopTest, QuitEventClosesWhenNoHandlerDecides) {
  events.push(SDL_QUIT);
  // With no event handler, SDL_QUIT closes the loop in the same call, which returns false.
  EXPECT_FALSE(loop.runOnce());
  EXPECT_TRUE(loop.closed());
}

TEST(MainThreadQueueTest, WorkerResultsRunOnTheDrainingThreadInOrder) {
  MainThreadQueue queue;
  std::vector<int> results;
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> allOnMain = true;
  {
    WorkerPool pool(1);
    for (int i = 0; i < 50; ++i) {
      // One worker runs the jobs in post order and each posts its result back; only this thread
      // drains, so results arrive in order here, and the inner block ends the pool before they are
      // checked.
      pool.post([&queue, &results, &allOnMain, mainThread, i](std::stop_token) {
        queue.post([&results, &allOnMain, mainThread, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          results.push_back(i);
        });
      });
    }
    while (results.size() < 50) queue.drain();
  }
  EXPECT_TRUE(allOnMain);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(results[i], i);
}

TEST(MainThreadQueueTest, WorkPostedDuringADrainWaitsForTheNextOne) {
  MainThreadQueue queue;
  int runs = 0;
  queue.post([&] {
    ++runs;
    queue.post([&] { ++runs; });
  });
  // drain returns how many tasks it ran; the one posted during it waits for the next call.
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueueTest, AThrowingTaskKeepsTheRestQueued) {
  MainThreadQueue queue;
  bool laterRan = false;
  queue.post([] { throw std::runtime_error("bad reply"); });
  queue.post([&] { laterRan = true; });
  // The exception leaves drain with the second task still queued for the next call.
  EXPECT_THROW(queue.drain(), std::runtime_error);
  EXPECT_FALSE(laterRan);
  queue.drain();
  EXPECT_TRUE(laterRan);
}

TEST(WorkerPoolTest, StopAbortsRunningWorkAndDropsQueuedWork) {
  std::atomic<bool> started = false;
  std::atomic<bool> sawStop = false;
  std::atomic<bool> queuedRan = false;
  WorkerPool pool(1);
  pool.post([&](std::stop_token stop) {
    started = true;
    while (!stop.stop_requested()) std::this_thread::yield();
    sawStop = true;
  });
  pool.post([&](std::stop_token) { queuedRan = true; });
  while (!started) std::this_thread::yield();
  // stop returns only after the running job has seen its stop token, drops the queued job, and
  // post refuses work afterwards.
  pool.stop();
  EXPECT_TRUE(sawStop);
  EXPECT_FALSE(queuedRan);
  EXPECT_FALSE(pool.post([](std::stop_token) {}));
}

TEST(FrameTimerTest, MeasuresFramesPerSecondOverWholeSeconds) {
  ManualClock clock;
  FrameTimer timer(clock, 20);
  for (int i = 0; i < 100; ++i) {
    clock.advanceMs(20);
    // 100 ticks of 20 ms fill two whole seconds of 50 ticks each, so the rate is 50.
    ASSERT_TRUE(timer.takeTick());
    EXPECT_FALSE(timer.takeTick());  // not due again at the same instant
  }
  EXPECT_DOUBLE_EQ(timer.framesPerSecond(), 50.0);
}

}  // namespace
}  // namespace vantrix::platform
