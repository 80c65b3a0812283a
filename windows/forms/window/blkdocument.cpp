#include "windows/forms/window/blkdocument.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/engine/blklayoutresource.h"
#include "closing/forms/kit/appendixheader.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkvariabler.h"
#include "closing/forms/tree/appendixnumbers.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/values/numtext.h"
#include "platform/appfw/controls.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/frame.h"
#include "platform/appfw/mdiframe.h"
#include "platform/ui/input.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/styles.h"
#include "windows/forms/window/blkview.h"
#include "windows/forms/window/formwindowmessages.h"

IMPLEMENT_DYNCREATE(CBlkDocument, CDocument)

namespace {

constexpr int kFieldTextSize = 5001;
constexpr const char* kContinueOrCancel = "Fortsätt ändå;Avbryt";
// The buttons of kContinueOrCancel as the message box numbers them; Escape answers the second.
constexpr int kContinueButton = 1;
constexpr int kGoBackButton = 2;
constexpr const char* kBadNumber = "Felaktigt tal.";
constexpr const char* kBadDate = "Felaktigt datum.\n\nAnge datum i formatet År-Månad-Dag.";

bool IsNumberType(int type) {
  return type == kBlkInt || type == kBlkLong || (type >= kBlkNum0 && type <= kBlkNum4) || type == kBlkNum6;
}

// An integer field's text that reads as a number outside -32000 to 32000.
bool IsOutsideIntegerRange(int type, const char* text) {
  if (type != kBlkInt || !text) return false;
  const long value = std::strtol(text, nullptr, 10);
  return value < -32000 || value > 32000;
}

CString WithoutGroupSeparator(const char* text) {
  CString result;
  const char separator = GetThousandSeparator();
  for (const char* c = text; *c; ++c)
    if (*c != separator) result += *c;
  return result;
}

}  // namespace

CBlkDocument::CBlkDocument() = default;

CBlkDocument::~CBlkDocument() = default;

// ---- the form and its layouts ----

void CBlkDocument::AttachForm(CBlkData* form, bool setTitle) {
  form_ = form;
  if (!form_) return;
  if (!layoutLoaded_)
    if (CBlkDescr* layout = form_->GetLayout())
      layoutLoaded_ = layout->Load(form_->GetPageList(0), form_->GetCollapsedBandsFor(0, 0), form_->GetZoomPercent(0),
                                   form_->GetPageMargins(0), nullptr, form_, 0) > 0;
  if (setTitle) {
    CString title = form_->GetTitleText();
    if (title.IsEmpty()) form_->GetTitle(title);
    SetTitle(title);
  }
  ResetViewFlags();
}

CBlkDescr* CBlkDocument::GetLayout(bool printing) const {
  if (printing) return printerLayout_.get();
  return form_ ? form_->GetLayout() : nullptr;
}

void CBlkDocument::EraseBackground(CView* view, CDC* dc) {
  if (CBlkDescr* layout = dc ? GetLayout(dc->IsPrinting()) : nullptr) layout->EraseBackground(view, dc, form_);
}

void CBlkDocument::DrawPage(CView* view, CDC* dc, int page) {
  if (CBlkDescr* layout = dc ? GetLayout(dc->IsPrinting()) : nullptr) layout->DrawPage(view, dc, form_, page, 0);
}

void CBlkDocument::PreparePrinting(CView*, const void* printSetup) {
  if (!form_) return;
  EndPrinting();
  printerLayout_ = std::make_unique<CBlkDescr>(1);
  printerLayout_->Load(form_->GetPageList(1), form_->GetCollapsedBands(1), form_->GetZoomPercent(1),
                       form_->GetPageMargins(1), printSetup, form_, 1);
}

void CBlkDocument::EndPrinting() {
  if (!printerLayout_) return;
  printerLayout_->Release();
  printerLayout_.reset();
}

SIZE CBlkDocument::GetPageSize() const {
  const CBlkDescr* layout = GetLayout(false);
  const BlkPage* page = layout ? layout->GetPage(0) : nullptr;
  return page ? SIZE{page->width, page->height} : SIZE{};
}

int CBlkDocument::GetPageCount() const {
  const CBlkDescr* layout = GetLayout(false);
  return layout ? layout->GetPageCount() : 0;
}

int CBlkDocument::GetCurrentPageNumber() const {
  const CBlkView* view = GetBlkView();
  const CBlkDescr* layout = GetLayout(false);
  if (!view || !form_ || !layout) return -1;
  const BlkItem* item = view->currentField == -1 ? nullptr : layout->GetItem(view->currentField);
  if (!item) return 1;
  int count = 0, previous = -1;
  for (int page = 1; page <= layout->GetPageCount(); ++page) {
    const int top = layout->GetPageTop(page);
    if (top == previous) break;
    previous = top;
    if (top <= item->y1) ++count;
  }
  return count;
}

int CBlkDocument::GetCurrentPage() const {
  const int page = GetCurrentPageNumber();
  return page > 0 ? page - 1 : 0;
}

// ---- the field editing ----

namespace {

// The field a form opens in: the first field a user types in. A field of the head or foot (company, closing date,
// number, title, account, prepared by) that already holds its text was filled for the user ("Skapa ny bilaga"
// gives the number, the title and the account it links to) and is passed over; an empty one, an account not yet
// given, is where the typing starts. A form whose fields are all filled head fields opens in the first one.
bool IsFilledHeadOrFoot(CBlkData* form, int fieldId) {
  if (!IsAppendixHeaderId(fieldId % kPageIdStep)) return false;
  char text[kFieldTextSize] = {};
  return form->GetFieldText(fieldId, nullptr, nullptr, text, kFieldTextSize, nullptr) != 0 && text[0] != '\0';
}

int FirstInputField(CBlkDescr& layout, CBlkData* form) {
  constexpr int kMaxFieldSteps = 1000;  // a guard against a step order that circles without meeting the first
  const int first = layout.StepEnterableField(form, -1, kStepFirst);
  const int last = layout.StepEnterableField(form, -1, kStepLast);
  int field = first;
  for (int steps = 0; field > 0 && IsFilledHeadOrFoot(form, field) && field != last && steps < kMaxFieldSteps;
       ++steps) {
    const int next = layout.StepEnterableField(form, field, kStepNext);
    if (next <= 0 || next == field || next == first) return first;
    field = next;
  }
  return field > 0 && !IsFilledHeadOrFoot(form, field) ? field : first;
}

// A field taken for editing has its whole text selected, so that typing replaces it, unless it wraps (typing adds
// to a note) or a message box is open; otherwise the caret stands after the text.
void SelectOnEntry(CPBlkEdit& editor, const BlkItem& item) {
  const bool wraps = (item.flags & BlkItemBits::kWrap) != 0;
  const bool selectAll = wraps ? CPEditOptions::SelectAllOnFocusMultiLine : CPEditOptions::SelectAllOnFocus;
  if (selectAll && CBlkDocument::messageBoxCount == 0)
    editor.SetSel(0, -1);
  else
    editor.SetSel(0x7FFF, 0x7FFF);
}

}  // namespace

bool CBlkDocument::FocusField(CBlkView* view, int fieldId, bool scroll) {
  CBlkDescr* layout = GetLayout(false);
  if (!view || !form_ || !layout) return false;
  if (fieldId == -1) fieldId = FirstInputField(*layout, form_);
  CPBlkEdit& editor = view->GetEditor();
  if (editor.fieldId == fieldId && fieldId > 0) {
    // The focus coming back to the field (the window opening or activated again) selects as an entry does; the
    // edit's own rule would put the caret after the text, and typing would run on from it.
    const bool returning = ::GetFocus() != editor.m_hWnd;
    editor.SetFocus();
    if (const BlkItem* item = returning ? layout->GetItem(fieldId) : nullptr) SelectOnEntry(editor, *item);
    return true;
  }
  if (editor.fieldId != -1 && !CommitEdit(view, false)) return false;
  const BlkItem* item = layout->GetItem(fieldId);
  if (!item) return false;
  if (item->kind == kItemButton || item->kind == kItemOwnControl || (item->kind == kItemText && item->IsCheckBox())) {
    CWnd* control = view->GetControl(fieldId);
    if (!control) return false;
    control->SetFocus();
  } else if (item->kind == kItemText) {
    char buffer[kFieldTextSize] = {};
    int type = 0, maximum = 0, state = 0;
    const bool known = form_->GetFieldText(fieldId, &type, &maximum, buffer, kFieldTextSize, &state) != 0;
    CString text = known ? CString(buffer) : CString("---");
    if (known && (type == kBlkNum0 || type == kBlkNum2)) text = WithoutGroupSeparator(text);
    editor.layoutRect = RECT{item->x1 + 1, item->y1 + 1, item->x2 - 1, item->y2 - 1};
    editor.bottomAligned = (item->flags & BlkItemBits::kVBottom) ? 1 : 0;
    editor.layoutFont = layout->GetLogFont(item->font);
    editor.fieldId = fieldId;
    ::SetWindowLongPtr(editor.m_hWnd, GWLP_ID, fieldId);
    const bool enterable =
        (item->subKind == kSubEntryNotValuesOnly || item->subKind == kSubEntry) && state == CIDOTabEntry::kNormal;
    editor.SetFlags((known ? type : kBlkText) | (enterable ? kEditEditable : kEditReadOnly));
    editor.SetText(text);
    editor.LimitText(enterable && known ? maximum : 0);
    editor.ShowWindow(SW_SHOW);
    editor.SetFocus();
    editor.SetChangedFlag(false);
    SelectOnEntry(editor, *item);
    view->SendMessage(PWM_POSITION_EDITOR);
  } else {
    return false;
  }
  view->currentField = fieldId;
  if (scroll) EnsureCurrentVisible(view);
  form_->OnFieldFocus(fieldId);
  return true;
}

int CBlkDocument::AskOrWarn(const char* message, bool ask) {
  const CFormMessageBoxScope boxes;
  if (ask) return PMessageBox(message, kContinueOrCancel, MB_ICONQUESTION, kContinueButton, kGoBackButton);
  ShowWarning(message);
  return 0;
}

bool CBlkDocument::GoBackToField(CBlkView* view, int fieldId, const char* text) {
  CPBlkEdit& editor = view->GetEditor();
  FocusField(view, fieldId, false);
  editor.SetText(text);
  editor.SetChangedFlag(true);
  editor.SetSel(0, -1);
  return false;
}

bool CBlkDocument::CommitEdit(CBlkView* view, bool ask) {
  if (!view || !form_) return true;
  CPBlkEdit& editor = view->GetEditor();
  const int fieldId = editor.fieldId;
  if (fieldId == -1) return true;
  editor.fieldId = -1;
  const bool changed = editor.TestChangeFlags(kEditChanged);
  const CString text = editor.GetText();
  CString message;
  int mayContinue = 0;
  if (changed && fieldId == kFieldAppendixNumber) {
    if (const auto* appendix = dynamic_cast<const CBlkData2*>(form_))
      message = RefusedAppendixNumberMessage(*appendix, text);
    if (!message.IsEmpty()) {
      AskOrWarn(message, false);
      return GoBackToField(view, fieldId, text);
    }
  }
  if (!form_->ValidateFieldText(fieldId, text, changed ? 1 : 0, &message, &mayContinue)) {
    const bool goBack = mayContinue ? AskOrWarn(message, true) != kContinueButton : (AskOrWarn(message, false), true);
    if (goBack) return GoBackToField(view, fieldId, text);
  } else {
    int type = 0;
    std::vector<char> previous(kFieldTextSize, '\0');
    form_->GetFieldText(fieldId, &type, nullptr, previous.data(), kFieldTextSize, nullptr);
    const bool stored = form_->SetFieldText(fieldId, text, changed ? 1 : 0) != 0;
    if (!stored) KeepPreviousText(fieldId, previous.data());
    if (!stored || IsOutsideIntegerRange(type, text)) {
      if (messageBoxCount == 0) message = IsNumberType(type) ? kBadNumber : type == kBlkDate ? kBadDate : "";
      if (!message.IsEmpty() && AskOrWarn(message, ask) == kGoBackButton && ask)
        return GoBackToField(view, fieldId, text);
    }
    if (changed) FieldChanged(fieldId);
  }
  editor.layoutRect = RECT{-10, -10, 1, 1};
  view->SendMessage(PWM_POSITION_EDITOR);
  return true;
}

void CBlkDocument::KeepPreviousText(int fieldId, const char* previous) {
  // The engine's fields keep their value on a refused text; a form class of its own that let the value go is given
  // the old text back as a stored edit, since the appendices store nothing for an unchanged one.
  std::vector<char> now(kFieldTextSize, '\0');
  form_->GetFieldText(fieldId, nullptr, nullptr, now.data(), kFieldTextSize, nullptr);
  if (strcmp(now.data(), previous) != 0) form_->SetFieldText(fieldId, previous, 1);
  RedrawField(fieldId);
}

void CBlkDocument::RefreshEditor(CBlkView* view) {
  CPBlkEdit& editor = view->GetEditor();
  if (!form_ || editor.fieldId == -1) return;
  char buffer[kFieldTextSize] = {};
  int type = 0;
  const bool known = form_->GetFieldText(editor.fieldId, &type, nullptr, buffer, kFieldTextSize, nullptr) != 0;
  CString text = known ? CString(buffer) : CString("---");
  if (known && (type == kBlkNum0 || type == kBlkNum2)) text = WithoutGroupSeparator(text);
  // An unchanged text keeps the user's selection; a new one is selected as on entry, as the edit's own rule would
  // leave the caret after it and typing would run on from the old value.
  if (editor.GetText() == text) return;
  editor.SetText(text);
  const CBlkDescr* layout = GetLayout(false);
  if (const BlkItem* item = layout ? layout->GetItem(editor.fieldId) : nullptr) SelectOnEntry(editor, *item);
}

bool CBlkDocument::DiscardEdit(CBlkView* view) {
  CPBlkEdit& editor = view->GetEditor();
  if (!form_ || editor.fieldId <= 0 || !editor.TestChangeFlags(kEditChanged)) return false;
  RefreshEditor(view);
  editor.SetChangedFlag(false);
  editor.SetSel(0, -1);
  return true;
}

void CBlkDocument::RedrawField(int fieldId) {
  const CBlkDescr* layout = GetLayout(false);
  const BlkItem* item = layout ? layout->GetItem(fieldId) : nullptr;
  for (CView* each : GetViews()) {
    auto* view = dynamic_cast<CBlkView*>(each);
    if (!view || !view->m_hWnd) continue;
    if (item) {
      RECT rect = view->LayoutToDevice(RECT{item->x1, item->y1, item->x2, item->y2});
      view->InvalidateRect(&rect);
    }
    if (view->GetEditor().fieldId == fieldId) RefreshEditor(view);
    const bool checkBox = item && (item->kind == kItemText || item->kind == kItemButton) && item->IsCheckBox();
    auto* control = checkBox ? dynamic_cast<CButton*>(view->GetControl(fieldId)) : nullptr;
    if (control && form_) {
      char text[kFieldTextSize] = {};
      form_->GetFieldText(fieldId, nullptr, nullptr, text, kFieldTextSize, nullptr);
      control->SetCheck(text[0] == 'J' || text[0] == 'j' ? 1 : 0);
    }
  }
}

void CBlkDocument::RedrawAllViews() {
  for (CView* each : GetViews()) {
    auto* view = dynamic_cast<CBlkView*>(each);
    if (!view || !view->m_hWnd) continue;
    view->Invalidate();
    RefreshEditor(view);
  }
  if (const CBlkDescr* layout = GetLayout(false))
    layout->UpdateCheckBoxes([this](int fieldId) { RedrawField(fieldId); });
}

void CBlkDocument::ShowFieldControl(int fieldId, bool show) {
  for (CView* each : GetViews()) {
    auto* view = dynamic_cast<CBlkView*>(each);
    CWnd* control = view && view->m_hWnd ? view->GetControl(fieldId) : nullptr;
    if (control && control->m_hWnd) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

void CBlkDocument::FieldChanged(int fieldId) {
  if (form_ && !CPBlkEdit::losingFocus) form_->FieldChanged(fieldId, 1);
}

// ---- the rest of the document ----

bool CBlkDocument::OnMenuCommand(UINT command) { return form_ && form_->OnMenuCommand(int(command)); }

void CBlkDocument::NotifyActivated(int active) {
  if (!active || !form_ || !form_->GetOwner()) return;
  form_->GetOwner()->OnFormChanged(form_->GetFormType(), form_->GetIndex(), active);
}

int CBlkDocument::GetCornerMarks(int fieldId) {
  int first = 0, second = 0;
  if (!form_ || !form_->GetFieldCornerMarks(fieldId, &first, &second)) return 0;
  return (first ? 2 : 0) | (second ? 1 : 0);
}

CBlkView* CBlkDocument::GetBlkView() const {
  return GetViews().empty() ? nullptr : dynamic_cast<CBlkView*>(GetViews().front());
}

void CBlkDocument::OnLayoutReloaded() {
  ResetViewFlags();
  for (CView* each : GetViews())
    if (auto* view = dynamic_cast<CBlkView*>(each); view && view->m_hWnd) view->SetZoom(view->GetZoom());
  RedrawAllViews();
}

void CBlkDocument::ResetViewFlags() {
  for (CView* each : GetViews())
    if (auto* view = dynamic_cast<CBlkView*>(each)) view->controlsCreated = false;
}

void CBlkDocument::ShowAndFocus(int fieldId) {
  CBlkView* view = GetBlkView();
  if (!view) return;
  if (CFrameWnd* frame = view->GetParentFrame()) {
    frame->ShowWindow(SW_SHOW);
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) child->MDIActivate();
  }
  view->SetZoom(100);
  FocusField(view, fieldId > 0 ? fieldId : -1, true);
}

void CBlkDocument::ActivateFrame() {
  CBlkView* view = GetBlkView();
  CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
  if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) child->MDIActivate();
}

void CBlkDocument::Close() { OnCloseDocument(); }

void CBlkDocument::OnCloseDocument() {
  CBlkData* form = form_;
  form_ = nullptr;
  if (form) {
    form->ForgetDocument(this);
    if (layoutLoaded_)
      if (CBlkDescr* layout = form->GetLayout()) layout->Release();
  }
  layoutLoaded_ = false;
  EndPrinting();
  CDocument::OnCloseDocument();  // deletes this document
}
