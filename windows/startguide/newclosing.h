#pragma once
// The main window's command "Nytt fjolmar...": a closing of one fiscal year for one company, built in a work
// folder "~tmp #n" of the company folder while the start guide's pages collect what it needs, filled from an SIE
// file, the accounting program, a previous closing or a chart typed by hand, then given its name, saved and
// shown. Cancelling at any point removes everything the run made; a journal of the folders it made
// (guidejournal.h) lets the next start remove them when the program is killed before the closing is saved.

#include <functional>

#include "platform/base/cstring.h"

class CFrameCommandTable;
class CWnd;

inline constexpr unsigned kCmdNewClosing = 33062;

// What the command needs of the rooms above it; the main window installs them.
struct CNewClosingHooks {
  // Closes the closing's windows but the information page and saves it; false when one stayed open or saving
  // failed (the user was told).
  std::function<bool()> closeAndSave;
  // The open dialog, shown when the guide is left from its company page or cancelled with no closing to go back to.
  std::function<void()> showOpenDialog;
  // Opens again the closing of the folder that the guide closed before it asked; false when it is not open
  // afterwards.
  std::function<bool(const CString& closingFolder)> reopenClosed;
  // Asks the company type of an existing company whose keyword file holds none and writes it there; 1 to 4, or 0
  // when the user went back.
  std::function<int(const CString& orgNo, const CString& companyName)> askCompanyType;
  // Saves the finished closing; false when it could not be written.
  std::function<bool()> saveClosing;
  // The frame's title after the current closing changed.
  std::function<void()> refreshTitle;
};
// Installs the hooks and answers the previous ones.
CNewClosingHooks SetNewClosingHooks(CNewClosingHooks hooks);

// Whether the information page may stay closed when a closing starts; the application answers. Without an answer
// it is shown, and the guide leaves the page where it is. Answers the previous one.
using InformationPageSkip = std::function<bool()>;
InformationPageSkip SetInformationPageSkip(InformationPageSkip skip);

// The command; true when a new closing was made and is open.
bool OnNewClosing(CWnd* frame);
// Registers the command with the main window's command table.
void RegisterStartGuideCommands(CFrameCommandTable& table);
