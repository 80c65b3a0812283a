#include "framework/print/pagedc.h"

#include <string>

#include "framework/controls/appsupport.h"
#include "framework/text/textres.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/graystring.h"
#include "platform/gdi/printerdc.h"
#include "platform/gdi/text.h"

namespace {

// The application's title followed by two NULs, as the metafile's description.
std::string Description() {
  CAppSupport* app = GetAppSupport();
  std::string title = app ? std::string(LoadResString(app->GetAppTitleId())) : std::string();
  title.push_back('\0');
  title.push_back('\0');
  return title;
}

}  // namespace

bool CreatePageMetaFileDC(CMetaFileDC& dc, CDC* reference, const RECT* frame) {
  const std::string description = Description();
  if (!dc.CreateEnhanced(reference, nullptr, frame, description.data())) return false;
  dc.SetAttribDC(dc.m_hDC);
  dc.m_bPrinting = TRUE;
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1440, 1440);
  dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
  dc.SetTextColor(0);
  dc.SetBkColor(0xFFFFFF);
  dc.SetBkMode(OPAQUE);
  return true;
}

int CPMetaFileDC::DrawText(const char* text, int count, RECT* rect, UINT format) {
  return ::DrawTextA(m_hDC, text, count, rect, format);
}

BOOL CPMetaFileDC::GrayString(CBrush* brush, BOOL (*output)(HDC, LPARAM, int), LPARAM data, int count, int x, int y,
                              int width, int height) {
  return ::GrayStringA(m_hDC, brush ? HBRUSH(*brush) : nullptr, output, data, count, x, y, width,
                       height);
}

bool CreateReferencePrinterDC(CDC& dc) { return dc.Attach(CreatePrinterIC(PrinterPaper{})); }
