// The connection check on its worker: the answer when it comes in time, and the time-outs on the test clock (a
// first look after 50 ms, then every 200 ms), with a probe that is held until the test lets it go.

#include "framework/shell/checkconnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/base/clock.h"
#include "tests/framework/shell/fakeinet.h"
#include "tests/support/scratchtree.h"

namespace {

bool WaitUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return condition();
}

class CheckConnectionTest : public ::testing::Test {
 protected:
  CScratchTree tree;
  CFakeInet inet{"https://web.test/", tree.Root() + "/web"};
};

TEST_F(CheckConnectionTest, AnAnswerInTimeIsTakenAtTheFirstLook) {
  for (bool answers : {true, false}) {
    SCOPED_TRACE(answers);
    inet.urlAnswers = answers;
    CTickCountOverride clock(5000);
    auto* check = new CCheckConnectionThread;  // its thread deletes it after the stop
    check->SetUrl("https://www.kaxo.example/");
    check->SetStartTick(GetTickCount());
    ASSERT_TRUE(check->Start(0, 0));
    ASSERT_TRUE(WaitUntil([&] { return check->IsDone(); }));
    EXPECT_EQ(check->WaitForResult(3000), answers);
    EXPECT_EQ(GetTickCount(), DWORD(5050)) << "one look after 50 ms";
    EXPECT_FALSE(check->IsTimedOut());
    check->SignalStop();
  }
  EXPECT_EQ(inet.probedUrl, "https://www.kaxo.example/");
}

TEST_F(CheckConnectionTest, NoAnswerWithinTheTimeOutCountsAsNotConnected) {
  const struct {
    DWORD timeoutMs;
    DWORD waitedMs;
  } cases[] = {{3000, 3050}, {200, 250}, {250, 450}, {0, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeoutMs);
    inet.Hold();
    inet.probing = false;
    CTickCountOverride clock(1000);
    auto* check = new CCheckConnectionThread;
    check->SetUrl("https://www.kaxo.example/");
    ASSERT_TRUE(check->Start(0, 0));
    ASSERT_TRUE(WaitUntil([&] { return inet.probing.load(); })) << "the probe runs and has noted its start";
    EXPECT_FALSE(check->WaitForResult(c.timeoutMs));
    EXPECT_EQ(GetTickCount() - 1000, c.waitedMs);
    EXPECT_TRUE(check->IsTimedOut());
    check->SignalStop();  // the worker goes on and deletes itself when the probe returns
    inet.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST_F(CheckConnectionTest, WithoutTheLibraryTheCheckAnswersNotConnected) {
  inet.missing = true;
  auto* check = new CCheckConnectionThread;
  ASSERT_TRUE(check->Start(0, 0));
  ASSERT_TRUE(WaitUntil([&] { return check->IsDone(); }));
  EXPECT_FALSE(check->WaitForResult(3000));
  EXPECT_EQ(inet.probes, 0);
  check->SignalStop();
}

}  // namespace
