#pragma once
// The electronic filing of a K2 annual report with the Companies Registration Office, run by the main window's
// command and by the lock-and-export page: the prerequisites, the three instance documents written into "tmpxbrl"
// under the data folder, the filing service's check and, after the user agrees, its submission (on a bureau start
// a copy into the client's folder instead), the filed stamp and the offer to lock the closing. Every outcome is
// told through the message box and the message list; nothing here throws.

#include <functional>

#include "platform/base/cstring.h"

class CFrameCommandTable;

inline constexpr unsigned kCmdFileAnnualReport = 33155;
inline constexpr char kFilingFolderName[] = "tmpxbrl";

// The writers of the three instance documents, each given the file's path: false when a check refused, the user
// cancelled or the file could not be written (the writer has told why). The report's XBRL room's writers unless a
// test installs its own.
struct CXbrlInstanceWriters {
  std::function<bool(const CString& path)> annualReport;
  std::function<bool(const CString& path)> auditReport;
  std::function<bool(const CString& path)> participant;
};
// Installs the writers and answers the previous ones. Without a writer its document counts as refused.
CXbrlInstanceWriters SetXbrlInstanceWriters(CXbrlInstanceWriters writers);

// The whole filing, under a wait cursor.
void FileAnnualReport();
// Registers the menu command with the main window's command table: a loaded closing with its annual report, filed
// electronically under K2.
void RegisterFilingCommands(CFrameCommandTable& table);
// The conditions of electronic filing in their order; the first that fails has told the user and answers false.
bool CheckFilingPrerequisites();
// The service's check of the three files: true when it accepted them. errors and warnings are built line by line.
bool CheckAnnualReport(const CString& annualReportPath, const CString& auditReportPath,
                       const CString& participantPath, CString& errors, CString& warnings);
// The submission: true when the Office accepted the filing, with its receipt. A bureau start submits nothing and
// answers false.
bool SubmitAnnualReport(const CString& annualReportPath, const CString& auditReportPath,
                        const CString& participantPath, CString& errors, CString& receipt);
// The login e-mail address and the customer page's company id; a standalone start without a company id looks it
// up by the company's organisation number and keeps what it found.
void GetFilingCredentials(CString& email, CString& companyId);
// The dotted IPv4 text of the first address of the local host name; empty when there is none.
CString GetLocalIPAddress();
// The whole file as text; empty when the file cannot be read.
void ReadFileToString(const CString& path, CString& text);
// Shows the text in the message list: the title, then the heading, one entry a tab-separated piece of the text
// and the closing text (heading and closing text only when not empty).
void ShowFilingMessages(const CString& text, const char* title, const char* heading, const char* closing);
