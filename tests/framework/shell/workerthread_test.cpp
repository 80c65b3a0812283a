// The worker thread: the object outlives its Run until the owner signals the stop, and a thread that cannot be
// made answers false and runs nothing.

#include "framework/shell/workerthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

namespace {

struct Observed {
  std::atomic<bool> ran{false};
  std::atomic<bool> deleted{false};
};

class CCountingThread : public CPThread {
 public:
  explicit CCountingThread(Observed& observed) : observed_(observed) {}
  ~CCountingThread() override { observed_.deleted = true; }
  int result = 0;

 protected:
  void Run() override {
    result = 42;
    observed_.ran = true;
  }

 private:
  Observed& observed_;
};

bool WaitFor(const std::atomic<bool>& flag) {
  for (int i = 0; i < 500 && !flag; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return flag;
}

TEST(WorkerThreadTest, TheObjectOutlivesRunUntilToldToStop) {
  Observed observed;
  auto* thread = new CCountingThread(observed);  // the thread deletes it after the stop
  ASSERT_TRUE(thread->Start(0, 0));
  ASSERT_TRUE(WaitFor(observed.ran));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(observed.deleted) << "the finished thread waits for the stop";
  EXPECT_EQ(thread->result, 42) << "the owner reads what Run left";
  EXPECT_EQ(thread->SignalStop(), 0);
  EXPECT_TRUE(WaitFor(observed.deleted));
}

TEST(WorkerThreadTest, AThreadThatCannotBeMadeAnswersFalseAndRunsNothing) {
  for (size_t stackSize : {size_t(1), size_t(SIZE_MAX / 2)}) {  // below the least stack; more than memory holds
    SCOPED_TRACE(stackSize);
    Observed observed;
    CCountingThread thread(observed);
    EXPECT_FALSE(thread.Start(stackSize, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(observed.ran);
    EXPECT_EQ(thread.SignalStop(), 0) << "nothing to stop";
  }
}

}  // namespace
