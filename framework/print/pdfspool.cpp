#include "framework/print/pdfspool.h"

#include "framework/print/emfpdfwriter.h"
#include "framework/print/pagedc.h"
#include "platform/appfw/dc.h"
#include "platform/base/drives.h"
#include "platform/printer/spooler.h"

namespace {

bool RenderSpooledPages(const std::string& hostPath, const std::vector<SpooledPage>& pages) {
  // The pages are in the printer's device units: the reference measures as a printer does.
  CDC reference;
  CreateReferencePrinterDC(reference);
  CEmfPdfWriter writer(reference.m_hDC);
  if (!writer.Open(HostPathToWindows(hostPath), -1.0f, -1.0f)) return false;
  // Spooled pages are already at the sheet's size; only the scale the printer was asked for applies to them.
  writer.SetWindowOrigin(0, 0);
  for (const SpooledPage& page : pages) {
    writer.SetWindowExtent(page.scaleX, page.scaleY);
    if (writer.AddPage(page.metafile, float(page.widthPoints), float(page.heightPoints))) continue;
    writer.Abort();
    return false;
  }
  return writer.Close();
}

}  // namespace

void InstallPdfSpoolRenderer() {
  static const bool installed = (SetSpoolRenderer(RenderSpooledPages), true);
  (void)installed;
}
