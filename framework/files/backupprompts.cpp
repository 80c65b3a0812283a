#include "framework/files/backupprompts.h"

#include "framework/messages/logsink.h"

namespace {

CPBackupPrompts* registered = nullptr;

// Unanswered questions count as cancelled: nothing is overwritten or deleted without a user's yes.
int UnansweredQuestion(UINT buttons) { return buttons == kButtonsYesNo ? kAnswerNo : kAnswerCancel; }

}  // namespace

void SetBackupPrompts(CPBackupPrompts* prompts) { registered = prompts; }

void BackupWarning(const CString& text) {
  if (registered) return registered->ShowWarning(text);
  WriteLogSink(text);
}

void BackupInfo(const CString& text) {
  if (registered) registered->ShowInfo(text);
}

int BackupQuestion(const CString& text, UINT buttons) {
  return registered ? registered->AskQuestion(text, buttons) : UnansweredQuestion(buttons);
}

int BackupChooseButton(const CString& text, const CString& labels, int defaultButton, int escapeValue,
                       bool question) {
  return registered ? registered->ChooseButton(text, labels, defaultButton, escapeValue, question) : escapeValue;
}

void BackupOpenFolder(const CString& folder) {
  if (registered) registered->OpenFolderInExplorer(folder);
}
