#pragma once
// CPCombo: the framework's combo box. It subclasses a combo box of a dialog, gives its edit part (when it has one)
// the behaviour of a framework edit, keeps its current text while the window does not exist, reports changes to
// the dialog through the private control messages and binds its text to a value through the connector. Items may
// carry a data text (typically a code number); a combo whose items carry data binds the selected item's data text
// instead of the text shown. Optional typing completion fills in the rest of the first item that begins with the
// typed text and selects the filled-in tail, so that the next key replaces it.

#include <memory>
#include <vector>

#include "framework/controls/pctrl.h"
#include "framework/controls/pedit.h"
#include "platform/appfw/controls.h"
#include "platform/base/cstring.h"

// One entry of a table of codes and their texts; a table ends at code -1 (or a null text).
struct CodeText {
  int code;
  const char* text;
};

// A table of codes and texts, for lists of choices that are stored as codes.
struct CodeTextTable {
  const CodeText* pairs = nullptr;

  // The text of a code; "?" when the code is not in the table.
  CString GetName(int code) const;
  // The code of a text (without regard to case); -1 when none.
  int GetCode(const char* text) const;
  // Every code in decimal, joined by Tab characters.
  CString GetCodeList() const;
  // One entry per pair, "code|text" ("code|-" for an empty text), joined by Tab characters.
  CString GetItemList() const;
};

class CPCombo : public CComboBox, public CPCtrl {
  DECLARE_DYNAMIC(CPCombo)
 public:
  static constexpr int kDefaultFlags = 0x401;  // an editable text field

  CPCombo();
  // Takes over an existing combo window in its parent under its own control id. The object deletes itself when
  // the window is destroyed, so it must be made with new and given up by its maker.
  explicit CPCombo(HWND combo);
  ~CPCombo() override;

  // Subclasses the dialog's combo box (when not yet done), registers with a framework dialog, subclasses the edit
  // part and shows the stored text. Answers TRUE.
  BOOL Attach(CWnd* dialog, int controlId, int flags = kDefaultFlags);
  // Attach with typing completion.
  BOOL AttachAutoComplete(CWnd* dialog, int controlId);

  // The current text: the edit part's text, or the selected item's text (empty without selection).
  CString GetText();
  void UpdateFromWindow();
  // Selects the item with exactly this text; the text is kept (shown in the edit part), except that a combo
  // without edit part that has no such item keeps the empty text.
  void SelectString(const char* text);
  void SelectStringFrom(CPCombo& other);
  // Selects the item with exactly the text (the window text when null) searched after index start; when there is
  // none, a given text is written into the window. Answers the index, -1 when none.
  int SelectExactOrSetText(int start, const char* text);
  // Selects the item with exactly the text; with an edit part and no such item the previous edit text and its
  // selection are put back. Answers the index.
  int SelectStringKeepEdit(int start, const char* text);
  // With an edit part: stores its text and selects the item with exactly that text. Answers the selection.
  int SyncSelectionFromEdit();

  // Items. An item whose text equals the stored text (without regard to case) is inserted in the stored spelling
  // and selected at once. Answers the index or the combo box's error value.
  int InsertString(int index, const char* text);
  int AddString(const char* text);
  int DeleteString(int index);  // -1 when past the end
  // Empties the list (freeing the data texts); with reselect the stored text is selected again.
  void ResetContent(bool reselect = true);
  // Appends one item per (code, text) pair of a table that ends at code -1 or a null text.
  void AddItems(const CodeText* table);
  // Appends one item per non-empty Tab-separated part.
  void AddItemsFromText(const char* text);
  void AddItemsFromString(UINT stringId);
  // Appends one item per non-empty Tab-separated part of the form "text|data".
  void AddCodedItems(const char* text);
  void AddCodedItemsFromString(UINT stringId);
  // The drop-down becomes wide enough for the widest item text.
  void AdjustDroppedWidth();

  // Items with data texts.
  int FindItemByData(const char* dataText);  // without regard to case; -1 when none
  int InsertItemWithCode(int index, const char* text, int code);
  int InsertItemWithData(int index, const char* text, const char* dataText);
  int AddItemWithCode(const char* text, int code);
  int AddItemWithData(const char* text, const char* dataText);
  int FreeItemData(int index);  // the count when index is past the end
  void GetItemDataText(CString& out, int index);
  int GetSelectedCode(int& code);  // answers the selection; code 0 when none
  int GetSelectedDataText(CString& out);  // answers the selection
  void SelectByCode(int code);
  void SelectByData(const char* dataText);

  // Typing completion: completes the window text from the first item that begins with it, unless its length is
  // lastLength (the length at the last check) or an item equals it. lastLength becomes the typed length.
  void AutoComplete(int& lastLength);

  void ShowContextMenu(UINT message, int x, int y);

  void LoadFromConnector() override;
  void SaveToConnector() override;

  void SetAutoComplete(bool on) { autoComplete_ = on; }
  void SetCommitOnKillFocus(bool on) { commitOnKillFocus_ = on; }
  void SetColourClass(int colourClass) { colourClass_ = colourClass; }
  int GetColourClass() const { return colourClass_; }
  int GetAttachFlags() const { return attachFlags_; }
  bool HasEdit() const { return hasEdit_; }
  bool HasItemData() const { return hasItemData_; }
  // The selection when the window was destroyed; -1 with an edit part or without selection.
  int GetSavedSelection() const { return savedSelection_; }
  CPEdit& GetEdit() { return edit_; }
  const CPEdit& GetEdit() const { return edit_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  LRESULT OnReflectedCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnValidate(WPARAM wParam, LPARAM lParam);
  bool GuardedInput(UINT message, WPARAM wParam, LRESULT& result);
  bool QueryMayChange();
  void SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  void FreeAllItemData();
  // The item's data text when it is one of this combo's; null otherwise.
  CString* OwnedDataText(int index) const;
  void AttachEditPart(int flags);
  CString ItemText(int index) const;
  int PutString(int index, const char* text, bool add);
  // Gives the item at index (unless it is an error value) a copy of dataText as its data; answers index.
  int AttachDataText(int index, const char* dataText);

  bool hasEdit_ = false;
  CString text_;
  bool autoDelete_ = false;
  CPEdit edit_;
  bool autoComplete_ = false;
  bool commitOnKillFocus_ = true;
  int attachFlags_ = kDefaultFlags;
  int savedSelection_ = -1;
  int colourClass_ = 0;
  int lastTypedLength_ = 0;
  bool hasItemData_ = false;
  bool writingText_ = false;  // the combo writes its own text: the edit part's change is no user's change
  std::vector<std::unique_ptr<CString>> dataTexts_;  // the items' data texts, owned here
};

// A combo box of selection lists; the same as CPCombo under a class of its own.
class CPUrvalCombo : public CPCombo {
  DECLARE_DYNAMIC(CPUrvalCombo)
 public:
  CPUrvalCombo() = default;
  explicit CPUrvalCombo(HWND combo) : CPCombo(combo) {}
};
