#pragma once
// What the archive engine's default hooks show the user: warnings, information, questions and a message box with
// a list of buttons, and the explorer window of a finished backup's folder. The application registers the
// message functions of the dialog toolkit here at start-up; until then warnings go to the log sink, information
// goes nowhere, and every question is answered as cancelled.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// The platform message box's answers and button sets as the engine uses them.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
inline constexpr UINT kButtonsOkCancel = 1;
inline constexpr UINT kButtonsYesNo = 4;

class CPBackupPrompts {
 public:
  virtual ~CPBackupPrompts() = default;
  virtual void ShowWarning(const CString& text) = 0;
  virtual void ShowInfo(const CString& text) = 0;
  // A question with the question icon and the buttons of kButtonsOkCancel or kButtonsYesNo; the chosen answer.
  virtual int AskQuestion(const CString& text, UINT buttons) = 0;
  // The framework's message box with one button per ';'-separated label: the chosen button counted from 1, or
  // escapeValue for Escape. question chooses the question icon, else the information icon.
  virtual int ChooseButton(const CString& text, const CString& labels, int defaultButton, int escapeValue,
                           bool question) = 0;
  virtual void OpenFolderInExplorer(const CString& folder) = 0;
};

// The registered prompts (none by default); the registration is not owned.
void SetBackupPrompts(CPBackupPrompts* prompts);

void BackupWarning(const CString& text);
void BackupInfo(const CString& text);
int BackupQuestion(const CString& text, UINT buttons);
int BackupChooseButton(const CString& text, const CString& labels, int defaultButton, int escapeValue,
                       bool question);
void BackupOpenFolder(const CString& folder);
