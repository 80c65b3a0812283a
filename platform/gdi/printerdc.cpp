#include "platform/gdi/printerdc.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/emfrecorder.h"
#include "platform/gdi/gdiobject.h"

namespace {

void ApplyPaper(DcObj* dc, const PrinterPaper& paper) {
  dc->dpiX = paper.dpiX;
  dc->dpiY = paper.dpiY;
  dc->horzRes = paper.printable.right - paper.printable.left;
  dc->vertRes = paper.printable.bottom - paper.printable.top;
  dc->physicalSize = paper.paper;
  dc->physicalOffset = POINT{paper.printable.left, paper.printable.top};
}

// A page starts with the context's current objects and settings, so that it draws as the context would.
void RecordCurrentState(DcObj& dc, EmfRecorder& recorder) {
  recorder.Select(dc.state.pen);
  recorder.Select(dc.state.brush);
  recorder.Select(dc.state.font);
  recorder.Value(EMR_SETMAPMODE, DWORD(dc.state.mapMode));
  recorder.Value(EMR_SETTEXTCOLOR, dc.state.textColor);
  recorder.Value(EMR_SETBKCOLOR, dc.state.bkColor);
  recorder.Value(EMR_SETBKMODE, DWORD(dc.state.bkMode));
  recorder.Value(EMR_SETTEXTALIGN, dc.state.textAlign);
}

}  // namespace

HDC CreatePrinterIC(const PrinterPaper& paper) {
  if (paper.dpiX <= 0 || paper.dpiY <= 0) return nullptr;
  const HDC hdc = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  DcObj* dc = FindDc(hdc);
  if (!dc) return nullptr;
  dc->printing = true;
  ApplyPaper(dc, paper);
  return hdc;
}

BOOL SetPrinterPaper(HDC hdc, const PrinterPaper& paper) {
  DcObj* dc = FindDc(hdc);
  if (!dc || !dc->printing || dc->recorder || paper.dpiX <= 0 || paper.dpiY <= 0) return FALSE;
  ApplyPaper(dc, paper);
  return TRUE;
}

BOOL BeginPrinterPage(HDC hdc) {
  DcObj* dc = FindDc(hdc);
  if (!dc || !dc->printing || dc->recorder) return FALSE;
  const RECT frame{0, 0, LONG(int64_t(dc->physicalSize.cx) * 2540 / dc->dpiX),
                   LONG(int64_t(dc->physicalSize.cy) * 2540 / dc->dpiY)};
  const SIZE micrometres{LONG(int64_t(dc->physicalSize.cx) * 25400 / dc->dpiX),
                         LONG(int64_t(dc->physicalSize.cy) * 25400 / dc->dpiY)};
  dc->recorder = std::make_unique<EmfRecorder>(&frame, std::u16string(), dc->physicalSize, micrometres);
  RecordCurrentState(*dc, *dc->recorder);
  return TRUE;
}

HENHMETAFILE EndPrinterPage(HDC hdc) {
  DcObj* dc = FindDc(hdc);
  if (!dc || !dc->printing || !dc->recorder) return nullptr;
  const std::vector<uint8_t> bits = dc->recorder->Finish();
  dc->recorder.reset();
  return SetEnhMetaFileBits(UINT(bits.size()), bits.data());
}
