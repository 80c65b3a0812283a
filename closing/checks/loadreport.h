#pragma once
// The lines that the opening of a closing adds to its conversion report: the findings of the template checks for
// the oldest closings, whose statements were converted, and for every closing the appendices that now have a new
// layout and those whose form has had smaller changes since the closing's file version.

#include <cstdint>
#include <vector>

#include "platform/base/cstring.h"

class CBlkData;
class CCheck;
class CCheckList;

// Tabs as that many blanks.
CString ExpandTabs(const CString& text, int count);
CString MakeSpaces(int count);

// A finding as lines: its text (when asked for, tabs as three blanks, trimmed), its reference and the references
// of the findings chained behind it. Headings are passed over.
void AppendFindingLines(const CCheck& check, std::vector<CString>& lines, bool withText);
void AppendFindingsToReport(std::vector<CString>& lines, const CCheckList& list, bool firstText);

// The whole-template base-account overlaps as reference lines only.
bool ReportBaseAccountOverlapsOnLoad(std::vector<CString>& lines);
// The missing-account check's findings, the first with its text.
bool ReportTemplateAccountsOnLoad(std::vector<CString>& lines);

// Whether an appendix of the form type, in a closing of the file version, has a new layout to be made with, or has
// had smaller changes. depreciationKind is the form 022's kind (1 for type letter A or an unknown letter).
bool HasNewLayoutForAppendixType(int32_t formType, int32_t fileVersion, int32_t depreciationKind = 1);
bool IsChangedAppendixType(int32_t formType, int32_t fileVersion);
void ReportAppendicesWithNewLayout(std::vector<CString>& lines, int32_t fileVersion);
void ReportChangedAppendices(std::vector<CString>& lines, int32_t fileVersion);

// The form 022 answers its depreciation kind through this hook once it exists; until then every such appendix
// counts as kind 1.
using DepreciationKindQuery = int32_t (*)(CBlkData& form);
DepreciationKindQuery SetDepreciationKindQuery(DepreciationKindQuery query);

// All the lines above for a closing being opened, as the closing document's conversion report asks for them.
void AddLoadReportLines(int32_t fileVersion, std::vector<CString>& lines);
