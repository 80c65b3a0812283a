// The print job's PDF output: the stored pages of a selection written to a PDF file that the user chooses (or
// that the caller names), or to a temporary file that is handed to the mail program as an attachment.

#include <strings.h>

#include <cstdio>

#include "framework/controls/appsupport.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/print/emfpdfwriter.h"
#include "framework/print/pdfpagestream.h"
#include "framework/print/printhandler.h"
#include "framework/print/printstrings.h"
#include "framework/messages/appmessages.h"
#include "framework/filesystem/fileops.h"
#include "framework/text/frameworkstrings.h"
#include "framework/services/mail.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/tempfiles.h"
#include "framework/text/textres.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/winapp.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/specialfolders.h"
#include "platform/gdi/metafile.h"

namespace {

constexpr const char* kPdfPattern = "*.pdf";

bool AnyPageSelected(int pageCount, const CPageSelection& selection) {
  for (int i = 0; i < pageCount; ++i)
    if (selection.Selects(i)) return true;
  return false;
}

// The pages of a job written while they were recorded go out whole: a selection that leaves one out has no pages
// of its own to write.
bool EveryPageSelected(int pageCount, const CPageSelection& selection) {
  for (int i = 0; i < pageCount; ++i)
    if (!selection.Selects(i)) return false;
  return true;
}

CString MailTarget(const char* fileName) { return GetTempFolder("PDFTEMP") + PdfFileName(fileName); }

// The start folder of the save dialog: the application's default folder, else the documents folder, else the
// current one.
CString StartFolder() {
  CAppSupport* app = GetAppSupport();
  CString folder = app ? app->GetDefaultFolder() : CString();
  if (!folder.IsEmpty() && CreateFolderPath(folder)) return folder;
  char documents[MAX_PATH] = {};
  if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, documents) == 0 && documents[0]) return documents;
  return GetCurrentDir();
}

// The file the user chooses; empty when the dialog is cancelled.
CString AskTarget(const CString& startFolder, const char* defaultName) {
  const CString currentDir = GetCurrentDir();
  CString filter;
  filter.Format(LoadResString(IDS_PDF_FILTER), kPdfPattern, kPdfPattern);
  const CString title = LoadResString(IDS_PDF_DIALOG_TITLE);
  const CString proposed = PdfFileName(defaultName);
  CPFileDialog dialog(FALSE, kPdfPattern, proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, nullptr,
                      startFolder);
  dialog.m_ofn.lpstrTitle = title;
  const bool chosen = dialog.DoModal() == IDOK;
  SetCurrentDirectoryA(currentDir);
  return chosen ? dialog.GetPathName() : CString();
}

bool IsReadOnlyFile(const CString& path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

PdfWriteResult WritePdf(CMetaHandleStorage& store, const CPageSelection& selection, const CString& target) {
  CDC display;
  display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CEmfPdfWriter writer(display.m_hDC);
  if (!writer.Open(target, -1.0f, -1.0f)) return PdfWriteResult::CannotOpen;
  writer.SetWindowOrigin(0, 0);
  for (int i = 0; i < store.GetPageCount(); ++i) {
    if (!selection.Selects(i) || AddMetaPage(writer, *store.GetPage(i))) continue;
    writer.Abort();
    return PdfWriteResult::Failed;
  }
  if (writer.Close()) return PdfWriteResult::Written;
  writer.Abort();
  return PdfWriteResult::Failed;
}

}  // namespace

CString PdfFileName(const char* name) {
  RegisterPrintStrings();
  CString file = name && *name ? CString(name) : CString(LoadResString(IDS_PDF_DEFAULT_NAME));
  if (file.GetLength() < 4 || strcasecmp(file.Right(4), ".pdf") != 0) file += ".pdf";
  return file;
}

bool CPrintHandler::PrintToPdf(bool forMail, bool showDoneMessage, CString* folder, const CPageSelection* given,
                               bool useGivenPath, const char* recipients, const char* fileName,
                               const char* defaultName) {
  RegisterFrameworkStrings();
  const CPageSelection selection = given ? *given : CPageSelection{};
  const int pages = GetRecordedPageCount();
  if (!AnyPageSelected(pages, selection) || (stream_ && !EveryPageSelected(pages, selection))) {
    ShowWarningRes(IDS_PDF_PRINT_FAILED);
    return false;
  }
  CString target;
  if (forMail) {
    target = MailTarget(fileName);
  } else {
    if (folder && folder->IsEmpty()) *folder = StartFolder();
    if (folder && useGivenPath) {
      target = *folder;
    } else {
      target = AskTarget(folder ? *folder : StartFolder(), defaultName);
      if (target.IsEmpty()) return false;
      if (folder) *folder = GetFolderOfPath(target);
    }
  }

  // A read-only file is not replaced, as nowhere else in the program; the new file would take its place unasked.
  const bool readOnly = IsReadOnlyFile(target);
  CWinApp* app = AfxGetApp();
  if (app) app->BeginWaitCursor();
  const PdfWriteResult written = readOnly   ? PdfWriteResult::CannotOpen
                                 : stream_ ? stream_->CopyTo(target)
                                           : WritePdf(store_, selection, target);
  if (app) app->EndWaitCursor();
  bool result = written == PdfWriteResult::Written;
  if (written == PdfWriteResult::CannotOpen) {
    CString message;
    message.Format(LoadResString(readOnly ? IDS_PDF_FILE_READ_ONLY : IDS_PDF_FILE_IN_USE),
                   PathAsUserKnowsIt(target).c_str());
    ShowWarning(message);
  } else if (written == PdfWriteResult::Failed) {
    ShowWarningRes(IDS_PDF_CREATE_FAILED);
  }

  if (forMail) {
    if (result) {
      // The mail layer copies the attachment before it returns, so the file may go afterwards.
      const CString parameters = CString(recipients ? recipients : "") + "\x01\x01\x01\x01\x01" + target;
      if (SendMail(parameters, true) == MAPI_E_FAILURE) {
        ShowWarningRes(IDS_NO_MAIL_PROGRAM);
        result = false;
      }
    }
    DeleteFileA(target);
  }
  if (!result || !showDoneMessage) return result;
  const CString question = LoadResString(forMail ? IDS_PDF_MAIL_DONE : IDS_PDF_DONE);
  return PMessageBoxQuestion(question, LoadResString(IDS_PREVIEW_OR_CLOSE), 2, 1, 0) == 2;
}
