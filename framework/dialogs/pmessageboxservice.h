#pragma once
// The application message box of the framework's message functions (ShowWarning, ShowInfo, AskQuestion ...) on
// the framework message box: the system's button sets become Swedish button labels, the chosen button's number
// becomes the system's button id, Escape answers Cancel where the set has one (and OK for a lone OK).

#include "framework/files/backupprompts.h"
#include "framework/files/vendrohost.h"
#include "framework/messages/messageboxservice.h"

class CPMessageBoxService : public IMessageBoxService {
 public:
  int MessageBox(const char* text, UINT type, UINT helpId) override;
};

// The box type's labels, escape answer (a button number, -1 none), the id of each button number, and the answer
// when no box could be shown (the way out that changes nothing).
struct MessageBoxButtonSet {
  const char* labels;
  int escapeNumber;
  int ids[3];
  int unanswered;
};
const MessageBoxButtonSet& ButtonSetOfType(UINT type);

// What the archive engine shows, on the same boxes: the message functions, the framework message box for button
// lists, and the file manager for a finished backup's folder.
class CPBackupMessagePrompts : public CPBackupPrompts {
 public:
  void ShowWarning(const CString& text) override;
  void ShowInfo(const CString& text) override;
  int AskQuestion(const CString& text, UINT buttons) override;
  int ChooseButton(const CString& text, const CString& labels, int defaultButton, int escapeValue,
                   bool question) override;
  void OpenFolderInExplorer(const CString& folder) override;
};

// The accounting-program interface's warnings and questions on the framework message box, with the interface's
// own button labels; files and the registry as the system host has them.
class CPVendroMessageHost : public CVendroSystemHost {
 public:
  void ShowWarningBox(const CString& text, const CString& buttons) override;
  int AskQuestionBox(const CString& text, const CString& buttons, int defaultButton, int escapeValue) override;
};

// Installs the framework message box as the application message box, and as the archive engine's prompts and the
// accounting-program interface's boxes, for the rest of the run; the program's start-up calls it once (tests install their scripted box instead). Answers
// the message box service it replaced.
IMessageBoxService* InstallPMessageBoxService();
