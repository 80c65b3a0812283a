#include "windows/forms/appendices/bilageviewhelper.h"

#include "framework/controls/pbutton.h"
#include "framework/gridwindows/dialogcombo.h"
#include "framework/shell/appdrawresources.h"
#include "platform/gdi/units.h"
#include "platform/ui/window.h"
#include "windows/dialogs/buttonpictures.h"
#include "windows/forms/appendices/bilagepicker.h"

namespace {

constexpr int kLeft = 2, kTop = 5, kExtraHeight = 3, kPickerDrop = 2;

const CBilageButtonDef kButtons[] = {
    {40800, "b_lC_BTNNEWFJOLMAR:&Ny\nNy bilaga", 40, 24, 10},
    {40801, "b_lC_BTNCHANGE:&Ändra\nÄndra bilaga", 65, 24, 10},
    {40827, "b_LC_BTNLIST|BTNLISTDISABLED:Visa lista\nVisa lista (Ctrl+L)", 90, 24, 40},
    {kBilageHiddenCommand, "", 0, 0, 40},
    {kBilagePickerCommand, "#", 100, 20, 10},
    {33125, "b_CC_SENASTEBILAGAN:\nSenaste bilagan", 25, 24, 10},
    {32883, "b_LC_ATGARDER:Åtgärder\nÅtgärder balans- och resultatkonton, Reko", 80, 24, 10},
    {45002, "b_CC_TRANSAKTION:\nFöreslå transaktion", 25, 24, 10},
    {33033, "b_CC_KLARUTANTEXT|KLARUTANTEXTDISABLED:\nKlarmarkera bilaga (Ctrl+Skift+K)", 25, 24, 10},
    {-1, "", 0, 0, 0},
};

HFONT ButtonFont() { return HFONT(GetAppDrawResources().dialogFont.GetSafeHandle()); }

}  // namespace

CBilageViewHelper::CBilageViewHelper() = default;

CBilageViewHelper::~CBilageViewHelper() {
  for (auto& button : buttons_)
    if (button && button->m_hWnd) button->DestroyWindow();
  if (picker_ && picker_->m_hWnd) picker_->DestroyWindow();
}

const CBilageButtonDef* CBilageViewHelper::GetButtonTable() { return kButtons; }

void CBilageViewHelper::Create(CWnd* owner, bool ownerIsAppendixWindow) {
  if (!owner || !buttons_.empty()) return;
  EnsureButtonPictures();
  for (const CBilageButtonDef* def = kButtons; def->command != -1; ++def) {
    const RECT rect{kLeft, kTop, DpiScaleX(def->width), DpiScaleY(def->height) + kExtraHeight};
    DWORD style = WS_CHILD | BS_OWNERDRAW;
    if (def->command != kBilageHiddenCommand) style |= WS_VISIBLE;
    auto button = std::make_unique<CPButton>();
    if (button->Create(WC_BUTTON, def->caption, style, rect, owner, UINT(def->command))) {
      button->Attach(button.get());
      if (def->command != kBilagePickerCommand) button->SetFont(ButtonFont());
    }
    tops_.push_back(kTop);
    if (def->command == kBilagePickerCommand) {
      static const CRegisterDialogCombo comboClass;  // the class of the framework's combos, once a run
      button->MoveWindow(rect.left, rect.top + kPickerDrop, rect.right - rect.left, rect.bottom - rect.top, FALSE);
      picker_ = std::make_unique<CPDialogCombo>();
      if (ownerIsAppendixWindow) pickerData_ = std::make_unique<CBilageComboDialogData>();
      picker_->Create(owner, kBilagePickerCommand, pickerData_.get());  // takes the placeholder's place
      if (picker_->m_hWnd) picker_->SetFont(ButtonFont());
      tops_.back() = kTop + kPickerDrop;
      button.reset();
    }
    buttons_.push_back(std::move(button));
  }
}

CWnd* CBilageViewHelper::GetControl(int command) const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (kButtons[i].command == command) return buttons_[i] ? static_cast<CWnd*>(buttons_[i].get()) : picker_.get();
  return nullptr;
}

int CBilageViewHelper::RightOfControlsBefore(int command) const {
  int right = kBilageRowStart;
  for (size_t i = 0; i < buttons_.size() && kButtons[i].command != command; ++i) {
    CWnd* control = GetControl(kButtons[i].command);
    if (!control || !control->m_hWnd || (control->GetStyle() & WS_VISIBLE) == 0) continue;
    RECT rect{};
    control->GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, ::GetParent(control->m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    right = rect.right;
  }
  return right;
}

// From the left edge, each visible control at its table size; the gaps stay unscaled.
void CBilageViewHelper::Layout(const RECT&, CWnd*) {
  int x = kBilageRowStart;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    CWnd* control = GetControl(kButtons[i].command);
    // Its own visibility: the owner may not be shown yet when it is first sized.
    if (!control || !control->m_hWnd || (control->GetStyle() & WS_VISIBLE) == 0) continue;
    const bool bordered = (control->GetStyle() & WS_BORDER) != 0;
    const int top = tops_[i] - (bordered ? 1 : 0);
    const int width = DpiScaleX(kButtons[i].width);
    control->MoveWindow(x, top, width, DpiScaleY(kButtons[i].height), TRUE);
    x += width + kButtons[i].gap;
  }
}
