#pragma once
// CPGridCombo2: the combo cell of the second grid family, also built directly on any kit grid (the report editor's
// table-definition grid makes three). It asks the dialog before every key that would change its text, hands Enter
// to the grid (which stores the cell) after scrolling its cell into view, and tells the dialog of selections and
// edits with the framework's private messages.

#include <memory>

#include "platform/grid/combocell.h"

class CBaseGrid2;
class CComboEditKeys;

class CPGridCombo2 : public CGridComboCell {
 public:
  // core: the kit grid the combo belongs to; owner: the second-family grid, or null on a plain kit grid.
  CPGridCombo2(CGridWnd* core, CBaseGrid2* owner);
  ~CPGridCombo2() override;

  // Makes the combo, creates its window (a drop-down list or a drop-down with an edit field, refilled from the
  // cell's choice list or not) and registers it with the core under the id, also when the window failed.
  static CPGridCombo2* MakeOn(CGridWnd* core, CBaseGrid2* owner, int controlId, bool dropDownList, bool fillFromChoices);
  bool CreateComboCell(int controlId, bool dropDownList, bool fillFromChoices);

  // Shows the text and selects the item that equals it exactly.
  void SelectByText(const char* text);
  // Appends every non-empty tab-separated item; the second form loads the items from the string table.
  void SetChoices(const char* text);
  void SetChoices(UINT stringId);

  int GetControlId() const { return controlId_; }
  CBaseGrid2* GetOwnerGrid() const { return owner_; }

  void OnWindowNotify(WORD code) override;
  // The per-key hook, for keys of the combo and of its edit field; true when the key was taken.
  bool OnKey(UINT message, UINT key, LPARAM lParam);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Asks the parent whether the text may change; a refusal is reported (the dialog beeps).
  bool MayChange();
  LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  // Completes the typed text from the first item that starts with it, the tail selected.
  void CompleteTypedText();

  CBaseGrid2* owner_ = nullptr;
  std::unique_ptr<CComboEditKeys> editKeys_;  // sits on the edit field while the window exists
  int32_t lastTypedLength_ = 0;
  int32_t controlId_ = -1;
};
