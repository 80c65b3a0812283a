#include "framework/print/printercompare.h"

#include <strings.h>

#include <cstring>

#include "platform/appfw/winapp.h"
#include "platform/printer/devblocks.h"
#include "platform/printer/printdlg.h"

namespace {

bool SameName(const BYTE* a, const BYTE* b, size_t size) {
  char left[CCHFORMNAME + 1] = {}, right[CCHFORMNAME + 1] = {};
  std::memcpy(left, a, size);
  std::memcpy(right, b, size);
  return strcasecmp(left, right) == 0;
}

bool SameSettings(const DEVMODEA& a, const DEVMODEA& b) {
  return a.dmSpecVersion == b.dmSpecVersion && a.dmDriverVersion == b.dmDriverVersion && a.dmSize == b.dmSize &&
         a.dmDriverExtra == b.dmDriverExtra && a.dmFields == b.dmFields && a.dmOrientation == b.dmOrientation &&
         a.dmPaperSize == b.dmPaperSize && a.dmPaperLength == b.dmPaperLength &&
         a.dmPaperWidth == b.dmPaperWidth && a.dmScale == b.dmScale && a.dmCopies == b.dmCopies &&
         a.dmDefaultSource == b.dmDefaultSource && a.dmPrintQuality == b.dmPrintQuality && a.dmColor == b.dmColor &&
         a.dmDuplex == b.dmDuplex && a.dmYResolution == b.dmYResolution && a.dmTTOption == b.dmTTOption &&
         a.dmCollate == b.dmCollate && a.dmLogPixels == b.dmLogPixels && a.dmBitsPerPel == b.dmBitsPerPel &&
         a.dmPelsWidth == b.dmPelsWidth && a.dmPelsHeight == b.dmPelsHeight &&
         a.dmDisplayFlags == b.dmDisplayFlags && a.dmDisplayFrequency == b.dmDisplayFrequency &&
         a.dmICMMethod == b.dmICMMethod && a.dmICMIntent == b.dmICMIntent && a.dmMediaType == b.dmMediaType &&
         a.dmDitherType == b.dmDitherType && a.dmReserved1 == b.dmReserved1 && a.dmReserved2 == b.dmReserved2;
}

}  // namespace

bool IsSameDevNames(HGLOBAL a, HGLOBAL b) {
  if (a == b) return true;
  const void* left = GlobalLock(a);
  const void* right = GlobalLock(b);
  if (!left || !right || GlobalSize(a) < sizeof(DEVNAMES) || GlobalSize(b) < sizeof(DEVNAMES)) return false;
  return std::memcmp(left, right, sizeof(DEVNAMES)) == 0;
}

bool IsSameDevMode(HGLOBAL a, HGLOBAL b) {
  if (a == b) return true;
  DEVMODEA left, right;
  if (!ReadDevMode(a, &left) || !ReadDevMode(b, &right)) return false;
  return SameName(left.dmDeviceName, right.dmDeviceName, CCHDEVICENAME) &&
         SameName(left.dmFormName, right.dmFormName, CCHFORMNAME) && SameSettings(left, right);
}

bool IsDuplexPrinter(HGLOBAL, HGLOBAL mode) {
  if (!mode) {
    CWinApp* app = AfxGetApp();
    PRINTDLGA defaults;
    if (!app || !app->GetPrinterDeviceDefaults(&defaults)) return false;
    mode = defaults.hDevMode;
  }
  DEVMODEA settings;
  return ReadDevMode(mode, &settings) && settings.dmDuplex != DMDUP_SIMPLEX;
}
