/*
 * Checks small helpers for windows, texts, pictures and global memory by their answers and, where
 * they change something, by the state they leave behind. The window tests share a fixture that
 * builds a new frame with two filled lists for each test; they call a helper and then ask the
 * window itself for its selection or scroll position. Scrolling and cell controls are run through
 * tables of cases. The memory test follows one block from allocation through growth and refused
 * requests to its release, so its steps depend on their order, and a scripted message box collects
 * the warnings for counting.
 */
#include "framework/services/apputil.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/messages/messageboxservice.h"
#include "framework/values/valuetype.h"
#include "platform/base/resources.h"
#include "platform/base/errors.h"
#include "platform/base/locale.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/pictures.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// A top-level window with a combo box (id 10) and a list box (id 11), each holding B, a, A, c.
class AppUtilTest : public ::testing::Test {
 protected:
  AppUtilTest() {
    WNDCLASS wc;
    // The class name has 33 characters on purpose: the test of window classes needs one past the
    // length that can match.
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "AppUtilTestFrameWithAVeryLongName";
    RegisterClass(&wc);
    frame_ = CreateWindow(wc.lpszClassName, "f", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                          nullptr);
    combo_ = CreateWindow(WC_COMBOBOX, "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, frame_,
                          reinterpret_cast<HMENU>(uintptr_t(10)), nullptr, nullptr);
    list_ = CreateWindow(WC_LISTBOX, "", WS_CHILD, 0, 0, 100, 100, frame_, reinterpret_cast<HMENU>(uintptr_t(11)),
                         nullptr, nullptr);
    // Neither control has a sorting style, so the items keep this order and B, a, A, c have the
    // positions 0 to 3. The pair a and A shows which of two equal items a search picks.
    for (const char* item : {"B", "a", "A", "c"}) {
      SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // Starts the combo box on c, so that a failed search can be seen to leave the selection alone
    // and a successful one to move it.
    SendMessage(combo_, CB_SETCURSEL, 3, 0);
  }
  // Destroying the frame takes its child windows along, so the two controls need no call of their
  // own.
  ~AppUtilTest() override { DestroyWindow(frame_); }

  HWND frame_ = nullptr;
  HWND combo_ = nullptr;
  HWND list_ = nullptr;
};

}  // namespace

TEST_F(AppUtilTest, SelectsTheFirstEqualItem) {
  EXPECT_EQ(SelectComboString(frame_, 10, "nothing"), -1);
  EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 3);  // unchanged
  EXPECT_EQ(SelectComboString(frame_, 10, "A"), 1);        // a and A are equal: the first
  EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SelectListString(frame_, 11, "C"), 3);
  EXPECT_EQ(SendMessage(list_, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SelectListString(frame_, 99, "C"), -1);
}

TEST_F(AppUtilTest, WindowClassesAndAncestors) {
  // The class is registered as ComboBox, so this match also shows that case is ignored.
  EXPECT_TRUE(IsWindowClass(combo_, "COMBOBOX"));
  EXPECT_FALSE(IsWindowClass(frame_, "AppUtilTestFrameWithAVeryLongName"));  // 32 characters or more never match
  EXPECT_FALSE(IsWindowClass(nullptr, "ComboBox"));
  EXPECT_TRUE(IsAncestorWindow(frame_, combo_));
  // A window doesn't count as its own ancestor.
  EXPECT_FALSE(IsAncestorWindow(combo_, combo_));
  EXPECT_FALSE(IsAncestorWindow(frame_, nullptr));
}

// The wheel scrolls the page by lines of the given height, three a notch, at most a page, never before the start or
// past the bar's maximum; a notch towards the user scrolls down.
TEST_F(AppUtilTest, TheWheelScrollsByLinesWithinThePageAndTheRange) {
  SetWindowLong(frame_, GWL_STYLE, GetWindowLong(frame_, GWL_STYLE) | WS_VSCROLL);
  SetScrollRange(frame_, SB_VERT, 0, 500, FALSE);
  RECT client{};
  GetClientRect(frame_, &client);
  // The largest step is the client height less the two margins of 5 that are passed to the scroll
  // call below.
  const int page = client.bottom - 2 * 5;
  struct Case {
    const char* what;
    int from;
    short delta;
    int lineHeight;
    // Signed, in the bar's units: positive is down. One notch is a delta of 120 and moves three
    // lines, so -120 with a line height of 10 gives 30. Ten notches would give 300 and are cut to
    // a page, which a frame 200 high keeps below that. From 490 the same 30 would reach 520, so
    // only the 10 left to the maximum of 500 are scrolled.
    int scrolled;
  } const kCases[] = {
      {"no line height", 0, -120, 0, 0},
      {"away from the user at the start", 0, 120, 10, 0},
      {"a notch towards the user", 0, -120, 10, 30},
      {"a notch away", 30, 120, 10, -30},
      {"ten notches: a page", 0, -1200, 10, page},
      {"near the end", 490, -120, 10, 10},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetScrollPos(frame_, SB_VERT, c.from, FALSE);
    EXPECT_EQ(ScrollWindowByWheel(frame_, c.delta, c.lineHeight, 5, 5), c.scrolled);
    // The answer and the bar must agree: the helper moves the scroll position itself and returns
    // the distance it really moved.
    EXPECT_EQ(GetScrollPos(frame_, SB_VERT), c.from + c.scrolled);
  }
}

// The last error's text follows two line breaks; a code without a text of its own is named by its number.
TEST(AppUtil, TheLastErrorsTextEndsAMessage) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetLastErrorText(), CString("\r\n\r\nDet går inte att hitta filen."));
  SetLastError(ERROR_DISK_FULL);
  EXPECT_EQ(GetLastErrorText(), CString("\r\n\r\nDet finns inte tillräckligt med utrymme på disken."));
  SetLastError(4711);
  EXPECT_NE(GetLastErrorText().Find("4711"), -1) << GetLastErrorText().c_str();
}

TEST(AppUtil, SmallTexts) {
  EXPECT_FALSE(GetLoginUserName().IsEmpty());
  EXPECT_EQ(GetLocaleString(LOCALE_SDECIMAL), ",");
  // Å is given as its Windows-1252 byte. The hex escape ends at the n only because n is no hex
  // digit; a letter from a to f there would be read as part of it.
  const CString a = "\xC5ngen";
  const CString b = "zebra";
  EXPECT_GT(CompareTextsNoCase(&a, &b), 0);  // the Swedish letters after Z
  // A missing text compares as equal rather than being read.
  EXPECT_EQ(CompareTextsNoCase(&a, nullptr), 0);
  EXPECT_TRUE(ShowHelpTopic("x.hlp", 0, 0));
}

TEST(AppUtil, CellControlKinds) {
  // Several value kinds share one control: int and long both get 14, and the bare 19 and 17 get
  // the same as the number kinds and kTypeOrgNo. The answer -1 means that the kind has no control
  // of its own.
  const struct {
    int valueKind;
    int controlKind;
  } cases[] = {{kTypeInt, 14}, {kTypeLong, 14}, {kTypeDate, 10}, {kTypeTime, 8}, {kTypeNum0, 23}, {kTypeNum6, 23},
               {19, 23},       {kTypeOrgNo, 13}, {17, 13},        {5, -1},        {15, -1},        {kTypeText, -1}};
  for (const auto& c : cases) EXPECT_EQ(GetCellControlKind(c.valueKind), c.controlKind) << c.valueKind;
}

namespace {

TEST(AppUtilPictures, BitmapWidthByNameAndId) {
  // Both pictures use the same 12 pixels, as 6 by 2 and as 3 by 4, so the width must come from the
  // resource entry and not from the data. The arrays are static so that they outlive the test, as
  // the registered table points into them.
  static const uint32_t pixels[6 * 2] = {};
  static const PictureResource pictures[] = {{PictureKind::Bitmap, 4711, nullptr, 6, 2, pixels},
                                             {PictureKind::Bitmap, 0, "TEST_BREDD", 3, 4, {pixels, 12}}};
  AddPictureResources(GetResourceModule(), pictures);
  EXPECT_EQ(GetBitmapWidth(4711u), 6);
  // Names are found whatever their case; a name or id that isn't registered gives width 0.
  EXPECT_EQ(GetBitmapWidth("test_bredd"), 3);
  EXPECT_EQ(GetBitmapWidth("SAKNAS"), 0);
  EXPECT_EQ(GetBitmapWidth(4712u), 0);
}

TEST(AppUtilGlobalMemory, BlocksGrowKeepTheirBytesAndReportFailures) {
  CScriptedMessageBox box;
  void* pointer = GlobalAllocLock(16, GMEM_ZEROINIT);
  ASSERT_NE(pointer, nullptr);
  auto* bytes = static_cast<unsigned char*>(pointer);
  EXPECT_EQ(bytes[15], 0);
  // Eight bytes are the seven letters and the terminating zero, so the text can be compared as a
  // string after each change of size.
  std::memcpy(bytes, "Fjolmar", 8);
  // Growing may move the block, and the helper updates the pointer passed to it. From here on the
  // bytes are read through that pointer, as the earlier alias may be stale.
  ASSERT_TRUE(GlobalReAllocLock(pointer, 64, 0));
  EXPECT_STREQ(static_cast<const char*>(pointer), "Fjolmar");
  EXPECT_EQ(GlobalSize(GlobalHandle(pointer)), 64u);
  EXPECT_TRUE(GlobalEnsureSize(pointer, 32, 8, 0));
  EXPECT_EQ(GlobalSize(GlobalHandle(pointer)), 64u) << "large enough already";
  // 100 bytes don't fit in 64, so the block grows to the size asked for plus the extra 20, which
  // makes 120. The call before asked for 32 and changed nothing, its extra 8 ignored.
  EXPECT_TRUE(GlobalEnsureSize(pointer, 100, 20, 0));
  EXPECT_EQ(GlobalSize(GlobalHandle(pointer)), 120u);
  EXPECT_STREQ(static_cast<const char*>(pointer), "Fjolmar");
  EXPECT_TRUE(box.Boxes().empty());

  // Sizes a 32-bit process cannot have fail with the warning and leave the block as it was.
  void* before = pointer;
  // Three gigabytes; the cast comes before the shift because 3 << 30 doesn't fit in an int.
  EXPECT_FALSE(GlobalReAllocLock(pointer, SIZE_T(3) << 30, 0));
  EXPECT_EQ(pointer, before);
  EXPECT_STREQ(static_cast<const char*>(pointer), "Fjolmar");
  EXPECT_EQ(GlobalAllocLock(SIZE_T(3) << 30, 0), nullptr);
  char notABlock[4] = {};
  void* stranger = notABlock;
  // Even a single byte is refused here, because the pointer belongs to no global block and so has
  // no size to compare.
  EXPECT_FALSE(GlobalEnsureSize(stranger, 1, 0, 0));
  // One warning for each refused call: the growth, the new block and the pointer that is no block.
  ASSERT_EQ(box.Boxes().size(), 3u);
  for (const auto& shown : box.Boxes()) EXPECT_EQ(shown.text, "Out of memory");

  // Freeing also clears the caller's pointer, so the old address is kept in before to ask about
  // the block afterwards. Freeing the cleared pointer again counts as success.
  EXPECT_TRUE(GlobalUnlockFree(pointer));
  EXPECT_EQ(pointer, nullptr);
  EXPECT_EQ(GlobalHandle(before), nullptr) << "the block is gone";
  EXPECT_TRUE(GlobalUnlockFree(pointer));
}

}  // namespace
