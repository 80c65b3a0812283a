// Playing a job's stored pages to a printer: the print dialog, copies, the page selection, a new document where
// the printer, the orientation or the duplex setting changes (or for every page when the profile asks for one
// document a page), and an empty page before a section that must start on the front of a sheet.

#include <algorithm>
#include <cstring>

#include "framework/controls/appsupport.h"
#include "framework/print/metapages.h"
#include "framework/print/printercompare.h"
#include "framework/print/printinfo.h"
#include "framework/text/textres.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/printdialog.h"
#include "platform/appfw/winapp.h"
#include "platform/gdi/metafile.h"
#include "platform/printer/spooler.h"

namespace {

constexpr short kUnset = -2;

// The copies of the application's printer blocks that the print dialog was given and changed.
struct CDialogBlocks {
  ~CDialogBlocks() {
    if (names) GlobalFree(names);
    if (mode) GlobalFree(mode);
  }
  HGLOBAL names = nullptr;
  HGLOBAL mode = nullptr;
};

// The printer being printed to: its blocks (not owned) and its context.
class CPlaybackPrinter {
 public:
  ~CPlaybackPrinter() { Close(); }

  void Use(HGLOBAL names, HGLOBAL mode) { names_ = names, mode_ = mode; }
  bool Open() {
    DEVMODEA mode;
    const bool hasMode = ReadDevMode(mode_, &mode);
    if (!dc_.Attach(CreatePrinterDC(names_, hasMode ? &mode : nullptr))) return false;
    dc_.m_bPrinting = TRUE;
    savedDuplex = hasMode ? mode.dmDuplex : DMDUP_SIMPLEX;
    savedOrientation = hasMode ? mode.dmOrientation : DMORIENT_PORTRAIT;
    return true;
  }
  void Close() {
    EndDocument();
    if (dc_.m_hDC) dc_.DeleteDC();
  }
  bool StartDocument(const char* name) {
    if (documentOpen) return true;
    documentOpen = dc_.StartDoc(name) > 0;
    pagesInDocument = 0;
    if (!documentOpen) failed = true;
    return documentOpen;
  }
  // One page played into the open document, shown at the scale on the sheet; false when the printer refused it.
  bool PlayPage(HENHMETAFILE metafile, const RECT* play, int scaleX = 100, int scaleY = 100) {
    if (dc_.StartPage() <= 0) return failed = true, false;
    if ((scaleX != 100 || scaleY != 100) && !SetPageScale(dc_.m_hDC, scaleX, scaleY)) return failed = true, false;
    if (metafile) {
      const int state = dc_.SaveDC();
      dc_.PlayMetaFile(metafile, play);
      dc_.RestoreDC(state);
    }
    if (dc_.EndPage() <= 0) return failed = true, false;
    ++pagesInDocument;
    return true;
  }
  // A document the printer could not write or send marks the whole playback as failed: its pages never left.
  void EndDocument() {
    if (documentOpen && dc_.EndDoc() <= 0) failed = true;
    documentOpen = false;
  }
  // Writes the mode's duplex and orientation (orientation only when asked) and resets the context when either
  // changed.
  void ApplyMode(short duplex, short orientation, bool setOrientation) {
    DEVMODEA mode;
    if (!ReadDevMode(mode_, &mode)) return;
    const bool changed = mode.dmDuplex != duplex || (setOrientation && mode.dmOrientation != orientation);
    mode.dmDuplex = duplex;
    if (setOrientation) mode.dmOrientation = orientation;
    mode.dmFields |= DM_DUPLEX | (setOrientation ? DM_ORIENTATION : 0);
    std::memcpy(GlobalLock(mode_), &mode, sizeof mode);
    if (changed) dc_.ResetDC(&mode);
  }
  short ModeDuplex() const {
    DEVMODEA mode;
    return ReadDevMode(mode_, &mode) ? mode.dmDuplex : kUnset;
  }
  void RestoreSaved() {
    if (savedDuplex == kUnset) return;
    DEVMODEA mode;
    if (!ReadDevMode(mode_, &mode)) return;
    mode.dmDuplex = savedDuplex;
    mode.dmOrientation = savedOrientation;
    std::memcpy(GlobalLock(mode_), &mode, sizeof mode);
  }

  HGLOBAL names_ = nullptr;
  HGLOBAL mode_ = nullptr;
  CDC dc_;
  bool documentOpen = false;
  bool failed = false;
  int pagesInDocument = 0;
  short savedDuplex = kUnset;
  short savedOrientation = kUnset;
};

CString DocumentName() {
  CAppSupport* app = GetAppSupport();
  return app ? CString(LoadResString(app->GetAppTitleId())) : CString();
}

bool OneDocumentPerPage() {
  CAppSupport* app = GetAppSupport();
  if (!app) return false;
  return app->GetSettingInt(LoadResString(app->GetProfileNameId()), "ONEPAGEPERDOC", 0) != 0;
}

int Resolve(int value, int saved, int low, int high) {
  if (value == -1) value = saved;
  return value >= low && value <= high ? value : 1;
}

}  // namespace

int CMetaHandleStorage::PrintPages(bool showDialog, const CPageSelection* given) {
  CPageSelection selection = given ? *given : CPageSelection{};
  const CString documentName = DocumentName();
  const bool onePerDocument = OneDocumentPerPage();
  CWinApp* app = AfxGetApp();
  PRINTDLGA defaults;
  if (pages_.empty() || !app || !app->GetPrinterDeviceDefaults(&defaults)) return 0;

  CDialogBlocks copies;
  HGLOBAL dialogNames = defaults.hDevNames, dialogMode = defaults.hDevMode;
  if (showDialog) {
    // The dialog offers the recorded pages as a range: the pages it names narrow the selection.
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE | PD_NOSELECTION);
    dialog.m_pd.hDevMode = GlobalCopy(defaults.hDevMode);
    dialog.m_pd.hDevNames = GlobalCopy(defaults.hDevNames);
    dialog.m_pd.nMinPage = 1;
    dialog.m_pd.nMaxPage = WORD(std::min(GetPageCount(), 0xFFFF));
    const bool confirmed = dialog.DoModal() == IDOK;
    copies.names = dialogNames = dialog.m_pd.hDevNames;
    copies.mode = dialogMode = dialog.m_pd.hDevMode;
    dialog.m_pd.hDevNames = dialog.m_pd.hDevMode = nullptr;
    if (!confirmed) return 0;
    if (dialog.PrintRange()) {
      selection.first = std::max(selection.first, int32_t(dialog.GetFromPage() - 1));
      selection.last = std::min(selection.last, int32_t(dialog.GetToPage() - 1));
    }
  }
  CPlaybackPrinter printer;
  printer.Use(dialogNames, dialogMode);
  if (!printer.Open()) return -1;

  int sent = 0;
  int lastDuplex = kUnset, lastOrientation = kUnset;
  RECT target{0, 0, 0, 0};
  bool stopped = false;
  for (int copy = 0; copy < std::max(1, int(selection.copies)) && !stopped && !printer.failed; ++copy) {
    if (copy > 0) printer.EndDocument();
    bool firstOfRun = true;
    for (int k = 0; k < GetPageCount() && !stopped && !printer.failed; ++k) {
      if (k > selection.last) break;
      if (!selection.Selects(k)) continue;
      CMetaPage& page = pages_[size_t(k)];
      // The page's printer: its own, else the application's (without a dialog) or the dialog's.
      HGLOBAL names = page.printerNames, mode = page.printerMode;
      if (!names || !mode) {
        PRINTDLGA current;
        if (!showDialog && !app->GetPrinterDeviceDefaults(&current)) break;
        names = showDialog ? dialogNames : current.hDevNames;
        mode = showDialog ? dialogMode : current.hDevMode;
      }
      if (!IsSamePrinter(names, mode, printer.names_, printer.mode_)) {
        printer.RestoreSaved();
        printer.Close();
        printer.Use(names, mode);
        if (!printer.Open()) {
          printer.failed = true;
          break;
        }
        firstOfRun = true;
      }
      page.duplex = Resolve(page.duplex, printer.savedDuplex, 1, 3);
      page.orientation = Resolve(page.orientation, printer.savedOrientation, 1, 2);
      if (page.orientation != lastOrientation || page.duplex != lastDuplex) {
        if (!firstOfRun) printer.EndDocument();
        const bool keep = CLinePrint::keepPrinterOrientation;
        if (!(keep && printer.ModeDuplex() == page.duplex))
          printer.ApplyMode(short(page.duplex), short(page.orientation), !keep);
        if (!printer.StartDocument(documentName)) {
          stopped = true;
          break;
        }
        lastOrientation = page.orientation, lastDuplex = page.duplex;
        ENHMETAHEADER header;
        GetEnhMetaFileHeader(page.metafile, sizeof header, &header);
        target = RECT{0, 0, LONG(int64_t(header.rclFrame.right) * printer.dc_.GetDeviceCaps(LOGPIXELSX) / 2540),
                      LONG(int64_t(header.rclFrame.bottom) * printer.dc_.GetDeviceCaps(LOGPIXELSY) / 2540)};
      } else if (onePerDocument) {
        if (sent > 0) printer.EndDocument();
        if (!printer.StartDocument(documentName)) break;
      }
      if (!printer.StartDocument(documentName)) break;
      firstOfRun = false;
      if (page.newSheet && page.duplex != 1 && printer.pagesInDocument % 2) {
        if (!printer.PlayPage(nullptr, nullptr)) break;
        ++sent;
      }
      // The page goes to its whole sheet and the printer shows it at its scale: a rectangle scaled here would be
      // lost, since the printer records the page as drawn.
      if (!printer.PlayPage(page.metafile, &target, page.scaleX, page.scaleY)) break;
      ++sent;
    }
  }
  printer.EndDocument();
  printer.RestoreSaved();
  // Pages count as sent only once their documents were written: a failure anywhere is the job's failure.
  return printer.failed ? -1 : sent;
}
