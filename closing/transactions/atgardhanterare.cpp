/*
 * Keeps the rows of the closing's action lists and the template entries from which new rows are
 * made. Templates are loaded from file, MarkTemplatesInUse compares them with the rows, a caller
 * sets the wanted entries to kIngarChosen, and CreateFromChosenTemplates turns those into rows.
 * The appendix list works the same way but also ties rows and entries to an appendix through Kod.
 * The list methods here do not call SetClosingModified themselves, so a caller that changes rows
 * has to do it.
 */
#include "closing/transactions/atgardhanterare.h"

#include <algorithm>

#include "closing/document/data/basebokfdata.h"
#include "closing/settings/appfolders.h"
#include "framework/messages/appmessages.h"
#include "platform/base/drives.h"

namespace {

// Reads a template file into entries; a file that cannot be read is reported and gives none.
std::vector<CActionTemplateEntry> ReadTemplateEntries(const CString& path, bool appendixFile) {
  // Parsing starts only after a successful read; on failure the user sees a warning and the caller
  // gets an empty vector, the same as for a file without entries.
  std::vector<CString> lines;
  if (!ReadActionTemplateLines(path, lines)) {
    CString message;
    message.Format("Kan inte läsa '%s'.", PathAsUserKnowsIt(path).c_str());
    ShowWarning(message);
    return {};
  }
  return ParseActionTemplate(lines, appendixFile);
}

template <class Entry>
CString TemplateTextOf(const std::vector<std::unique_ptr<Entry>>& templates, int32_t number) {
  // The first entry with the number wins if a number occurs twice. An unknown number gives an
  // empty string.
  for (const auto& entry : templates)
    if (entry->Nr == number) return entry->Kontroll;
  return CString();
}

template <class Entry>
int32_t NextFreeNumber(const std::vector<std::unique_ptr<Entry>>& templates, const CAtgardLista& rows) {
  // Rows count as well as templates, since a row may carry a number that no template has. With
  // templates up to 12 and rows 3 and 15 the result is 16; starting from 0 makes two empty lists
  // give 1.
  int32_t highest = 0;
  for (const auto& entry : templates) highest = std::max(highest, entry->Nr);
  for (int i = 0; i < rows.GetCount(); ++i) highest = std::max(highest, rows.GetAt(i)->Nr);
  return highest + 1;
}

}  // namespace

CAtgardPost* CAtgardLista::GetAt(int index) const {
  // The range is tested on the signed index, because the cast below would turn a negative one into
  // a huge position.
  if (index < 0 || index >= GetCount()) return nullptr;
  return rows_[size_t(index)].get();
}

void CAtgardLista::Add(std::unique_ptr<CAtgardPost> row) {
  if (row) rows_.push_back(std::move(row));
}

// Destroys the row, so pointers to it from GetAt become invalid. Later rows move down one index
// but keep their addresses.
bool CAtgardLista::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return false;
  rows_.erase(rows_.begin() + index);
  return true;
}

void CAtgardLista::SortByNr() {
  // Stability matters in the appendix list, where the same Nr can stand on several appendices.
  // Only the owning pointers move, so row addresses survive a sort while indexes do not.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const std::unique_ptr<CAtgardPost>& a, const std::unique_ptr<CAtgardPost>& b) {
                     return a->Nr < b->Nr;
                   });
}

void CAtgardLista::StartNewYear() {
  for (const auto& row : rows_) row->StartNewYear();
}

void CStandardAtgardHanterare::LoadTemplates() {
  // Kind 1 reads the report file; every other kind falls back to the general one.
  LoadTemplatesFrom(GetMallFilePath(kind_ == 1 ? kReportTemplateFile : kGeneralTemplateFile));
}

void CStandardAtgardHanterare::LoadTemplatesFrom(const CString& path) {
  // The old entries go before the file is read, so a failed read leaves the list empty rather than
  // stale. Pointers from GetTemplateAt do not survive a reload, and the new entries start as
  // kIngarNot.
  templates_.clear();
  for (CActionTemplateEntry& entry : ReadTemplateEntries(path, false))
    templates_.push_back(std::make_unique<CAllaStandardAtgardPost>(
        CAllaStandardAtgardPost{entry.Nr, std::move(entry.Kontroll), kIngarNot}));
}

CAllaStandardAtgardPost* CStandardAtgardHanterare::GetTemplateAt(int index) const {
  if (index < 0 || index >= GetTemplateCount()) return nullptr;
  return templates_[size_t(index)].get();
}

CString CStandardAtgardHanterare::GetTemplateText(int32_t number) const { return TemplateTextOf(templates_, number); }

bool CStandardAtgardHanterare::HasRowWithNr(int32_t number) const {
  return std::any_of(rows_.begin(), rows_.end(),
                     [&](const std::unique_ptr<CAtgardPost>& row) { return row->Nr == number; });
}

int32_t CStandardAtgardHanterare::GetNextFreeNr() const { return NextFreeNumber(templates_, *this); }

// Overwrites every mark, including kIngarChosen. It therefore belongs before the choice is made,
// never between choosing and creating.
void CStandardAtgardHanterare::MarkTemplatesInUse() {
  for (const auto& entry : templates_) entry->Ingar = HasRowWithNr(entry->Nr) ? kIngarInList : kIngarNot;
}

void CStandardAtgardHanterare::CreateFromChosenTemplates() {
  for (const auto& entry : templates_) {
    // Entries marked kIngarInList are skipped too, which keeps rows already present from being
    // doubled. The chosen mark is left set, so a second call without MarkTemplatesInUse in between
    // adds the same rows again.
    if (entry->Ingar != kIngarChosen) continue;
    auto row = std::make_unique<CAtgardPost>();
    row->Nr = entry->Nr;
    row->Kontroll = entry->Kontroll;
    Add(std::move(row));
  }
  SortByNr();
}

void CBilageAtgardHanterare::LoadTemplates() { LoadTemplatesFrom(GetMallFilePath(kAppendixTemplateFile)); }

void CBilageAtgardHanterare::LoadTemplatesFrom(const CString& path) {
  templates_.clear();
  // The true flag makes the parser treat the lines as an appendix template, whose entries also
  // carry an account interval and a Kod.
  for (CActionTemplateEntry& entry : ReadTemplateEntries(path, true))
    templates_.push_back(std::make_unique<CAllaBilageAtgardPost>(CAllaBilageAtgardPost{
        entry.Nr, std::move(entry.Kontroll), std::move(entry.KontoIntervall), entry.Kod, kIngarNot}));
}

CAllaBilageAtgardPost* CBilageAtgardHanterare::GetTemplateAt(int index) const {
  if (index < 0 || index >= GetTemplateCount()) return nullptr;
  return templates_[size_t(index)].get();
}

CString CBilageAtgardHanterare::GetTemplateText(int32_t number) const { return TemplateTextOf(templates_, number); }

int32_t CBilageAtgardHanterare::GetNextFreeNr() const { return NextFreeNumber(templates_, *this); }

int CBilageAtgardHanterare::CountForAppendix(int appendixId) const {
  return int(std::count_if(rows_.begin(), rows_.end(),
                           [&](const std::unique_ptr<CAtgardPost>& row) { return row->Kod == appendixId; }));
}

// The index n counts only rows of this appendix, because n is lowered only after Kod has matched.
// With Kod values 5, 7, 5, appendix 5 and n = 1 give the third row.
CAtgardPost* CBilageAtgardHanterare::GetForAppendix(int appendixId, int n) const {
  if (n < 0) return nullptr;
  for (const auto& row : rows_)
    if (row->Kod == appendixId && n-- == 0) return row.get();
  return nullptr;
}

bool CBilageAtgardHanterare::RemoveForAppendixAt(int appendixId, int n) {
  const CAtgardPost* row = GetForAppendix(appendixId, n);
  if (!row) return false;
  // Compares addresses rather than Nr and Kod, so exactly the row found is removed even if another
  // has the same values.
  std::erase_if(rows_, [&](const std::unique_ptr<CAtgardPost>& held) { return held.get() == row; });
  return true;
}

// Returns true even when the appendix had no rows, so the result does not tell whether anything
// was removed.
bool CBilageAtgardHanterare::RemoveForAppendix(int appendixId) {
  std::erase_if(rows_, [&](const std::unique_ptr<CAtgardPost>& row) { return row->Kod == appendixId; });
  return true;
}

// An appendix without rows also counts as done; HasRowsForAppendix tells the two cases apart.
bool CBilageAtgardHanterare::AllDoneForAppendix(int appendixId) const {
  return std::none_of(rows_.begin(), rows_.end(), [&](const std::unique_ptr<CAtgardPost>& row) {
    return row->Kod == appendixId && row->Klar == 0;
  });
}

int CBilageAtgardHanterare::CountTemplatesForAppendix(int appendixId) const {
  return int(std::count_if(templates_.begin(), templates_.end(),
                           [&](const std::unique_ptr<CAllaBilageAtgardPost>& entry) {
                             return entry->Kod == appendixId;
                           }));
}

// Counts n within the appendix in the same way as GetForAppendix, so valid values run from 0 to
// CountTemplatesForAppendix minus 1.
CAllaBilageAtgardPost* CBilageAtgardHanterare::GetTemplateForAppendix(int appendixId, int n) const {
  if (n < 0) return nullptr;
  for (const auto& entry : templates_)
    if (entry->Kod == appendixId && n-- == 0) return entry.get();
  return nullptr;
}

// Entries that do not hold the account keep their Kod. If an entry's intervals hold accounts of
// two appendices, the last call decides. MarkTemplatesInUse and CreateFromChosenTemplates both
// read Kod, so the assignment has to come before them.
void CBilageAtgardHanterare::SetTemplateValue(int32_t account, int appendixId) {
  for (const auto& entry : templates_)
    if (entry->ContainsAccount(account)) entry->Kod = appendixId;
}

bool CBilageAtgardHanterare::HasRowWithNrAndKod(int32_t number, int appendixId) const {
  return std::any_of(rows_.begin(), rows_.end(), [&](const std::unique_ptr<CAtgardPost>& row) {
    return row->Nr == number && row->Kod == appendixId;
  });
}

void CBilageAtgardHanterare::MarkTemplatesInUse() {
  // Number and appendix must both match: a row with the same Nr on another appendix does not make
  // the entry count as in use.
  for (const auto& entry : templates_)
    entry->Ingar = HasRowWithNrAndKod(entry->Nr, entry->Kod) ? kIngarInList : kIngarNot;
}

void CBilageAtgardHanterare::CreateFromChosenTemplates() {
  for (const auto& entry : templates_) {
    if (entry->Ingar != kIngarChosen) continue;
    auto row = std::make_unique<CAtgardPost>();
    row->Nr = entry->Nr;
    row->Kontroll = entry->Kontroll;
    // The appendix is copied at this moment; a later SetTemplateValue changes the entry but does
    // not move the row.
    row->Kod = entry->Kod;
    Add(std::move(row));
  }
  SortByNr();
}

void CBilageAtgardHanterare::CopyFrom(const CBilageAtgardHanterare& other) {
  // Without this test, copying a handler to itself would clear the source before its rows were
  // read.
  if (&other == this) return;
  Clear();
  if (templates_.empty()) LoadTemplates();
  // Each row is a new object, so later edits in one handler do not reach the other. The order is
  // taken over as it stands, without sorting.
  for (int i = 0; i < other.GetCount(); ++i) Add(std::make_unique<CAtgardPost>(*other.GetAt(i)));
}

// Created on first use and alive until the program ends, so callers may keep the reference. The
// kind passed here selects the template file.
CStandardAtgardHanterare& GetStandardAtgardHanterare0() {
  static CStandardAtgardHanterare handler(0);
  return handler;
}

CStandardAtgardHanterare& GetStandardAtgardHanterare() {
  static CStandardAtgardHanterare handler(1);
  return handler;
}

CBilageAtgardHanterare& GetBilageAtgardHanterare() {
  static CBilageAtgardHanterare handler;
  return handler;
}

void SetClosingModified() {
  // Does nothing when no closing is open.
  if (CBaseBokfData* closing = GetClosingData()) closing->SetModified(true);
}

void StartNewYearForClosing() {
  GetBilageAtgardHanterare().StartNewYear();
  GetStandardAtgardHanterare0().StartNewYear();
  GetStandardAtgardHanterare().StartNewYear();
}

// Each call replaces the entries of its list. ImportOldDbf fills missing check texts from these
// entries, so the templates must be loaded before old tables are imported.
void LoadActionTemplates() {
  GetStandardAtgardHanterare0().LoadTemplates();
  GetStandardAtgardHanterare().LoadTemplates();
  GetBilageAtgardHanterare().LoadTemplates();
}
