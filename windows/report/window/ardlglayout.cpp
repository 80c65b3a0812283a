// What the annual-report editor page shows of the current document: the heading field, the alternatives, the
// panes laid out from the shown alternative's items, the review preview and the signature pages.

#include <algorithm>

#include "closing/report/model/arformat.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/print/textmarkup.h"
#include "platform/ui/window.h"
#include "windows/report/window/ardlg.h"

namespace {

constexpr int kArNoticeGap = 10;

// Whether the alternative at index is listed in the regime. A closing whose electronic filing or K2 the user
// switched off keeps the marks, and its report was chosen from that regime's alternatives, as the builder does.
bool ArListsAlternative(const CArCtrl& ctrl, const CReportRegime& regime, int index) {
  if (regime.IsElectronicK2() || regime.electronicFilingForced)
    return ctrl.IsXbrlAlt(index) || ctrl.IsXbrlNoExport(index);
  if (regime.IsK2WithoutElectronicFiling() || regime.k2Forced) return ctrl.IsK2Alt(index);
  return !(ctrl.IsXbrlAlt(index) && !ctrl.IsXbrlNoExport(index)) && !ctrl.IsK2Only(index);
}

// A program-side fill of the controls is not the user's change.
class CArFillGuard {
 public:
  explicit CArFillGuard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~CArFillGuard() { flag_ = before_; }
  CArFillGuard(const CArFillGuard&) = delete;
  CArFillGuard& operator=(const CArFillGuard&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

CArHeadingStyle ArHeadingStyleOf(const CReportRub& heading) {
  const CArEgenskaper& settings = GetReportFontSettings();
  const int layer = GetHeadingFormatKind(heading.level);
  const auto effective = [](int own, int fromLevel) { return own == -1 ? fromLevel != 0 : own != 0; };
  return {effective(heading.bold, settings.rubrikBold[layer]), effective(heading.italic, settings.rubrikItalic[layer]),
          effective(heading.underline, 0)};
}

void CArDlg::RefreshAll() {
  FillAlternatives();
  LayoutPanes();
  ShowHelpText();
}

void CArDlg::FillHeadingField() {
  if (!headingField_.m_hWnd) return;
  const CArFillGuard filling(filling_);
  CReportRub* heading = ctrl_.GetCurrentHeading();
  headingField_.SetWindowText(heading ? ctrl_.GetHeadingText().c_str() : "");
  headingField_.EnableWindow(heading != nullptr);
  if (!heading || !CanEditCurrent()) return;
  const CArHeadingStyle style = ArHeadingStyleOf(*heading);
  SetHeadingFont(style.bold, style.italic, style.underline);
}

void CArDlg::FillAlternatives() {
  if (!alternatives_.m_hWnd) return;
  const CArFillGuard filling(filling_);
  alternatives_.ResetContent();
  const CReportRub* heading = ctrl_.GetCurrentHeading();
  if (!heading) {
    alternatives_.EnableWindow(FALSE);
    return;
  }
  int count = ctrl_.GetAlternativeCount();
  // An unchanged choice of a template alternative is that alternative itself: no entry of its own.
  if (heading->chosenAlt && !heading->IsChosenAltModified() && heading->GetAltCount() > 0 && !heading->HasPreviousAlt())
    --count;
  const CReportRegime regime = GetReportRegime();
  for (int i = 0; i < count; ++i) {
    if (!ArListsAlternative(ctrl_, regime, i)) continue;
    const int entry = alternatives_.AddString(ctrl_.GetAlternativeName(i).c_str());
    alternatives_.SetItemData(entry, uintptr_t(i));
  }
  const int shown = alternatives_.FindStringExact(-1, ctrl_.GetShownAltName().c_str());
  alternatives_.SetCurSel(shown);
  alternatives_.EnableWindow(TRUE);
}

void CArDlg::PlaceText(CPRichEditCtrl& pane, RichTextAdapter& adapter, int item) {
  const CArFillGuard filling(filling_);
  CHARRANGE selection{};
  pane.GetSel(selection);
  adapter.LoadText(MarkupToRtf(ctrl_.GetItemText(item)).c_str());
  pane.SetSel(selection.cpMin, selection.cpMax);
}

void CArDlg::LayoutPanes() {
  if (!tree_.m_hWnd) return;
  const CReportRub* heading = ctrl_.GetCurrentHeading();
  const bool electronicK2 = GetReportRegime().IsElectronicK2();
  const bool board = heading && electronicK2 && heading->docId.CompareNoCase("S4308") == 0;
  const bool auditor = heading && electronicK2 && heading->docId.CompareNoCase("S4307") == 0;
  if (CWnd* preview = GetDlgItem(IDC_AR_PREVIEW)) preview->ShowWindow(review_ ? SW_SHOW : SW_HIDE);
  const bool signature = !review_ && (board || auditor);
  laidOut_ = signature ? 0 : std::min(ctrl_.GetItemCount(), 3);
  beforeItem_ = gridItem_ = afterItem_ = -1;
  int texts = 0;
  for (int i = 0; i < laidOut_; ++i) {
    if (ctrl_.IsTextItem(i)) {
      if (texts == 0) PlaceText(textBefore_, beforeAdapter_, beforeItem_ = i);
      else if (texts == 1) PlaceText(textAfter_, afterAdapter_, afterItem_ = i);
      ++texts;
    } else if (ctrl_.IsTableItem(i) && grid_) {
      gridItem_ = i;
      grid_->ShowItem(i);
    }
  }
  beforeShown_ = !review_ && beforeItem_ >= 0;
  afterShown_ = !review_ && afterItem_ >= 0;
  gridShown_ = !review_ && gridItem_ >= 0;
  textBefore_.ShowWindow(beforeShown_ ? SW_SHOW : SW_HIDE);
  textAfter_.ShowWindow(afterShown_ ? SW_SHOW : SW_HIDE);
  if (CWnd* grid = GetDlgItem(IDC_AR_GRID)) grid->ShowWindow(gridShown_ ? SW_SHOW : SW_HIDE);
  if (review_) PrintForReview();
  ShowSignatureTab(signature ? (board ? 1 : 2) : 0);
  SplitPaneArea();
  LayoutK2Notice();
}

// The current row's top-level heading (the whole report without one) as pages 1 to 1000 of the preview.
void CArDlg::PrintForReview() {
  printHandler_.ClearForPrint();
  const CArWindowParts& parts = GetArWindowParts();
  if (parts.printForReview) parts.printForReview(printHandler_, ctrl_, ctrl_.GetTopHeading());
  preview_.SetPages(&printHandler_.GetStore());
  preview_.SetZoom(kZoomFullWidth);
  preview_.Invalidate(FALSE);
}

void CArDlg::ShowSignatureTab(int which) {
  if (which == 1 && boardTab_) boardTab_->Refresh();
  if (which == 2 && auditorTab_) auditorTab_->Refresh();
  if (boardTab_) boardTab_->Show(which == 1);
  if (auditorTab_) auditorTab_->Show(which == 2);
}

// Each laid-out item gets an equal share of the pane area from the top in item order; a hidden pane's share stays
// empty.
void CArDlg::SplitPaneArea() {
  CWnd* area = GetDlgItem(IDC_AR_PANE_AREA);
  if (!area) return;
  CRect rect;
  area->GetWindowRect(&rect);
  ScreenToClient(&rect);
  if (review_ || laidOut_ == 0) return;
  const int share = rect.Height() / laidOut_;
  const auto place = [&](int id, int item) {
    if (item < 0) return;
    if (CWnd* pane = GetDlgItem(id)) pane->MoveWindow(rect.left, rect.top + item * share, rect.Width(), share);
  };
  place(IDC_AR_TEXT_BEFORE, beforeItem_);
  place(IDC_AR_GRID, gridItem_);
  place(IDC_AR_TEXT_AFTER, afterItem_);
}

void CArDlg::LayoutK2Notice() {
  CWnd* notice = GetDlgItem(IDC_AR_K2_NOTICE);
  CWnd* area = GetDlgItem(IDC_AR_PANE_AREA);
  if (!notice || !area) return;
  const bool k2 = GetReportRegime().IsK2WithoutElectronicFiling();
  const CReportRub* heading = ctrl_.GetCurrentHeading();
  const bool shown = k2 && (!heading || heading->k2Locked);
  notice->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  CRect noticeRect, areaRect;
  notice->GetWindowRect(&noticeRect);
  area->GetWindowRect(&areaRect);
  ScreenToClient(&noticeRect);
  ScreenToClient(&areaRect);
  const int right = shown ? noticeRect.left - kArNoticeGap : areaRect.right - (k2 ? 2 : 4);
  for (int id : {IDC_AR_HEADING, IDC_AR_ALTERNATIVES}) {
    CWnd* control = GetDlgItem(id);
    if (!control) continue;
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    control->MoveWindow(rect.left, rect.top, std::max(0, right - rect.left), rect.Height());
  }
}

void CArDlg::OnToggleReview() {
  if (!review_) {
    if (headingChanged_) StoreHeadingText();
    if (grid_) grid_->StorePending();
    if (textsChanged_) StoreTexts();
  }
  review_ = !review_;
  LayoutPanes();
  UpdateModeButton();
}

// A right press inside the preview selects the heading printed under it and leaves review mode.
bool CArDlg::OnPreviewClick(POINT screenPoint) {
  if (!review_ || !preview_.m_hWnd) return false;
  CRect rect;
  preview_.GetWindowRect(&rect);
  if (!rect.PtInRect(screenPoint)) return false;
  POINT client = screenPoint;
  preview_.ScreenToClient(&client);
  const CArPreviewArea* area = preview_.HitTest(client);
  if (!area || !area->heading) return true;
  CReportRub* heading = area->heading;
  review_ = false;
  SelectHeading(heading);
  UpdateModeButton();
  LayoutPanes();
  return true;
}
