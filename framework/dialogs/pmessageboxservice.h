#pragma once
// The application message box of the framework's message functions (ShowWarning, ShowInfo, AskQuestion ...) on
// the framework message box: the system's button sets become Swedish button labels, the chosen button's number
// becomes the system's button id, Escape answers Cancel where the set has one (and OK for a lone OK).

#include "framework/types/messageboxservice.h"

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

// Installs the framework message box as the application message box for the rest of the run; the program's
// start-up calls it once (tests install their scripted box instead). Answers the service it replaced.
IMessageBoxService* InstallPMessageBoxService();
