#pragma once
// CAvslutaStartSidaDlg: the start page of the finishing group (14001): links to the closing check and to the
// lock-and-export page, and the closing check's counts, run afresh on every refresh.

#include "windows/pages/startpage.h"

constexpr UINT IDD_AVSLUTA_START = 706;

class CAvslutaStartSidaDlg : public CStartPageBase {
  DECLARE_DYNAMIC(CAvslutaStartSidaDlg)
 public:
  CAvslutaStartSidaDlg();
  void Refresh() override;
};
