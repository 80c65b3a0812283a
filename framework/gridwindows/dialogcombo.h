#pragma once
// CPDialogCombo: the framework's combo whose drop-down is a small modeless dialog instead of a list box. On the
// page it is a one-line edit (CPDialogComboEdit) with a button at its right end; typing filters the drop-down,
// the arrow keys move through it, and a choice writes the row's text into the edit and the row's key into the
// combo. What the drop-down shows is asked, in this order, of a data object attached to the combo
// (CPComboDialogData), of the owner dialog (CPDialog2) or of an owner that implements IDialogComboOwner (the
// page views). A date data object (CPDateControlData) turns the combo into a date field with a calendar.

#include <memory>

#include "framework/controls/pctrl.h"
#include "framework/controls/pedit.h"
#include "framework/values/intvalue.h"
#include "platform/appfw/wnd.h"

class CFont;
class CImageList;
class CPBaseComboDialog;
class CPComboDialogList;
class CPDialogCombo;
struct ColumnDef;

constexpr const char* kDialogComboClass = "QORVI_DIALOGCOMBO";

// An owner of dialog combos that is not a dialog (the page views): the same questions as CPDialog2's.
class IDialogComboOwner {
 public:
  virtual ~IDialogComboOwner() = default;
  virtual int GetComboDisplayColumn(int id) = 0;
  virtual void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) = 0;
  virtual void GetComboDialogHeader(CString& header, int id) = 0;
  virtual const ColumnDef* GetComboDialogColumns(int id) = 0;
  virtual void FormatComboDialogText(CString& text, int id, const char* rowText) = 0;
  virtual void OnComboDialogNew(int id) = 0;
  virtual CImageList* GetComboDialogImageList(int id) = 0;
};

// Registers the window class unless it is registered; false when it cannot be.
bool EnsureDialogComboClass();

// Registers the window class for the life of the object (tests that want it gone afterwards).
class CRegisterDialogCombo {
 public:
  CRegisterDialogCombo();
  ~CRegisterDialogCombo();
  CRegisterDialogCombo(const CRegisterDialogCombo&) = delete;
  CRegisterDialogCombo& operator=(const CRegisterDialogCombo&) = delete;
};

// The edit part: the text, the key of the chosen row and the opening of the drop-down.
class CPDialogComboEdit : public CPEdit {
 public:
  CPDialogComboEdit() = default;
  ~CPDialogComboEdit() override;

  bool WantsEnterKey() const override;
  bool SelectsAllOnFocus() const override;
  virtual bool Create(CPDialogCombo* combo, int editId, const RECT& rect, CObject* data);
  virtual void SetData(CObject* data);
  virtual bool CancelDropDown();
  virtual void ShowDataDate();
  virtual void CommitDate();

  // Opens the drop-down hanging from the anchor (screen; empty: the stored anchor or the combo's rectangle).
  void OpenDropDown(const RECT& anchor);
  // Refills the list (null when the data keeps its own rows) for the text typed now.
  void ApplyTypedText(CPComboDialogList* list);
  // The shown text of a chosen row that the display column -1 asks for.
  void FormatChosenRow(CString& out, const char* rowText);
  // Clears the stored anchor (a drop-down closed).
  void ClearAnchor() { anchor_ = CRect(); }

  CPDialogCombo* GetCombo() const { return combo_; }
  bool IsOpening() const { return opening_; }
  bool IsDateMode() const { return dateMode_; }
  bool IsSettingText() const { return settingText_; }
  bool LastKeyNotTyped() const { return lastKeyNotTyped_; }
  const CString& GetKeyText() const { return keyText_; }
  void SetKeyTextQuietly(const char* text);
  // Writes the window text with the setting flag raised, so that no change processing follows.
  void WriteTextQuietly(const char* text);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool OnKeyDown(UINT key, UINT repeat, UINT flags);
  bool OnSysKeyDown(UINT key);
  bool OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(HWND newWindow);
  bool IsRefused();
  void NotifyRefused();
  void OpenAtCombo();
  bool IsOwnDropDownOpen() const;
  CRect ComboWindowRect() const;

  CPDialogCombo* combo_ = nullptr;
  int editId_ = 0;
  CString keyText_;
  bool settingText_ = false;
  bool opening_ = false;
  bool dateMode_ = false;
  CString textBeforeDropDown_;
  CString keyBeforeDropDown_;
  CObject* data_ = nullptr;
  bool lastKeyNotTyped_ = true;
  CRect anchor_;
  bool focusFromDropDown_ = false;
};

class CPDialogCombo : public CWnd, public CPCtrl {
  DECLARE_DYNAMIC(CPDialogCombo)
 public:
  CPDialogCombo();
  ~CPDialogCombo() override;

  // Turns the owner's placeholder control of that id into the combo and creates the edit; nothing without
  // owner, without placeholder or a second time.
  virtual void Create(CWnd* owner, int id, CObject* data);
  virtual int GetDisplayColumn(int id);
  virtual void FormatText(CString& out, int id, const char* rowText);
  virtual void FillList(int id, CPComboDialogList* list, const char* typedText, bool notTyped);
  virtual void GetHeaderText(CString& out);
  virtual const ColumnDef* GetColumnTable();
  virtual bool IsMultiLine() { return false; }
  virtual void CloseDropDown();
  virtual bool CancelDropDown();
  virtual void GetText(CString& out);
  virtual void GetKeyText(CString& out);
  virtual void SetText(const char* text);
  virtual void SetKeyValue(int number);
  virtual void SetKeyText(const char* text);
  virtual void SetChangedFlag(bool) {}
  virtual int GetChangedFlag() { return 1; }
  virtual void RefreshDate();
  virtual bool IsGridCell() { return false; }
  virtual void OnDropDownClosed(bool) {}
  virtual CFont* GetOwnerFont();
  // Tab and Enter move to the next control, Escape cancels the dialog; false: the edit does not process the key.
  virtual bool HandleKey(UINT key, UINT repeat, UINT flags);
  virtual void OnNewButton();
  virtual bool HasNewButton() { return showNewButton; }
  virtual void GetNewButtonText(CString& out) { out = newButtonText; }
  virtual bool HasAutoDropDownOption() { return autoDropDownFlag_ != nullptr; }
  virtual bool HasInfoText() { return hasInfoText; }
  virtual void GetInfoText(CString& out) { out = infoText; }
  virtual CImageList* GetImageList(int id);
  // The window the owner questions go to: the owner itself (a grid cell asks the grid's dialog).
  virtual CWnd* ProtocolOwner() { return owner_; }

  void LoadFromConnector() override;
  void SaveToConnector() override {}

  bool IsAutoDropDown() const { return !autoDropDownFlag_ || *autoDropDownFlag_; }
  void SetAutoDropDown(bool on) {
    if (autoDropDownFlag_) *autoDropDownFlag_ = on;
  }
  // Attaches the flag, unless the user setting "ForceAutoDropDownSetting" forces the value.
  void AttachAutoDropDownFlag(bool* flag);
  bool IsCreated() const { return edit_ != nullptr; }

  CWnd* GetOwnerWindow() const { return owner_; }
  int GetId() const { return id_; }
  CObject* GetData() const { return data_; }
  CPDialogComboEdit* GetEdit() const { return edit_.get(); }
  bool IsTyping() const { return typing_; }
  void SetTyping(bool typing) { typing_ = typing; }
  int GetButtonWidth() const { return buttonWidth_; }

  // Written by the code that prepares a combo, before the drop-down opens.
  bool autoDelete = false;
  bool ownsData = false;
  bool wrapToLast = false;
  bool keepCommitOnCancelWhileTyping = false;
  bool showNewButton = false;
  bool openOnClick = false;
  CString newButtonText;
  CInt newButtonWidth;
  bool hasInfoText = false;
  CString infoText;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  // Creates the combo window itself (the grid cell makes a hidden one).
  bool CreateEditPart(const RECT& rect);
  void SetButtonWidth(int width) { buttonWidth_ = width; }
  void SetOwnerAndData(CWnd* owner, int id, CObject* data) {
    owner_ = owner;
    id_ = id;
    data_ = data;
  }

 private:
  void OnClick(UINT flags, int x, int y);
  void Paint();
  void OnEditChange();
  LRESULT NotifyOwner(UINT message);
  LRESULT OnWindowCommand(WPARAM wParam, LPARAM lParam);
  bool IsButtonPoint(int x) const;

  bool forcedAutoDropDown_ = false;
  CWnd* owner_ = nullptr;
  int editId_ = 0;
  int id_ = 0;
  std::unique_ptr<CPDialogComboEdit> edit_;
  bool typing_ = false;
  int buttonWidth_ = 18;
  bool* autoDropDownFlag_ = nullptr;
  CObject* data_ = nullptr;
};

// Keeps a row for a typed text: true when the text is empty or one of the row's tab-separated fields begins with
// it ('*' any run of characters, '?' one character, letters without regard to case).
bool MatchesTabField(const char* rowText, const char* typedText);
// The open drop-down, when one is open.
CPBaseComboDialog* GetOpenComboDialog();
