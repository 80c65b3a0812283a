#pragma once
// Shared by the tree tests: a framework dialog with a tree list under two column captions and an owner-drawn tree
// window, which records the tree's notifications in order and answers the expansion questions as told.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/dialogs/pdialog.h"
#include "framework/trees/ptreelist.h"
#include "framework/trees/ptreerepr.h"
#include "framework/values/tokens.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"

namespace treetest {

constexpr int kTreeDialogId = 7320;
constexpr int kTreeListId = 1301;
constexpr int kNameColumnId = 1302;
constexpr int kAmountColumnId = 1303;
constexpr int kTreeWndId = 1304;

inline const DialogItemTemplate kItems[] = {
    {WC_STATIC, "Bilaga", kNameColumnId, 7, 4, 90, 9, WS_VISIBLE},
    {WC_STATIC, "Belopp", kAmountColumnId, 95, 4, 45, 9, WS_VISIBLE},
    {WC_LISTBOX, "", kTreeListId, 7, 14, 150, 70,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY},
    {CPTreeWnd::kWindowClass, "", kTreeWndId, 165, 14, 110, 70, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
};
inline const DialogTemplate kTemplate{kTreeDialogId, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 285, 92, "Träd",
                                      "MS Sans Serif", 8, kItems};
inline const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

// The first column, then the amount right-aligned under its caption.
inline const int kColumnIds[] = {kNameColumnId, -kAmountColumnId, -1};

class CTestTreeList : public CPTreeList {
 public:
  bool UsesSmallIcons() const override { return true; }
};

struct Note {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class CTreeDialog : public CPDialog {
 public:
  CTreeDialog() : CPDialog(kTreeDialogId) {}
  std::vector<Note> notes;
  LRESULT allowExpand = 1;
  LRESULT afterExpand = 1;
  // Runs as the tree tells of a selection made (an owner that puts the selection back, as the navigator does).
  std::function<void()> onSelected;

  std::vector<UINT> Messages() const {
    std::vector<UINT> out;
    for (const Note& note : notes) out.push_back(note.message == WM_COMMAND ? 0x10000u | HIWORD(note.wParam) : note.message);
    return out;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case PWM_TREE_SELECTED:
        notes.push_back({message, wParam, lParam});
        if (onSelected) onSelected();
        return 0;
      case PWM_TREE_SELECTING:
      case PWM_TREE_CHECK_TOGGLED:
        notes.push_back({message, wParam, lParam});
        return 0;
      case PWM_TREE_QUERY_EXPAND:
        notes.push_back({message, wParam, lParam});
        return allowExpand;
      case PWM_TREE_EXPANDED:
        notes.push_back({message, wParam, lParam});
        return afterExpand;
      case WM_COMMAND:
        if (LOWORD(wParam) == kTreeWndId) notes.push_back({message, wParam, lParam});
        break;
      default:
        break;
    }
    return CPDialog::WindowProc(message, wParam, lParam);
  }
};

class TreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    CPTreeWnd::RegisterWindowClass();
    tree = std::make_unique<CPTreeRepr>();
    list = std::make_unique<CTestTreeList>();
    ASSERT_TRUE(dialog.Create(kTreeDialogId));
    ASSERT_TRUE(list->Attach(&dialog, kTreeListId));
    ASSERT_TRUE(tree->Attach(&dialog, kTreeWndId));
  }
  void TearDown() override {
    Reset();
    list.reset();
    tree.reset();
  }
  static void Reset() {
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
  }

  CTreeDialog dialog;
  std::unique_ptr<CPTreeRepr> tree;
  std::unique_ptr<CTestTreeList> list;
  CUiDriver driver;
};

}  // namespace treetest
