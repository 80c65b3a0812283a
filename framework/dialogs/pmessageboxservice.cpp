#include "framework/dialogs/pmessageboxservice.h"

#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/services/explorerwindows.h"
#include "platform/ui/messages.h"

namespace {

// The system's Help button flag: only then does the box show its Help button.
constexpr UINT kHelpButtonFlag = 0x4000;

// By the type's low four bits; the system lets Escape close a box only when it has a way out.
constexpr MessageBoxButtonSet kButtonSets[] = {
    {"OK", 1, {IDOK}, IDOK},                                                          // MB_OK
    {"OK;Avbryt", 2, {IDOK, IDCANCEL}, IDCANCEL},                                     // MB_OKCANCEL
    {"&Avbryt;&F\xF6rs\xF6k igen;&Ignorera", -1, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},  // MB_ABORTRETRYIGNORE
    {"&Ja;&Nej;Avbryt", 3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},                        // MB_YESNOCANCEL
    {"&Ja;&Nej", -1, {IDYES, IDNO}, IDNO},                                            // MB_YESNO
    {"&F\xF6rs\xF6k igen;Avbryt", 2, {IDRETRY, IDCANCEL}, IDCANCEL},                  // MB_RETRYCANCEL
    {"Avbryt;&F\xF6rs\xF6k igen;&Forts\xE4tt", 1, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL},
};

int ButtonCount(const MessageBoxButtonSet& set) {
  int count = 0;
  while (count < 3 && set.ids[count] != 0) ++count;
  return count;
}

CPMessageBoxService g_service;
CPBackupMessagePrompts g_backupPrompts;
CPVendroMessageHost g_vendroHost;

}  // namespace

const MessageBoxButtonSet& ButtonSetOfType(UINT type) {
  const UINT index = type & MB_TYPEMASK;
  return kButtonSets[index < std::size(kButtonSets) ? index : 0];
}

int CPMessageBoxService::MessageBox(const char* text, UINT type, UINT helpId) {
  const MessageBoxButtonSet& set = ButtonSetOfType(type);
  const int count = ButtonCount(set);
  const int defaultIndex = int((type & MB_DEFMASK) >> 8);
  const int defaultNumber = defaultIndex < count ? defaultIndex + 1 : 1;
  const UINT shownHelpId = (type & kHelpButtonFlag) ? helpId : 0;
  const int number = PMessageBox(text, set.labels, type & MB_ICONMASK, defaultNumber, set.escapeNumber, shownHelpId);
  return number >= 1 && number <= count ? set.ids[number - 1] : set.unanswered;
}

void CPBackupMessagePrompts::ShowWarning(const CString& text) { ::ShowWarning(text); }

void CPBackupMessagePrompts::ShowInfo(const CString& text) { ::ShowInfo(text); }

int CPBackupMessagePrompts::AskQuestion(const CString& text, UINT buttons) { return ::AskQuestion(text, buttons); }

int CPBackupMessagePrompts::ChooseButton(const CString& text, const CString& labels, int defaultButton,
                                         int escapeValue, bool question) {
  return question ? PMessageBoxQuestion(text, labels, defaultButton, escapeValue)
                  : PMessageBoxInfo(text, labels, defaultButton, escapeValue);
}

void CPBackupMessagePrompts::OpenFolderInExplorer(const CString& folder) { ::OpenFolderInExplorer(folder, true, false); }

void CPVendroMessageHost::ShowWarningBox(const CString& text, const CString& buttons) {
  PMessageBoxWarning(text, buttons, 1, -1, 0);
}

int CPVendroMessageHost::AskQuestionBox(const CString& text, const CString& buttons, int defaultButton,
                                        int escapeValue) {
  return PMessageBoxQuestion(text, buttons, defaultButton, escapeValue);
}

IMessageBoxService* InstallPMessageBoxService() {
  SetBackupPrompts(&g_backupPrompts);
  SetVendroHost(&g_vendroHost);
  return SetMessageBoxService(&g_service);
}
