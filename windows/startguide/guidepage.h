#pragma once
// CStartGuidePage: what every page of the new closing's start guide shares. A page is a modal dialog shown again
// each time the guide returns to it, so its members keep what the user entered; "&Nästa >>" ends it through
// CloseOK with IDOK, "<< &Föregående" with its own id, "Avbryt" with IDCANCEL. Its info text names its key.

#include <initializer_list>
#include <memory>

#include "framework/dialogs/infotext.h"
#include "framework/shell/basedialog.h"
#include "windows/startguide/guiderules.h"

class CPRadio;

class CStartGuidePage : public CBaseDialog, public CInfoTextSupport {
  DECLARE_DYNAMIC(CStartGuidePage)
 public:
  CStartGuidePage(UINT templateId, CWnd* parent);
  ~CStartGuidePage() override;

  // The page id the guide's state names it by.
  int GetPageId() const { return pageId_; }
  void OnOK() override { CloseOK(); }
  void OnCancel() override;

 protected:
  // Called before the page ends in any way, so that its members keep what the controls show.
  virtual void KeepValues() {}
  void OnNext() { CloseOK(); }
  void OnPrevious();
  void EndPage(int result);
  void EnableNext(bool enable) { EnableControl(IDC_GUIDE_NEXT, enable); }
  CString ControlText(int id) const;
  bool IsChecked(int id) const { return IsDlgButtonChecked(id) != 0; }
  // The page's one radio group (up to five ids) with the chosen button ticked. The group's buttons are the
  // framework's: the focus arriving at one does not choose it, and a click is reported to OnCtrlChanged.
  void AttachRadios(std::initializer_list<int> ids, int chosen);
  // The chosen button of the group, or the fallback when none is.
  int ChosenRadio(int fallback) const;
  bool IsRadio(int id) const;
  // Gives the control the focus once the page has been shown and activated, which would otherwise put the focus
  // on the first control and, on a radio button, choose it.
  void FocusWhenShown(int id);
  void ChooseRadio(int id);

 private:
  int pageId_;
  std::unique_ptr<CPRadio> radios_;

  DECLARE_MESSAGE_MAP()
};
