#include "framework/controls/pradio.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/pbuttoncaption.h"
#include "platform/ui/input.h"

IMPLEMENT_DYNAMIC(CPRadio, CButton)

BEGIN_MESSAGE_MAP(CPRadio, CButton)
  ON_MESSAGE(PWM_CTRL_COMMAND, OnCtrlCommand)
  ON_MESSAGE(PWM_VALIDATE, OnValidate)
  ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
  ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMessage)
  ON_MESSAGE(WM_NCDESTROY, OnNcDestroyMessage)
  ON_MESSAGE(WM_PAINT, OnPaintMessage)
END_MESSAGE_MAP()

namespace {


bool IsArrowKeyDown() {
  for (int key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT})
    if (GetKeyState(key) & 0x8000) return true;
  return false;
}

}  // namespace

CPRadio::~CPRadio() {
  // A leader that goes before its window leaves no member pointing back at it.
  if (isLeader_) DissolveGroup();
}

BOOL CPRadio::AttachGroup(CWnd* dialog, int id1, int id2, int id3, int id4, int id5) {
  const int all[] = {id1, id2, id3, id4, id5};
  size_t count = 0;
  while (count < std::size(all) && all[count] != -1) ++count;
  return AttachGroupValues(dialog, std::span<const int>(all, count), nullptr);
}

BOOL CPRadio::AttachGroupPairs(CWnd* dialog, const int (*pairs)[2]) {
  std::vector<int> ids, values;
  for (int i = 0; pairs && pairs[i][0] != -1 && pairs[i][1] != -1; ++i) {
    if (i == kMaxPairs) return FALSE;
    ids.push_back(pairs[i][0]);
    values.push_back(pairs[i][1]);
  }
  return AttachGroupValues(dialog, ids, values.data());
}

BOOL CPRadio::AttachGroupValues(CWnd* dialog, std::span<const int> ids, const int* values) {
  isLeader_ = true;
  notifyDialog_ = dialog;
  leader_ = this;
  CPRadio* previous = nullptr;
  for (size_t i = 0; i < ids.size(); ++i) {
    const int* value = values ? &values[i] : nullptr;
    if (i == 0) {
      AttachMember(*this, dialog, ids[i], value);
      previous = this;
      continue;
    }
    std::unique_ptr<CPRadio> member = CreateButton();
    member->autoDelete_ = true;
    member->Register(dialog, ids[i]);
    CPRadio* linked = member.get();
    // A member with a window belongs to its window (it deletes itself when the window goes); one without stays
    // with the leader.
    if (AttachMember(*member, dialog, ids[i], value)) member.release();
    else windowless_.push_back(std::move(member));
    previous->next_ = linked;
    previous = linked;
  }
  if (IsFrameworkDialogClass(dialog) && !ids.empty()) Register(dialog, ids[0]);
  if (values && !ids.empty()) groupValue_ = IdOfValue(buttonValue_);
  if (groupValue_ != -1) {
    CPRadio* selected = FindButton(groupValue_);
    if (selected && selected->m_hWnd) selected->SetCheck(BST_CHECKED);
    else if (!selected) groupValue_ = -1;
  }
  return TRUE;
}

bool CPRadio::AttachMember(CPRadio& member, CWnd* dialog, int buttonId, const int* value) {
  member.notifyDialog_ = dialog;
  member.buttonId_ = buttonId;
  if (value) member.buttonValue_ = *value;
  member.leader_ = this;
  if (!member.m_hWnd && !member.SubclassDlgItem(UINT(buttonId), dialog)) return false;
  if ((member.GetButtonStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
    member.SetButtonStyle((member.GetButtonStyle() & ~BS_TYPEMASK) | BS_RADIOBUTTON, FALSE);
  return true;
}

std::unique_ptr<CPRadio> CPRadio::CreateButton() { return std::make_unique<CPRadio>(); }

void CPRadio::GetValueText(CString& text) const { text.Format("%d", GetSelectedValue()); }

BOOL CPRadio::SelectValue(int buttonId) {
  CPRadio* group = Group();
  if (buttonId == group->groupValue_) return FALSE;
  if (CPRadio* previous = FindButton(group->groupValue_); previous && previous->m_hWnd)
    previous->SetCheck(BST_UNCHECKED);
  group->groupValue_ = buttonId;
  group->changeFlags_ &= ~kChangedSinceSet;
  if (CPRadio* selected = FindButton(buttonId); selected && selected->m_hWnd) selected->SetCheck(BST_CHECKED);
  return TRUE;
}

void CPRadio::LoadFromConnector() { SelectValue(IdOfValue(GetConnectorInt(modeWord_))); }

void CPRadio::SaveToConnector() {
  CPRadio* group = Group();
  group->SetConnectorInt(GetSelectedValue());
}

int CPRadio::GetValue() const { return Group()->groupValue_; }

int CPRadio::GetGroupValue() const { return leader_ ? leader_->groupValue_ : -1; }

int CPRadio::GetSelectedValue() const {
  const CPRadio* selected = FindButton(Group()->groupValue_);
  return selected ? selected->buttonValue_ : -1;
}

int CPRadio::IdOfValue(int value) const {
  for (const CPRadio* member = Group(); member; member = member->next_)
    if (member->buttonValue_ == value) return member->buttonId_;
  return -1;
}

CPRadio* CPRadio::FindButton(int buttonId) const {
  if (buttonId == -1) return nullptr;
  for (CPRadio* member = const_cast<CPRadio*>(Group()); member; member = member->next_)
    if (member->buttonId_ == buttonId) return member;
  return nullptr;
}

void CPRadio::ClearSelection() {
  CPRadio* group = Group();
  if (CPRadio* selected = FindButton(group->groupValue_); selected && selected->m_hWnd)
    selected->SetCheck(BST_UNCHECKED);
  group->groupValue_ = -1;
}

void CPRadio::ShowButton(int buttonId, bool show) {
  if (CPRadio* member = FindButton(buttonId)) {
    if (member->m_hWnd) member->ShowWindow(show ? SW_SHOW : SW_HIDE);
    return;
  }
  for (CPRadio* member = Group(); member; member = member->next_)
    if (member->m_hWnd) member->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CPRadio::EnableButton(int buttonId, bool enable) {
  if (CPRadio* member = FindButton(buttonId)) {
    if (member->m_hWnd) member->EnableWindow(enable);
    return;
  }
  for (CPRadio* member = Group(); member; member = member->next_)
    if (member->m_hWnd) member->EnableWindow(enable);
}

int CPRadio::GetIdAt(int index) const {
  int position = 0;
  for (const CPRadio* member = Group(); member; member = member->next_, ++position)
    if (position == index) return member->buttonId_;
  return 0;
}

int CPRadio::GetIndexOf(int buttonId) const {
  int position = 0;
  for (const CPRadio* member = Group(); member; member = member->next_, ++position)
    if (member->buttonId_ == buttonId) return position;
  return 0;
}

bool CPRadio::SetChangedFlag(bool on) { return SetChangedBit(Group()->changeFlags_, on); }

bool CPRadio::TestChangeFlags(DWORD mask) const { return (Group()->changeFlags_ & mask) != 0; }

bool CPRadio::IsMemberWindow(HWND window) const {
  if (!window) return false;
  for (const CPRadio* member = Group(); member; member = member->next_)
    if (member->m_hWnd == window) return true;
  return false;
}

void CPRadio::Notify(UINT message) const {
  if (notifyDialog_ && notifyDialog_->m_hWnd)
    ::SendMessage(notifyDialog_->m_hWnd, message, MakeCtrlWParam(0, buttonId_), LPARAM(reinterpret_cast<intptr_t>(m_hWnd)));
}

LRESULT CPRadio::OnCtrlCommand(WPARAM wParam, LPARAM lParam) {
  if (!IsButtonClick(wParam) || suppressClick_) return 1;
  const HWND dialog = notifyDialog_ ? notifyDialog_->m_hWnd : nullptr;
  if (!dialog) return 1;
  if (!::SendMessage(dialog, PWM_QUERY_CHANGE, wParam, lParam)) {
    Notify(PWM_CHANGE_REFUSED);
    return 1;
  }
  if (!SelectValue(buttonId_)) return 1;
  Group()->changeFlags_ = kUserChange;
  SaveToConnector();
  Notify(PWM_CHANGED);
  Notify(PWM_COMMITTED);
  return 1;
}

LRESULT CPRadio::OnValidate(WPARAM, LPARAM) { return IsRequired() && GetValue() == -1 ? 3 : 2; }

LRESULT CPRadio::OnSetFocusMessage(WPARAM wParam, LPARAM) {
  // Only a move with the arrow keys from inside the group selects the button that gets the focus.
  const HWND previous = reinterpret_cast<HWND>(wParam);
  suppressClick_ = !(IsArrowKeyDown() && IsMemberWindow(previous));
  Default();
  suppressClick_ = false;
  if (m_hWnd) SendToParentCtrl(m_hWnd, PWM_SETFOCUS, kButtonFocusGained);
  return 0;
}

LRESULT CPRadio::OnKillFocusMessage(WPARAM, LPARAM) {
  Default();
  if (m_hWnd) SendToParentCtrl(m_hWnd, PWM_KILLFOCUS, kButtonFocusLost);
  return 0;
}

void CPRadio::DissolveGroup() {
  CPRadio* group = Group();
  for (CPRadio* member = group; member;) {
    CPRadio* following = member->next_;
    if (member != group) member->leader_ = nullptr;
    member->next_ = nullptr;
    member = following;
  }
  group->isLeader_ = false;
}

LRESULT CPRadio::OnNcDestroyMessage(WPARAM, LPARAM) {
  DissolveGroup();
  OnHoverNcDestroy();
  return Default();
}

LRESULT CPRadio::OnPaintMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  RepaintReadableCaption(m_hWnd, buttonId_);
  return result;
}

void CPRadio::PostNcDestroy() {
  if (autoDelete_) delete this;
}
