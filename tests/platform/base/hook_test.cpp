// A process-wide hook: empty, or the room's own value, until installed; each install hands back what it replaced so
// that nested installs undo in reverse order, hooks of one type but different tags stay apart, and a value that
// cannot be copied moves in and out whole.

#include "platform/base/hook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct CHookService {
  int id = 0;
};

using FirstServiceHook = CHook<CHookService*, struct FirstServiceHookTag>;
using SecondServiceHook = CHook<CHookService*, struct SecondServiceHookTag>;
using TextSourceHook = CHook<std::function<std::string()>, struct TextSourceHookTag>;
using OwnedServiceHook = CHook<std::unique_ptr<CHookService>, struct OwnedServiceHookTag>;

CHookService builtInService{9};
struct BuiltInServiceHookTag {
  static CHookService* Initial() { return &builtInService; }
};
using BuiltInServiceHook = CHook<CHookService*, BuiltInServiceHookTag>;

}  // namespace

TEST(Hook, NestedInstallsHandBackWhatTheyReplacedAndUndoInReverseOrder) {
  CHookService outer{1}, inner{2};
  EXPECT_EQ(FirstServiceHook::Get(), nullptr) << "nothing installed yet";

  CHookService* beforeOuter = FirstServiceHook::Set(&outer);
  EXPECT_EQ(beforeOuter, nullptr);
  CHookService* beforeInner = FirstServiceHook::Set(&inner);
  EXPECT_EQ(beforeInner, &outer);
  EXPECT_EQ(FirstServiceHook::Get()->id, 2);

  EXPECT_EQ(FirstServiceHook::Set(beforeInner), &inner);
  EXPECT_EQ(FirstServiceHook::Get(), &outer);
  EXPECT_EQ(FirstServiceHook::Set(beforeOuter), &outer);
  EXPECT_EQ(FirstServiceHook::Get(), nullptr);
}

TEST(Hook, HooksOfOneTypeWithDifferentTagsStayApart) {
  CHookService first{1}, second{2};
  FirstServiceHook::Set(&first);
  SecondServiceHook::Set(&second);
  EXPECT_EQ(FirstServiceHook::Get(), &first);
  EXPECT_EQ(SecondServiceHook::Get(), &second);
  FirstServiceHook::Set(nullptr);
  EXPECT_EQ(SecondServiceHook::Get(), &second) << "clearing one hook leaves the other";
  SecondServiceHook::Set(nullptr);
}

TEST(Hook, CallbacksAndOwnedValuesMoveInAndOutWhole) {
  EXPECT_FALSE(TextSourceHook::Get()) << "an empty callback until installed";
  TextSourceHook::Set([] { return std::string("first"); });
  std::function<std::string()> first = TextSourceHook::Set([] { return std::string("second"); });
  ASSERT_TRUE(first);
  EXPECT_EQ(first(), "first");
  EXPECT_EQ(TextSourceHook::Get()(), "second");
  EXPECT_EQ(TextSourceHook::Set(nullptr)(), "second");

  OwnedServiceHook::Set(std::make_unique<CHookService>(CHookService{7}));
  std::unique_ptr<CHookService> owned = OwnedServiceHook::Set(nullptr);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->id, 7);
  EXPECT_EQ(OwnedServiceHook::Get(), nullptr);
}

TEST(Hook, ARoomsOwnValueServesUntilInstalledAndComesBackFromTheInstall) {
  EXPECT_EQ(BuiltInServiceHook::Get(), &builtInService);
  CHookService installed{3};
  CHookService* own = BuiltInServiceHook::Set(&installed);
  EXPECT_EQ(own, &builtInService) << "the own value is handed back to be put back";
  EXPECT_EQ(BuiltInServiceHook::Get()->id, 3);
  BuiltInServiceHook::Set(own);
  EXPECT_EQ(BuiltInServiceHook::Get()->id, 9);
}
