#pragma once
// The folder renames behind the company page. The data folder holds one folder per company, named after its
// organisation number, and the company folder one folder per closing, named after the closing; so a new number
// renames the company folder and a new closing name the closing folder. The lock file of the open closing lies in
// the closing folder: it is let go just before a move and always taken again afterwards, on the folder that is
// current then. A refused or failed rename leaves the folders as they were and answers the warning to show.

#include "platform/base/cstring.h"

class CBaseBokfData;
class CDOrgNo;
class CDString;
class CNVAppData;

inline constexpr char kOrgNoEmpty[] = "Organisationsnummret kan ej vara tomt.";
inline constexpr char kOrgNoForbidden[] = "Organisationsnummret får inte innehålla följande tecken /\\:*?\"<>|.";
inline constexpr char kOrgNoTaken[] = "Organisationsnummret som du angav är redan upptaget.";
inline constexpr char kOrgNoMoveFailed[] =
    "Kan inte ändra organisationsnummer. Inga filer i katalogen får vara öppna och namnet måste vara ett tillåtet "
    "katalognamn.";
inline constexpr char kNameForbidden[] = "Namnet får inte innehålla följande tecken /\\:*?\"<>|.";
inline constexpr char kNameTaken[] = "Namnet som du angav är redan upptaget.";
inline constexpr char kNameMoveFailed[] =
    "Kan inte döpa om katalog till angivet namn. Namnet måste vara ett tillåtet katalognamn.";

// Whether the text holds one of the ten characters / \ : * ? " < > | . that a folder name of a company or a
// closing may not hold.
bool HasForbiddenNameChar(const char* text);

// The company folder of the open closing: the folder above the closing's data folder.
CString GetCompanyFolder(const CNVAppData& company);

// After the company's organisation number was edited (standalone start): when it differs from saved, the company
// folder moves to the start record's data folder + the number's text, the closing's data folder follows and saved
// takes the number. A refusal or failure puts saved back into the company's number. Empty on success or when
// nothing changed, else the warning.
CString RenameCompanyFolder(CBaseBokfData& closing, CNVAppData& company, const CNVAppData& startRecord,
                            CDOrgNo& saved);
// The same for a start by the client-handler product, which moves no folder: only an empty number is refused
// (unless saved was empty too).
CString AcceptOrgNumber(CNVAppData& company, CDOrgNo& saved);

// After the closing's name was edited: when it differs from saved other than in letter case, the closing folder
// moves to the company folder + the name, the data folder follows and saved takes the name. A refusal or failure
// puts saved back into the name. Empty on success or when nothing changed, else the warning.
CString RenameClosingFolder(CBaseBokfData& closing, CNVAppData& company, CDString& saved);
