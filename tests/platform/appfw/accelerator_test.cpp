// Keys of a frame's accelerator table reach the frame's command handlers, also while a child frame of an MDI
// frame has the focus: the child translates them for the MDI frame, whose handlers run.

#include <gtest/gtest.h>

#include "platform/appfw/mdiframe.h"
#include "platform/base/resources.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"

namespace {

constexpr int kAcceleratorFrameId = 29510;
constexpr WORD kAcceleratorCommand = 29511;
constexpr ACCEL kAcceleratorKeys[] = {{FVIRTKEY | FCONTROL, 'Q', kAcceleratorCommand}};

class CCountingMDIFrame : public CMDIFrameWnd {
 public:
  int hits = 0;

 protected:
  void OnHit() { ++hits; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingMDIFrame, CMDIFrameWnd)
  ON_COMMAND(kAcceleratorCommand, OnHit)
END_MESSAGE_MAP()

TEST(Accelerators, AKeyReachesTheMDIFramesHandlerFromTheFrameAndFromAChild) {
  AddAcceleratorTable(GetResourceModule(), kAcceleratorFrameId, kAcceleratorKeys);
  auto* frame = new CCountingMDIFrame;
  ASSERT_TRUE(frame->LoadFrame(kAcceleratorFrameId, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
  frame->ShowWindow(SW_SHOW);
  CUiDriver driver;
  ::SetFocus(frame->m_hWnd);
  driver.PressKeyWith(VK_CONTROL, 'Q');
  PumpWaitingMessages();
  EXPECT_EQ(frame->hits, 1) << "the frame's own key";
  auto* child = new CMDIChildWnd;
  ASSERT_TRUE(child->LoadFrame(kAcceleratorFrameId, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame, nullptr));
  ::SetFocus(child->m_hWnd);
  driver.PressKeyWith(VK_CONTROL, 'Q');
  PumpWaitingMessages();
  EXPECT_EQ(frame->hits, 2) << "the key pressed in the child frame";
  frame->DestroyWindow();
  PumpWaitingMessages();
}

}  // namespace
