#pragma once
// What the page views and start pages ask of rooms built after them: the closing check's counts and findings, the
// client-handler product's status, and the main frame's opening of appendices and recent forms. Each is missing
// until its room installs it; a start page then leaves the line it feeds empty.

#include <functional>
#include <vector>

#include "platform/base/cstring.h"

class CBlkData;

// One finding of the closing check as a start page shows it.
struct CStartPageFinding {
  CString reference;
  CString text;
};

// The finding groups of the basic-data start page.
constexpr int kFindingsAccounts = 0, kFindingsTemplates = 1;

struct CPageServices {
  // Runs the whole closing check unseen; false when it cannot run.
  std::function<bool(int& errors, int& warnings)> countClosingCheckFindings;
  // The findings of a group's closing-check routines, in order.
  std::function<std::vector<CStartPageFinding>(int group)> startPageFindings;
  // The client-handler product's answer to a request of that kind: fields separated by tabs.
  std::function<CString(int kind, const std::vector<CString>& fields)> invokeClientHandler;
  // The main frame opens the appendix of a number (true when it exists and is no heading).
  std::function<bool(int number)> openAppendixNumber;
  // The OLE handler opens an OLE appendix's block.
  std::function<void(CBlkData& block)> openOleAppendix;
};

// Installs the services and answers the previous ones.
CPageServices SetPageServices(CPageServices services);
const CPageServices& GetPageServices();

// "innehåller %d fel och %d varningar", or empty when the check cannot run.
CString ClosingCheckCountText();
// "%d fel och %d varningar", with "1 varning" for one.
CString FindingCountText(int errors, int warnings);
