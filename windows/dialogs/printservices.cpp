#include "windows/dialogs/printservices.h"

#include "framework/dialogs/longtextdlg.h"
#include "framework/messages/appmessages.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printdata.h"
#include "framework/print/printhandler.h"
#include "framework/print/printinfo.h"
#include "framework/print/printreport.h"
#include "framework/print/printstrings.h"
#include "platform/appfw/mdiframe.h"
#include "platform/appfw/winapp.h"
#include "windows/dialogs/previewwindow.h"
#include "windows/dialogs/printlaunch.h"

namespace {

// One print document: a print job of the framework and the output its mode asks for.
class CHandlerPrintJob : public CPrintJob {
 public:
  CHandlerPrintJob(int mode, int pageValue) : handler_(NewPrintHandler(mode == kPrintModePreview, pageValue)) {}

  void AddWithHeaderEx(CPrintData* data, const char* header1, const char* header2, const char* header3, int flags,
                       CPrintInfoStruct* info) override {
    handler_->AddWithHeaderEx(header1, header2, header3, flags, 0, data, 0, info);
  }
  // The caller's print information outlives the job's layout but is not the job's to delete.
  void AddWithContext(CPrintData* data, CPrintInfoStruct* context) override {
    if (data) handler_->AddWithLentContext(data, context);
  }
  int Print(int firstPage, int lastPage) override {
    return handler_->RecordPages(firstPage, lastPage) ? handler_->GetStore().GetPageCount() : 0;
  }
  // The print dialog, then the printer; the user is told where the pages went, or that the printer did not take
  // them; a cancelled print is not told.
  void FinishPrintJob() override { PrintPagesAndReport(handler_->GetStore(), handler_->showPrintDialog, nullptr); }

  std::unique_ptr<CPrintHandler> TakeHandler() { return std::move(handler_); }

 private:
  std::unique_ptr<CPrintHandler> handler_;
};

class CProgramPrintServices : public CPrintServices {
 public:
  std::unique_ptr<CPrintJob> CreatePrintDocument(int mode, int pageValue, int) override {
    return std::make_unique<CHandlerPrintJob>(mode, pageValue);
  }
  void ShowModalPreview(std::unique_ptr<CPrintJob> job) override {
    auto* own = dynamic_cast<CHandlerPrintJob*>(job.get());
    if (!own) return;
    CModalPreviewDlg dialog(own->TakeHandler());
    dialog.DoModal();
  }
  // A preview window beside the main window's others; without a main window to hold it (a program that has not
  // shown one yet) the preview is the modal one, which owns the job as the window would.
  void OpenPreviewWindow(std::unique_ptr<CPrintJob> job, bool maximized) override {
    auto* own = dynamic_cast<CHandlerPrintJob*>(job.get());
    if (!own) return;
    if (!MainFrame()) {
      ShowModalPreview(std::move(job));
      return;
    }
    CPreviewMDI::Open(own->TakeHandler(), maximized);
  }
  bool HasActiveChild() override { return MainFrame() && MainFrame()->MDIGetActive(); }
  bool IsActiveChildMaximized() override {
    BOOL maximized = FALSE;
    return MainFrame() && MainFrame()->MDIGetActive(&maximized) && maximized;
  }

 private:
  static CMDIFrameWnd* MainFrame() {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return frame && frame->m_hWnd && frame->m_hWndMDIClient ? frame : nullptr;
  }
};

// The long-text dialog's text as a print document: the dialog prints through it onto the job's line printer.
class CLongTextPrintData : public CPrintData {
 public:
  explicit CLongTextPrintData(CMLTextDlg& dialog) : dialog_(dialog) {}
  int PrintWithContext(CPrintInfoStruct*) override { return Print(0); }
  int Print(uint32_t) override {
    CToDocument printer(*this);
    dialog_.PrintWithContext(printer);
    return 0;
  }

 private:
  class CToDocument : public CLongTextPrinter {
   public:
    explicit CToDocument(CPrintData& document) : document_(document) {}
    void PrintText(const char* text, const char* fontFace, int fontSize, int width, int scale) override {
      document_.PrintText(text, fontFace, fontSize, width, scale, false, false, false);
    }
    void NewPage() override { document_.NewPage(); }

   private:
    CPrintData& document_;
  };

  CMLTextDlg& dialog_;
};

// The dialog's "Skriv ut ...": its text on the printer, with the dialog's print setting.
void PrintLongText(CMLTextDlg& dialog, int printSetting) {
  CLongTextPrintData data(dialog);
  CPrintInfoStruct info;
  info.pageSetting = printSetting;
  PrintOrPreview(&data, false, 1, true, &info);
}

CProgramPrintServices& Services() {
  static CProgramPrintServices services;
  return services;
}

}  // namespace

std::unique_ptr<CPrintHandler> NewPrintHandler(bool preview, int32_t pageValue) {
  auto handler = std::make_unique<CPrintHandler>();
  handler->preview = preview;
  handler->pageValue = pageValue;
  return handler;
}

void InstallPrintServices() {
  SetPrintServices(&Services());
  SetLongTextPrintLauncher(&PrintLongText);
}

void RemovePrintServices() {
  CPrintServices* previous = SetPrintServices(nullptr);
  if (previous != &Services()) SetPrintServices(previous);
  LongTextPrintLauncher launcher = SetLongTextPrintLauncher(nullptr);
  if (launcher != &PrintLongText) SetLongTextPrintLauncher(launcher);
}
