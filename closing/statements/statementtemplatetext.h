#pragma once
// The text form of statement templates: records in the keyword-line syntax ("#" keyword, fields), Windows-1252
// bytes unconverted, CR LF lines. A single list is "VERSION", its rows, "FILSLUT"; a combined file holds both
// statements, each between "BR"/"BRSLUT" or "RR"/"RRSLUT". A row is its keyword line with the caption (line
// breaks stored as "\n"), then one attribute a line, then "SLUT" and an empty line.

#include "platform/base/cstring.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;
class CSieFile;

// The keywords of the template text, tab-separated in the order of their labels.
inline constexpr char kTemplateRowKeywords[] =
    "RUBRIK\tSUMMA\tLINJE\tTOMRAD\tFILSLUT\tSIDBRYT\tBR\tBRSLUT\tRR\tRRSLUT\tBFL\tARL\tPART\tVERSION\tK2";
inline constexpr char kTemplateAttributeKeywords[] =
    "RADID\tNIVÅ\tINGÅR\tNOTREF\tINTERVALL\tSLUT\tAVRUNDNINGDIFF\tFONTSTORLEK\tFONTFET\tFONTKURSIV\tTILLGÅNGSIDA\tID\t"
    "DELRUBRIK\tFETSUMMA\tRADHÖJD\tGÖMSALDO0\tRUBRIKRAD\tIDXBRL\tINSTANT\tCREDIT";

// Questions about the open closing that the template text asks; the closing document answers them. Without it
// the answers are false.
struct CStatementFilingQueries {
  bool (*isK2WithoutElectronicFiling)() = nullptr;
  bool (*isElectronicK2Filing)() = nullptr;
};
void SetStatementFilingQueries(const CStatementFilingQueries& queries);
bool StatementIsK2WithoutElectronicFiling();
bool StatementIsElectronicK2Filing();

// A caption's line breaks as "\n" (each CR becomes backslash and "n", each LF goes), and back to CR LF. Any other
// control byte, such as a pasted tab, is written as a blank: the reader refuses a template line that holds one.
CString EncodeLineBreaks(const CString& caption);
CString DecodeLineBreaks(const CString& caption);

// One row keyword line with the caption encoded.
bool WriteTextRecord(CSieFile& file, const char* keyword, const CString& caption);
// The lines of one row; account rows and end rows write nothing.
bool WriteTemplateRow(CSieFile& file, const CBrRrMallNodeInfo& row);

// Reads attribute lines into the row up to "SLUT"; an unknown keyword, "{" or "}" also ends the row. False when
// the file ends first.
bool ReadRowAttributes(CSieFile& file, CBrRrMallNodeInfo& row, bool balanceSheet);

// The import of one statement's standard template into the closing (true when imported); the template files'
// loader registers it.
using StatementTemplateReimporter = bool (*)(bool balanceSheet);
void SetStatementTemplateReimporter(StatementTemplateReimporter reimporter);
// For a K2 closing filed electronically: whether the closing's lists are at least as new as the electronic-filing
// templates "Brxbrl.Mal" and "Rrxbrl.Mal". When not, the user is asked whether to import the newer ones; false
// either way.
bool CheckXbrlTemplatesUpToDate();

// Both statements in one file, each left out when its list is empty; false when the file cannot be written.
bool WriteCombinedTemplate(const CString& path, const CBrRrTreeNodePtrList& balanceSheet,
                           const CBrRrTreeNodePtrList& incomeStatement);
