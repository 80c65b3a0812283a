#pragma once
// The two XML files of the audit material: "FJM_Atgarder.xml" with the closing's general and annual-report action
// lists and their comments, and "FJM_ATG.xml" with the XML each form appendix writes of itself (today the closing
// appendix, with its action rows). Both are Windows-1252 text, as the program's texts are, and say so in their
// declaration.

#include "platform/base/cstring.h"

class CPFileProgress;
class CPXMLWriter;
struct CAtgardPost;

inline constexpr char kAuditActionsXmlFile[] = "FJM_Atgarder.xml";
inline constexpr char kAuditAppendixXmlFile[] = "FJM_ATG.xml";

// One "Atgard" element of an action row.
void WriteActionRowXml(const CAtgardPost& row, CPXMLWriter& writer);
// The files' texts, of the program's action lists and the open closing.
CString BuildActionsXml();
CString BuildAppendixActionsXml();
// Write the files into the folder (with its trailing backslash), replacing what is there; a file that cannot be
// written leaves the folder as it was, and is not reported: the audit package then lacks it.
bool ExportActionsXml(const CString& folder, CPFileProgress* progress);
bool ExportAppendixActionsXml(const CString& folder, CPFileProgress* progress);
