/*
 * Runs a heading's choice among its template alternatives and keeps its tree of sub-headings. A
 * choice copies an entry of alts into chosenAlt, so the template entry stays as a source for later
 * choices; SetChosenAlt puts a changed choice aside in previousAlt, from where RestorePreviousAlt
 * takes it back. GetActiveAlt chooses a default when nothing is chosen, so reading a heading can
 * also change and mark it. Regime and DEFAULT conditions are asked of GetReportData at the time of
 * the call. The account search at the end works on the active alternative's expressions.
 */
#include "closing/report/model/reportrub.h"

#include <cctype>
#include <utility>

#include "closing/report/model/reportregime.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/repvisitor.h"
#include "closing/statements/kontobuf.h"

CReportRub::CReportRub(const CString& rubName) : CReportItem(rubName) { notDef.owner = this; }

CReportRub::CReportRub(const CReportRub& other)
    : CReportItem(other),
      CRepTextFormat(other),
      CRepHeadingMarks(other),
      title(other.title),
      noteNo(other.noteNo) {
  // The definition is built up in the new heading and not copied, since its owner pointer must
  // lead to this heading and not to the source.
  notDef.owner = this;
  notDef.SetRefText(other.notDef.refText);
  if (other.chosenAlt) chosenAlt = std::make_unique<CReportAlt>(*other.chosenAlt);
  if (other.previousAlt) previousAlt = std::make_unique<CReportAlt>(*other.previousAlt);
  for (const std::unique_ptr<CReportAlt>& alt : other.alts) alts.push_back(std::make_unique<CReportAlt>(*alt));
}

CReportRub::~CReportRub() = default;

void CReportRub::SetName(const CString& text) {
  name = text;
  SetModified();
}

void CReportRub::SetTitle(const CString& text) {
  title = text;
  SetModified();
}

void CReportRub::SetLevel(int n) {
  level = n;
  SetModified();
}

void CReportRub::SetFormat(const CRepTextFormat& format) {
  CRepTextFormat::operator=(format);
  SetModified();
}

// A note named "NOT Varulager" with noteNo 3 gives "Not 3 Varulager" in mode 1. The reference then
// points into noteTitleBuffer, which the next such call overwrites.
const CString& CReportRub::GetTitle(int mode) {
  if (mode != 1 || !isNote) return name;
  // A note's caption may carry its own "NOT " before the text; the number takes its place.
  CString text = name;
  if (text.GetLength() >= 4 && text.Left(4).CompareNoCase("NOT ") == 0) text = text.Mid(4);
  noteTitleBuffer.Format("Not %d %s", noteNo, text.c_str());
  return noteTitleBuffer;
}

// Works from title, where GetTitle works from name, and strips no "NOT ". Its own buffer lets a
// caller hold both results at once.
const CString& CReportRub::GetHeadingText(int mode) {
  if (mode == 1 && isNote)
    titleBuffer.Format("Not %d %s", noteNo, title.c_str());
  else
    titleBuffer = title;
  return titleBuffer;
}

CRepNotDef& CReportRub::GetNotDef() {
  notDef.owner = this;
  return notDef;
}

int CReportRub::AddSubRub(std::unique_ptr<CReportRub> rub) {
  SetModified();
  subRubs.push_back(std::move(rub));
  return GetSubRubCount() - 1;
}

bool CReportRub::InsertSubRub(int i, std::unique_ptr<CReportRub> rub) {
  if (i < 0 || i >= GetSubRubCount()) return false;
  subRubs.insert(subRubs.begin() + i, std::move(rub));
  SetModified();
  return true;
}

bool CReportRub::DeleteSubRub(int i) { return RemoveSubRub(i) != nullptr; }

std::unique_ptr<CReportRub> CReportRub::RemoveSubRub(int i) {
  if (i < 0 || i >= GetSubRubCount()) return nullptr;
  std::unique_ptr<CReportRub> rub = std::move(subRubs[size_t(i)]);
  subRubs.erase(subRubs.begin() + i);
  SetModified();
  return rub;
}

CReportRub* CReportRub::GetSubRub(int i) const {
  return i >= 0 && i < GetSubRubCount() ? subRubs[size_t(i)].get() : nullptr;
}

CReportRub* CReportRub::FindSubRub(const CString& rubName) const { return GetSubRub(FindSubRubIndex(rubName)); }

int CReportRub::FindSubRubIndex(const CString& rubName) const {
  for (int i = 0; i < GetSubRubCount(); ++i)
    if (subRubs[size_t(i)]->HasName(rubName)) return i;
  return -1;
}

// True means that the heading was found; one that already stands last stays in place, but
// SetModified still runs.
bool CReportRub::MoveSubRubDown(const CString& rubName) {
  const int i = FindSubRubIndex(rubName);
  if (i < 0) return false;
  if (i + 1 < GetSubRubCount()) std::swap(subRubs[size_t(i)], subRubs[size_t(i) + 1]);
  SetModified();
  return true;
}

bool CReportRub::MoveSubRubUp(const CString& rubName) {
  const int i = FindSubRubIndex(rubName);
  if (i < 0) return false;
  if (i > 0) std::swap(subRubs[size_t(i)], subRubs[size_t(i) - 1]);
  SetModified();
  return true;
}

CRepRubIter& CReportRub::InitRubIter(CRepRubIter& iter) {
  iter.Init(&subRubs);
  return iter;
}

// Reaches the chosen alternative and the sub-headings, not alts or previousAlt; SetChosenAlt and
// RestorePreviousAlt mark an alternative that comes into use later.
void CReportRub::MarkAttached() {
  attached = 1;
  if (chosenAlt) chosenAlt->MarkAttached();
  for (const std::unique_ptr<CReportRub>& sub : subRubs) sub->MarkAttached();
}

void CReportRub::MarkFromData() {
  fromData = 1;
  for (const std::unique_ptr<CReportRub>& sub : subRubs) sub->MarkFromData();
}

CString CReportRub::GetAltName(int i) const { return HasAlt(i) ? alts[size_t(i)]->name : CString(); }

CString CReportRub::GetAltDefaultText(int i) const { return HasAlt(i) ? alts[size_t(i)]->defaultText : CString(); }

CReportAlt* CReportRub::FindAlt(const CString& altName) const {
  const bool k2Only = GetReportRegime().IsK2WithoutElectronicFiling();
  for (const std::unique_ptr<CReportAlt>& alt : alts)
    if (alt->HasName(altName) && (!k2Only || alt->k2Alt)) return alt.get();
  return nullptr;
}

// When the default index is -1 or ChooseAlt refuses it, nothing is stored, so the result is null
// and the next call tries again.
CReportAlt* CReportRub::GetActiveAlt() {
  if (!chosenAlt) ChooseAlt(GetDefaultAltIndex());
  return chosenAlt.get();
}

// The first alternative whose DEFAULT condition holds wins. Otherwise index 0 is proposed, or -1
// when the regime needs an XBRL or K2 alternative and the heading has none. The index is a
// proposal: ChooseAlt still tests that alternative's own marks, and index 0 of an empty list ends
// there as null.
int CReportRub::GetDefaultAltIndex() const {
  const IReportData& data = GetReportData();
  for (int i = 0; i < GetAltCount(); ++i) {
    const CReportAlt& alt = *alts[size_t(i)];
    if (alt.hasDefault && data.EvaluateDefaultCondition(alt.defaultText)) return i;
  }
  const CReportRegime regime = data.GetRegime();
  if (regime.electronicFiling) return !regime.k2 || HasXbrlAlt() ? 0 : -1;
  if (regime.k2) return HasK2Alt() ? 0 : -1;
  return 0;
}

bool CReportRub::ChooseAlt(int i) {
  const CReportAlt* alt = GetAlt(i);
  if (!alt) return false;
  const CReportRegime regime = GetReportRegime();
  if (regime.IsElectronicK2() && !alt->xbrlAlt) return false;
  if (regime.IsK2WithoutElectronicFiling() && !alt->k2Alt) return false;
  SetChosenAlt(std::make_unique<CReportAlt>(*alt));
  SetModified();
  return true;
}

bool CReportRub::ChooseAltByName(const CString& altName) {
  const CReportAlt* alt = FindAlt(altName);
  if (!alt) return false;
  SetChosenAlt(std::make_unique<CReportAlt>(*alt));
  return true;
}

// Takes ownership; null clears the choice. An unchanged choice is dropped without touching an
// older previousAlt.
void CReportRub::SetChosenAlt(std::unique_ptr<CReportAlt> alt) {
  // Only a choice the company changed is worth keeping for a way back.
  if (IsChosenAltModified()) previousAlt = std::make_unique<CReportAlt>(*chosenAlt);
  chosenAlt = std::move(alt);
  if (chosenAlt) {
    chosenAlt->fromData = 1;
    // A copy starts unattached, so the mark is set here; without it later edits of the alternative
    // would raise no modified flag.
    if (attached) chosenAlt->MarkAttached();
  }
  SetModified();
}

void CReportRub::RestorePreviousAlt() {
  if (!previousAlt) return;
  // The move empties previousAlt, so there is one step back, and the choice it replaces is lost.
  chosenAlt = std::move(previousAlt);
  chosenAlt->fromData = 1;
  if (attached) chosenAlt->MarkAttached();
  SetModified();
}

void CReportRub::MarkChosenAltModified() {
  if (chosenAlt) chosenAlt->SetModifiedFlag();
}

bool CReportRub::HasXbrlAlt() const {
  for (const std::unique_ptr<CReportAlt>& alt : alts)
    if (alt->xbrlAlt) return true;
  return false;
}

bool CReportRub::AllAltsExportable() const {
  if (alts.empty()) return false;
  for (const std::unique_ptr<CReportAlt>& alt : alts)
    if (!alt->xbrlAlt || alt->xbrlNoExport) return false;
  return true;
}

bool CReportRub::HasK2Alt() const {
  for (const std::unique_ptr<CReportAlt>& alt : alts)
    if (alt->k2Alt) return true;
  return false;
}

bool CReportRub::AllAltsK2Only() const {
  if (alts.empty()) return false;
  for (const std::unique_ptr<CReportAlt>& alt : alts)
    if (!alt->k2Only) return false;
  return true;
}

// An id already set is kept. If GetMaxOwnDocNumber returns 12, the heading gets "E13"; the leading
// E is what IsOwnDocId looks for.
void CReportRub::AssignOwnDocId(IReportCtrl* ctrl) {
  if (!docId.IsEmpty() || !ctrl) return;
  docId.Format("E%d", GetMaxOwnDocNumber(ctrl) + 1);
}

bool CReportRub::IsElectronicK2Doc(const char* id) const {
  return GetReportRegime().IsElectronicK2() && docId.CompareNoCase(id) == 0;
}

void CReportRub::SetChanged() {
  status.SetChanged();
  // The status is part of the data file: the changed mark is to be saved.
  SetModified();
}

// Goes through GetActiveAlt, so the question may itself choose a default. The first table is
// searched, then the texts; an empty text is judged by the alternative's defaultText.
bool CReportRub::ActiveAltUsesAnyAccount(const std::vector<int32_t>& accounts) {
  const CReportAlt* alt = GetActiveAlt();
  if (!alt) return false;
  if (const CRepTabell* table = alt->FirstTabell()) {
    for (int row = 0; row < table->GetRadCount(); ++row)
      for (int col = 0; col < table->rads[size_t(row)]->GetCellCount(); ++col)
        if (ExpressionUsesAccounts(table->GetCellText(col, row), accounts)) return true;
  }
  for (int i = 0; i < alt->GetItemCount(); ++i) {
    const CRepText* text = alt->IsText(i);
    if (text && ExpressionUsesAccounts(text->text.IsEmpty() ? alt->defaultText : text->text, accounts)) return true;
  }
  return false;
}

namespace {

bool RubAccountInInterval(int32_t account, int from, int to) {
  if (from <= account && account <= to) return true;
  // A four-digit interval covers the five- and six-digit accounts under its numbers.
  if (from >= 10000) return false;
  // 193012 against 1930..1939 is cut to 19301 and then 1930, which matches. A four-digit account
  // is not cut, and main != account then ends its test, as it already failed above.
  int32_t main = account;
  while (main >= 10000) main /= 10;
  return main != account && from <= main && main <= to;
}

}  // namespace

bool ExpressionUsesAccounts(const CString& expression, const std::vector<int32_t>& accounts) {
  const int length = expression.GetLength();
  for (int pos = 0; pos < length; ++pos) {
    const char letter = expression[pos];
    if (letter != 'K' && letter != 'k' && letter != 'B' && letter != 'b') continue;
    // Inside a word the letter starts no term ("Bank 1930" names no account).
    if (pos > 0 && std::isalnum(static_cast<unsigned char>(expression[pos - 1]))) continue;
    // A term: the letter, an optional F (last year), an optional ! or - (sign rules), then intervals.
    int at = pos + 1;
    // "BF!8811" passes F and ! and lands on the first 8. In "=K1510-B1519" the minus before B is
    // no letter or digit, so B starts a term of its own.
    if (at < length && (expression[at] == 'F' || expression[at] == 'f')) ++at;
    if (at < length && (expression[at] == '!' || expression[at] == '-')) ++at;
    if (at >= length || !std::isdigit(static_cast<unsigned char>(expression[at]))) continue;
    for (;;) {
      int from = 0;
      int to = 0;
      // The loop relies on the parser moving at past the interval it read; a comma there brings
      // another interval of the same term, anything else ends it.
      if (!CKontoBuf::ParseAccountInterval(expression, at, from, to)) break;
      for (int32_t account : accounts)
        if (RubAccountInInterval(account, from, to)) return true;
      if (at >= length || expression[at] != ',') break;
      ++at;
    }
  }
  return false;
}
