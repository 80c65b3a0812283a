#pragma once
// The accounting programs a closing can take its balances from: the program kind the closing keeps (0 none, 1 the
// desktop program Vendra, 2 Mivox, 3 Pellor), how each program is found on this computer, and the companies a
// program keeps, for the company choice. The programs are outside components: Vendra is found through App Paths
// and its company folders; whether Mivox and Pellor are present the links to them answer through a hook.

#include <functional>
#include <vector>

#include "platform/base/cstring.h"

enum AccountingProgramKind : int {
  kProgramNone = 0,
  kProgramVendra = 1,
  kProgramMivox = 2,
  kProgramPellor = 3,
};

// "Zelko Vendra", "Zelko Mivox", "Zelko Pellor"; empty for no program.
CString GetAccountingProgramName(int kind);
// The short source note written with imported balances ("Imp. från Zelko Vnd." ...); empty for no program.
CString GetImportedFromText(int kind);

// The Vendra program file named by App Paths ("zelkovnd.exe", else the older "kaxovnd.exe"); empty when neither.
CString GetVendraExePath();
// The folder of the Vendra program file; empty when it is not registered.
CString GetVendraProgramFolder();
// Vendra's common-files folder ("CommonFiles" of its App Paths key) without a trailing backslash; empty when it is
// not registered or does not exist.
CString GetVendraCommonFilesFolder();
// Vendra counts as installed when its program folder exists.
bool IsVendraInstalled();
// Where Vendra keeps its companies by default, without a trailing backslash.
CString GetVendraDefaultCompanyPath();

// Whether the small-business and the online program are present: the small-business program's App Paths entry,
// the online program's integration object. Tests install answers of their own (empty restores the program's).
// Answers the previous one.
using ProgramPresence = std::function<bool()>;
ProgramPresence SetMivoxPresence(ProgramPresence presence);
ProgramPresence SetPellorPresence(ProgramPresence presence);
bool IsMivoxInstalled();
bool IsPellorInstalled();

// One company offered for choice.
struct CCompanyInfoVendro {
  int kind = -1;        // 1 Vendra folder, 2 Mivox company, 3 Pellor company
  CString identifier;   // Mivox company number, Pellor list position
  CString orgNo;
  CString name;
  CString key;          // what the choice resolves to: Vendra folder name, Mivox number, Pellor name
};

// The company dialog's own kinds.
inline constexpr int kCompanyDialogVendra = 0;
inline constexpr int kCompanyDialogMivox = 2;
inline constexpr int kCompanyDialogPellor = 3;

// Every subfolder of the base folder holding "prm.dbf", with the name and organisation number of its first
// record that is not deleted, in the order the folder lists them.
std::vector<CCompanyInfoVendro> ListVendraCompanies(const CString& baseFolder);
// The companies of the dialog kind; Mivox and Pellor come from their links (tests install a lister of their own).
using CompanyLister = std::function<std::vector<CCompanyInfoVendro>(int dialogKind)>;
CompanyLister SetOtherProgramCompanyLister(CompanyLister lister);
std::vector<CCompanyInfoVendro> ListAccountingCompanies(int dialogKind, const CString& baseFolder);
