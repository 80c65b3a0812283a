/*
 * Builds report lines for a closing being opened and appends them to the caller's vector.
 * AddLoadReportLines drives it: for the oldest file versions it runs two template checks into
 * local finding lists and flattens these into text. It then walks the appendix tree twice, once
 * for new layouts and once for smaller changes. Both walks share ReportAppendices and differ in
 * the predicate, which looks the form type up in a version table.
 */
#include "closing/checks/loadreport.h"

#include <algorithm>
#include <initializer_list>

#include "closing/checks/ccheck.h"
#include "closing/checks/statementchecks.h"
#include "closing/checks/templatechecks.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/filesystem/paths.h"
#include "framework/values/format.h"
#include "platform/base/hook.h"

namespace {

// The form types of the appendix tables, by the file version below which they qualify.
struct CAppendixVersionRow {
  // Exclusive bound: the row {51, {34}} takes in type 34 at file version 50 but not at 51.
  int32_t below;
  std::initializer_list<int32_t> types;
};

constexpr int32_t kDepreciationFormType = 35;  // form 022: new layout only for depreciation kind 1

// A type may stand in several rows, and the highest bound then decides: 107 stands under 100, 103
// and 107, so version 105 still qualifies. Type 109 stands only under 100, so version 102 does
// not.
const CAppendixVersionRow kNewLayoutRows[] = {
    {51, {34}},
    {41, {35, 73, 74, 76, 79, 80}},
    {33, {82, 83, 84, 85, 86, 87, 88}},
    {64, {97}},
    {74, {78}},
    {91, {94, 95, 103}},
    {100, {107, 108, 109}},
    {103, {100, 102, 107, 108, 111, 112, 113, 114}},
    {107, {100, 102, 107, 108, 111, 112, 113, 114, 116, 117, 118, 119}},
};

// Read by the same rule as the table above: type 81 stands under 67 and 69, so version 68
// qualifies through the second of these rows.
const CAppendixVersionRow kChangedRows[] = {
    {44, {28, 33, 34, 62, 71}},
    {67, {81}},
    {69, {42, 81}},
    {73, {28, 75}},
    {74, {99}},
    {96, {75}},
    {97, {107, 108, 109}},
    {101, {75, 100}},
    {103, {115}},
    {105, {119}},
    {106, {93}},
    {107, {28, 71, 75, 93}},
    {117, {120, 122, 123, 124, 125}},
    {119, {110}},
};

// Before this version a closing kept its statements in the combined tree that the opening converts.
constexpr int32_t kLoadReportOwnCopiesVersion = 33;

// Appendix tree nodes of this kind are appendices (the others are groups).
constexpr int32_t kAppendixNodeKind = 1;

using KindQuery = CHook<DepreciationKindQuery, struct KindQueryTag>;

template <size_t N>
bool TypeQualifies(const CAppendixVersionRow (&rows)[N], int32_t formType, int32_t fileVersion) {
  return std::any_of(std::begin(rows), std::end(rows), [&](const CAppendixVersionRow& row) {
    return fileVersion < row.below &&
           std::find(row.types.begin(), row.types.end(), formType) != row.types.end();
  });
}

CString HeaderField(CBlkData& form, int fieldId) {
  // Zeroed so that the result is an empty string if the call writes nothing.
  char buffer[256] = {};
  form.GetFieldText(fieldId, nullptr, nullptr, buffer, sizeof buffer, nullptr);
  return buffer;
}

using NodeQualifies = bool (*)(CBlkData& form, int32_t fileVersion);

// One heading line before the first qualifying appendix, then one line for each.
void ReportAppendices(std::vector<CString>& lines, int32_t fileVersion, NodeQualifies qualifies,
                      const char* heading) {
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  bool first = true;
  for (int i = 0; i < tree.GetCount(); ++i) {
    const CBilageNodeInfo* node = CBilageTreeNodePtrList::Node(tree.GetAt(i));
    // Groups and nodes without a form give null here and are skipped, so they neither print a line
    // nor bring out the heading.
    CBlkData* form = node && node->kind == kAppendixNodeKind ? node->GetForm() : nullptr;
    if (!form || !qualifies(*form, fileVersion)) continue;
    // Written only once a form has qualified; with no qualifying appendix the report gets no
    // heading either.
    if (first) lines.push_back(heading);
    first = false;
    // The form base keeps the appendix text (header field 40) as the form's title.
    lines.push_back(Format("'%s %s'", HeaderField(*form, kFieldAppendixNumber), form->GetTitleText()));
  }
}

bool HasOldCombinedTree() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && FileExists(closing->GetBinFolder() + "TrBmall.bin");
}

}  // namespace

DepreciationKindQuery SetDepreciationKindQuery(DepreciationKindQuery query) { return KindQuery::Set(query); }

// A zero or negative count gives an empty string.
CString MakeSpaces(int count) {
  CString spaces;
  for (int i = 0; i < count; ++i) spaces += ' ';
  return spaces;
}

// Each tab becomes the same number of blanks wherever it stands; nothing is aligned to columns.
CString ExpandTabs(const CString& text, int count) {
  CString expanded = text;
  expanded.Replace("\t", MakeSpaces(count));
  return expanded;
}

void AppendFindingLines(const CCheck& check, std::vector<CString>& lines, bool withText) {
  if (withText) {
    // Tabs are expanded before the trim, so a leading tab in a finding's text leaves no
    // indentation behind.
    CString text = ExpandTabs(check.GetText(), 3);
    lines.push_back(text.Trim());
  }
  // The chain starts with the check itself, so its own reference comes before those linked behind
  // it.
  for (const CCheck* link = &check; link; link = link->GetNext()) lines.push_back(ExpandTabs(link->GetReference(), 3));
}

void AppendFindingsToReport(std::vector<CString>& lines, const CCheckList& list, bool firstText) {
  bool first = true;
  for (int i = 0; i < list.GetCount(); ++i) {
    const CCheck* check = list.GetAt(i);
    if (check->IsHeader()) continue;
    AppendFindingLines(*check, lines, first && firstText);
    // Cleared only after a real finding, so a heading at the top of the list does not use up the
    // one text that firstText allows.
    first = false;
  }
}

// The findings live in a list local to the call, so they are turned into lines before it returns.
// The result is true whether or not there were findings.
bool ReportBaseAccountOverlapsOnLoad(std::vector<CString>& lines) {
  CCheckList list;
  CheckBaseAccountPlacement(list, true, true);
  AppendFindingsToReport(lines, list, false);
  return true;
}

bool ReportTemplateAccountsOnLoad(std::vector<CString>& lines) {
  CCheckList list;
  CheckAccountsMissingInTemplate(list);
  AppendFindingsToReport(lines, list, true);
  return true;
}

bool HasNewLayoutForAppendixType(int32_t formType, int32_t fileVersion, int32_t depreciationKind) {
  // Form type 35 with another kind than 1 is refused at every version; with kind 1 the table
  // decides, so version 40 qualifies and 41 does not.
  if (formType == kDepreciationFormType && depreciationKind != 1) return false;
  return TypeQualifies(kNewLayoutRows, formType, fileVersion);
}

bool IsChangedAppendixType(int32_t formType, int32_t fileVersion) {
  return TypeQualifies(kChangedRows, formType, fileVersion);
}

void ReportAppendicesWithNewLayout(std::vector<CString>& lines, int32_t fileVersion) {
  ReportAppendices(
      lines, fileVersion,
      [](CBlkData& form, int32_t version) {
        const int32_t type = form.GetFormType();
        // The hook is asked only for form type 35. Without a registered query the kind is 1, which
        // leaves the decision to the table. The lambda must stay free of captures, since
        // NodeQualifies is a plain function pointer.
        const int32_t kind = type == kDepreciationFormType && KindQuery::Get() ? KindQuery::Get()(form) : 1;
        return HasNewLayoutForAppendixType(type, version, kind);
      },
      "Följande bilagor finns att skapa med ny layout. Läs mer under Hjälpen till bilagan, F1:");
}

void ReportChangedAppendices(std::vector<CString>& lines, int32_t fileVersion) {
  ReportAppendices(
      lines, fileVersion, [](CBlkData& form, int32_t version) { return IsChangedAppendixType(form.GetFormType(), version); },
      "Följande bilagor bör kontrolleras eftersom vissa mindre förändringar har genomförts. Läs mer under F1:");
}

void AddLoadReportLines(int32_t fileVersion, std::vector<CString>& lines) {
  // Covers versions 0 to 32, and the disk is looked at only for these because the file test comes
  // last. A negative version skips the template findings but lies below every bound in the tables,
  // so each listed form type then qualifies in the two appendix reports.
  if (fileVersion >= 0 && fileVersion < kLoadReportOwnCopiesVersion && HasOldCombinedTree()) {
    ReportBaseAccountOverlapsOnLoad(lines);
    ReportTemplateAccountsOnLoad(lines);
  }
  ReportAppendicesWithNewLayout(lines, fileVersion);
  ReportChangedAppendices(lines, fileVersion);
}
