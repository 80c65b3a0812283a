#pragma once
// CArsredoStartSidaDlg: the start page of the annual-report group (13001): links to the editor, to the actions
// for the annual report and to the web sites of the two accountants' associations. It has no status lines.

#include "windows/pages/startpage.h"

constexpr UINT IDD_ARSREDO_START = 705;

class CArsredoStartSidaDlg : public CStartPageBase {
  DECLARE_DYNAMIC(CArsredoStartSidaDlg)
 public:
  CArsredoStartSidaDlg();

 protected:
  bool OnOwnLink(int controlId) override;
};
