#pragma once
// CPRadio: a group of radio buttons of a dialog handled as one value. One object, the leader, is attached to the
// whole group and creates a further CPRadio for each further button; the group's value is the control id of the
// selected button, kept in the leader, and each button may carry a number of its own (its bound value). The
// buttons change their check state themselves, so that every click is first offered to the dialog
// (PWM_QUERY_CHANGE), which may refuse it, and reported afterwards (PWM_CHANGED, PWM_COMMITTED). A click that the
// system reports only because the focus arrived (Tab, a click elsewhere) is ignored; moving with the arrow keys
// inside the group selects each button reached.

#include <memory>
#include <span>
#include <vector>

#include "framework/controls/pctrl.h"
#include "platform/appfw/controls.h"

class CPRadio : public CButton, public CPCtrl {
  DECLARE_DYNAMIC(CPRadio)
 public:
  static constexpr int kMaxPairs = 19;
  static constexpr WORD kModeEditable = 0x400;

  CPRadio() = default;
  ~CPRadio() override;

  // Up to five control ids, the list ending at the first -1.
  BOOL AttachGroup(CWnd* dialog, int id1, int id2 = -1, int id3 = -1, int id4 = -1, int id5 = -1);
  // (control id, value) pairs ending at the first pair whose id or value is -1; more than kMaxPairs pairs
  // answer FALSE and attach nothing.
  BOOL AttachGroupPairs(CWnd* dialog, const int (*pairs)[2]);
  // Attaches the buttons in list order, this object to the first; values, when given, hold one number a button.
  BOOL AttachGroupValues(CWnd* dialog, std::span<const int> ids, const int* values);

  // The decimal text of the selected button's value.
  virtual void GetValueText(CString& text) const;
  // Selects the button with the id (-1 clears the selection); FALSE when it was already selected.
  virtual BOOL SelectValue(int buttonId);
  // A new object for a further member of the group; a subclass may make its own kind.
  virtual std::unique_ptr<CPRadio> CreateButton();
  void LoadFromConnector() override;
  void SaveToConnector() override;

  BOOL SetValue(int buttonId) { return SelectValue(buttonId); }
  // The group's value: the id of the selected button, -1 for none (GetGroupValue: -1 without leader too).
  int GetValue() const;
  int GetGroupValue() const;
  bool IsValue(int buttonId) const { return buttonId == GetGroupValue(); }
  // The bound value of the selected button, -1 for none.
  int GetSelectedValue() const;
  // The id of the first button whose value is value, -1 for none.
  int IdOfValue(int value) const;
  // The member with the id; null for -1 or when none has it.
  CPRadio* FindButton(int buttonId) const;
  void ClearSelection();
  // On the member with the id, or, when none has it, on every member.
  void ShowButton(int buttonId, bool show);
  void EnableButton(int buttonId, bool enable);
  // The id of the member at the position (0 when out of range), the position of a member (0 when none).
  int GetIdAt(int index) const;
  int GetIndexOf(int buttonId) const;

  // Change flags of the group: bit value 2 changed since last set, 4 changed; a user change sets 7.
  bool SetChangedFlag(bool on);
  bool TestChangeFlags(DWORD mask) const;
  void SetRequired(bool required) { Group()->required_ = required; }
  bool IsRequired() const { return Group()->required_; }
  WORD GetModeWord() const { return modeWord_; }
  int GetButtonId() const { return buttonId_; }
  int GetButtonValue() const { return buttonValue_; }
  bool IsLeader() const { return isLeader_; }

 protected:
  LRESULT OnCtrlCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnValidate(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocusMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcDestroyMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;

  DECLARE_MESSAGE_MAP()

 private:
  // The object that holds the group's value: the leader, or this object when it has none.
  CPRadio* Group() { return leader_ ? leader_ : this; }
  const CPRadio* Group() const { return leader_ ? leader_ : this; }
  bool AttachMember(CPRadio& member, CWnd* dialog, int buttonId, const int* value);
  bool IsMemberWindow(HWND window) const;
  void Notify(UINT message) const;
  void DissolveGroup();

  bool required_ = false;
  int groupValue_ = -1;
  bool isLeader_ = false;
  bool autoDelete_ = false;
  WORD modeWord_ = kModeEditable;
  DWORD changeFlags_ = 0;
  int buttonId_ = -1;
  int buttonValue_ = -1;
  CPRadio* next_ = nullptr;    // not owned
  CPRadio* leader_ = this;     // not owned
  CWnd* notifyDialog_ = nullptr;  // the dialog told of changes; not owned
  bool suppressClick_ = false;
  // Members whose dialog has no window for their id: nothing else owns them.
  std::vector<std::unique_ptr<CPRadio>> windowless_;
};
