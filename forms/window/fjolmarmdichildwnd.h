#pragma once
// CFjolmarMDIChildWnd: the child frame of the program's form windows, with its band in the colour of the program's
// bars. MakeFormWindowTemplate makes the document template of form windows and lets form blocks open their
// windows through it.

#include "forms/window/blkmdichildwnd.h"

class CMultiDocTemplate;

class CFjolmarMDIChildWnd : public CBlkMDIChildWnd {
  DECLARE_DYNCREATE(CFjolmarMDIChildWnd)

 public:
  COLORREF GetBandColor() override;
};

// The template's resource id: its string names a new form window.
constexpr UINT kFormWindowTemplateId = 129;
// The template of form windows (CBlkDocument, CFjolmarMDIChildWnd, CBilageView), owned by the caller (the
// application); form blocks open their windows through it from now on.
CMultiDocTemplate* MakeFormWindowTemplate();
