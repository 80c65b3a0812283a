#pragma once
// CPGridCombo: the combo of the program's grids (609 with an edit field, its list refilled from the cell's
// choice list; 610 a drop-down list). Items may carry a data text; the combo asks the dialog before every change
// it does not let pass freely, and tells the dialog of selections.

#include <memory>
#include <vector>

#include "platform/grid/combocell.h"

class CPGridBase;

class CPGridCombo : public CGridComboCell {
 public:
  explicit CPGridCombo(CPGridBase* grid);
  ~CPGridCombo() override;

  // Creates the combo window of the id in the grid and registers it; answers the registered combo.
  static CPGridCombo* CreateCombo(CPGridBase* grid, int id, bool dropDownList, bool fillFromChoices);

  int heightScale = 100;
  int controlId = -1;
  int maxVisibleItems = 8;

  virtual int InsertItemInt(int index, const char* text, int number);
  virtual int InsertItem(int index, const char* text, const char* dataText);
  virtual int AddItemInt(const char* text, int number);
  virtual int AddItem(const char* text, const char* dataText);
  virtual void FreeItemData(int index);
  virtual void GetItemData(CString& text, int index) const;
  virtual int GetSelectedDataInt(int& number) const;
  virtual int GetSelectedData(CString& text) const;
  virtual int SelectByDataInt(int number);
  virtual int SelectByData(const char* dataText);

  // Puts the text into the combo and selects the item with exactly that text.
  void SetText(const char* text);
  // Appends each non-empty tab-separated piece; AddItems splits each piece at '|' into text and data text.
  void AddStrings(const char* text);
  void AddItems(const char* text);
  void ResetContent();
  void SetMaxVisibleItems(int count);

  void Init(int row, int col, bool byProgram) override;
  void OnWindowNotify(WORD code) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool MayChange();
  bool KeyNeedsPermission(UINT key) const;
  void ApplyDropDownWidth();

  CPGridBase* pgrid_;
  std::vector<std::unique_ptr<CString>> itemData_;  // owned data texts; item data points at them
};
