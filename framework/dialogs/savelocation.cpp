#include "framework/dialogs/savelocation.h"

#include "framework/controls/appsupport.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/dialogs/selectfolderdialog.h"
#include "framework/filesystem/fileops.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/filesystem/paths.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "platform/appfw/winapp.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/base/specialfolders.h"

namespace {

constexpr int kAnswerDefaultFolder = 1;
constexpr int kAnswerFolderTried = 2;
constexpr int kSavelocationAnswerCancel = 3;
constexpr DWORD kPickerOptions = 4;
constexpr const char* kFloppyRoot = "A:\\";

// The application's wait cursor for the whole call, when there is an application.
class CWaitCursorScope {
 public:
  CWaitCursorScope() : app_(AfxGetApp()) {
    if (app_) app_->BeginWaitCursor();
  }
  ~CWaitCursorScope() {
    if (app_) app_->EndWaitCursor();
  }
  CWaitCursorScope(const CWaitCursorScope&) = delete;
  CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

 private:
  CWinApp* app_;
};

CString DefaultFolder() {
  CAppSupport* support = GetAppSupport();
  return support ? support->GetDefaultFolder() : CString();
}

CString BuildQuestion(const CString& tried, const char* messageFormat) {
  CString question = messageFormat && *messageFormat ? Format(messageFormat, PathAsUserKnowsIt(tried))
                                                     : FormatRes(IDS_CANNOT_CREATE_FILE, PathAsUserKnowsIt(tried));
  if (!StrEqualNoCase(GetFolderOfPath(tried), kFloppyRoot)) {
    question += FormatRes(IDS_SAVE_IN_OTHER_FOLDER,
                          PathAsUserKnowsIt(SpecialFolderToDisplayName(DefaultFolder(), CSIDL_PERSONAL)));
  }
  return question;
}

// The folder the user picks, starting in start (made first when missing); empty when the user cancels.
CString PickFolder(const CString& start) {
  CreateFolderPath(start);
  CSelectFolderDialog picker(kPickerOptions, LoadResString(IDS_FOLDER_FILTER), AfxGetMainWnd(), start);
  return picker.DoModal() == IDOK ? picker.GetChosenFolder() : CString();
}

}  // namespace

bool OpenFileWithFolderRetry(CFile& file, const char* path, UINT openFlags, const char* messageFormat,
                             CString* finalPath) {
  RegisterFrameworkStrings();
  const CWaitCursorScope wait;
  CString tried = path;
  CreateFolderPath(GetFolderOfPath(tried));
  for (;;) {
    if (finalPath) *finalPath = tried;
    if (file.Open(tried, openFlags | CFile::modeCreate)) return true;
    const int answer = PMessageBoxQuestion(BuildQuestion(tried, messageFormat),
                                           LoadResString(IDS_SAVE_IN_OTHER_FOLDER_ANSWERS), 1, kSavelocationAnswerCancel);
    if (answer != kAnswerDefaultFolder && answer != kAnswerFolderTried) return false;
    CString folder = PickFolder(answer == kAnswerDefaultFolder ? DefaultFolder() : GetFolderOfPath(tried));
    if (folder.IsEmpty()) return false;
    AppendPathSimple(folder, GetFileNameOfPath(path));
    tried = folder;
  }
}
