#pragma once
// CBilageViewHelper: the row of command buttons of an appendix window, with the appendix picker among them. The
// row is made once on the window and laid out from the left at every size change; a hidden button takes no room.

#include <memory>
#include <vector>

#include "platform/ui/rect.h"

class CBilageComboDialogData;
class CPButton;
class CPDialogCombo;
class CWnd;

// One button of the row: command, caption (picture names, ":" text, "\n" tool tip), size at 96 dpi and the gap.
struct CBilageButtonDef {
  int command;
  const char* caption;
  int width;
  int height;
  int gap;
};
inline constexpr int kBilagePickerCommand = 8031;
inline constexpr int kBilageHiddenCommand = 33124;
inline constexpr int kBilageRowStart = 22;

class CBilageViewHelper {
 public:
  CBilageViewHelper();
  ~CBilageViewHelper();
  CBilageViewHelper(const CBilageViewHelper&) = delete;
  CBilageViewHelper& operator=(const CBilageViewHelper&) = delete;

  // Builds the row on the owner; the picker gets its data object when the owner is an appendix window.
  void Create(CWnd* owner, bool ownerIsAppendixWindow);
  void Layout(const RECT& client, CWnd* owner);

  CWnd* GetControl(int command) const;
  // The right edge, in the owner's coordinates, of the last shown control of the row before the command's; the
  // row's start when none shows before it.
  int RightOfControlsBefore(int command) const;
  CPDialogCombo* GetPicker() const { return picker_.get(); }
  CBilageComboDialogData* GetPickerData() const { return pickerData_.get(); }
  static const CBilageButtonDef* GetButtonTable();

 private:
  std::vector<std::unique_ptr<CPButton>> buttons_;  // null at the picker's place
  std::vector<int> tops_;
  std::unique_ptr<CPDialogCombo> picker_;
  std::unique_ptr<CBilageComboDialogData> pickerData_;
};
