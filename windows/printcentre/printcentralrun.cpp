/*
 * Builds one print job from the print centre's settings and sends it to the preview, a PDF file,
 * mail or the printer. RunPrintCentral has FillPrintCentralJob add the ticked lists in a fixed
 * order, and the Add functions note in the job contents what was added or is absent. These notes
 * decide the messages and whether anything is output at all. The pages are then made and counted,
 * and only a complete print goes on to the IPrintCentralOutput given. OLE appendices are tracked
 * apart, since a job with them gives no file and leaves the program-wide signature flag set.
 */
#include "windows/printcentre/printcentralrun.h"

#include <algorithm>
#include <limits>

#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilageforteckning.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/settings/appfolders.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "framework/print/printreport.h"
#include "framework/print/printstrings.h"
#include "framework/values/format.h"
#include "platform/base/hook.h"
#include "windows/accounts/mappingtable/kontopr.h"
#include "windows/accounts/mappingtable/kopplingprintdlg.h"
#include "windows/accounts/pages/huvudbok.h"
#include "windows/forms/window/appendixprint.h"
#include "windows/printcentre/printcentralsettings.h"
#include "windows/printcentre/printcentralsources.h"
#include "windows/printcentre/verifikationslista.h"

namespace {

// "Alla sidor", and a range without its end, ask for every page the job lays out.
constexpr int kAllPagesLast = std::numeric_limits<int32_t>::max();
// The statement trees' option words: 1 an income statement, 2 without accounts.
constexpr uint32_t kRunIncomeStatement = 1, kRunWithoutAccounts = 2;

// A document with its page header, then as the job's own.
void AddListToJob(CPrintHandler& job, std::unique_ptr<CPrintData> document, uint32_t option,
                  CPrintCentralJobContents& contents) {
  // A source may have nothing to give; the contents then stay unmarked, and the job can still turn
  // out empty.
  if (!document) return;
  // From here the job owns the document through AddOwned. The header entry uses the same pointer
  // without owning it, so the document must not be added as owned twice.
  CPrintData* list = document.release();
  job.AddWithHeader(list, option);
  job.AddOwned(list, option);
  contents.something = true;
}

// A document that belongs to the closing (or to its source): with its page header, not owned.
void AddLentListToJob(CPrintHandler& job, CPrintData* document, uint32_t option, CPrintCentralJobContents& contents) {
  // Lent documents, such as the closing's statement trees, live on after the job, so they go in
  // with Add and never with AddOwned.
  if (!document) return;
  job.AddWithHeader(document, option);
  job.Add(document, option);
  contents.something = true;
}

void AddTransactions(CPrintHandler& job, const CBokForPrintInfoData& record, CPrintCentralJobContents& contents) {
  // The selection and the list are both handed over in AddOwnedWithContext; nothing here deletes
  // them.
  auto* selection = new CVerListPrintInfoStruct;
  selection->selection = IntOf(record.Urval);
  selection->onePerPage = IntOf(record.EnPerSida);
  // Only the bounds of the chosen kind are copied, 2 for external and 1 for internal. With another
  // selection the bounds keep their initial values.
  if (selection->selection == 2) {
    selection->externalFrom = record.ExternalFrom;
    selection->externalTo = record.ExternalTo;
  } else if (selection->selection == 1) {
    selection->internalFrom = record.InternalFrom;
    selection->internalTo = record.InternalTo;
  }
  auto* list = new CVerifikationsLista;
  job.AddWithHeader(list, 0u);
  job.AddOwnedWithContext(list, selection);
  contents.something = true;
}

void AddGeneralLedger(CPrintHandler& job, const CHuvudBokPrintInfoData& record, CPrintCentralJobContents& contents) {
  auto* range = new CHuvudBokPrintInfoStruct;
  range->onlyExternal = IntOf(record.EndastBok);
  range->fromAccount = IntOf(record.AccountFrom);
  range->toAccount = IntOf(record.AccountTo);
  auto* ledger = new CHuvudBok;
  job.AddWithHeader(ledger, uint32_t(range->onlyExternal ? 1 : 0));
  job.AddOwnedWithContext(ledger, range);
  contents.something = true;
}

void AddReports(CPrintHandler& job, const CRapportPrintInfoData& record, CPrintCentralJobContents& contents) {
  CBokfData* closing = GetBokfData();
  CPrintCentralSources& sources = GetPrintCentralSources();
  // The option word is built from bits: an income statement without accounts gets 1 | 2 = 3, a
  // balance sheet without accounts 2, and a balance sheet with accounts 0.
  const uint32_t accounts = IntOf(record.MedKonton) ? 0 : kRunWithoutAccounts;
  if (IntOf(record.ResultatAnalys))
    AddListToJob(job, sources.NewResultAnalysis(IntOf(record.RABudget) != 0), 0, contents);
  // The tree is a member of the closing, so it is lent to the job, and without a closing it is
  // passed over.
  if (IntOf(record.BalansR) && closing) AddLentListToJob(job, &closing->brTree, accounts, contents);
  if (IntOf(record.ResultatR) && closing)
    AddLentListToJob(job, &closing->rrTree, kRunIncomeStatement | accounts, contents);
  // The function-divided income statement and the result analysis come from the statements' own prints.
  if (IntOf(record.FunkResultatR)) AddListToJob(job, sources.NewFunctionDividedStatement(), 0, contents);
  const bool usedOnly = IntOf(record.MallEndastAnv) != 0;
  if (IntOf(record.BalansRMall)) AddLentListToJob(job, sources.GetStatementTemplate(true, usedOnly), 0, contents);
  if (IntOf(record.ResultatRMall))
    AddLentListToJob(job, sources.GetStatementTemplate(false, usedOnly), kRunIncomeStatement, contents);
}

void AddActionList(CPrintHandler& job, const CAtgarderPrintInfoData& record, bool annualReport,
                   CPrintCentralJobContents& contents) {
  // Tested here because FillPrintCentralJob calls this for both action lists without looking at
  // their ticks.
  if (!record.IsChosen()) return;
  const int selection = IntOf(record.Urval);
  // A selection outside 0 to 2 is taken as 0; a stored 3 or -1 thus prints as selection 0.
  AddListToJob(job,
               GetPrintCentralSources().NewActionList(annualReport, selection >= 0 && selection <= 2 ? selection : 0),
               0, contents);
}

// The cast holds because BuildAppendixList fills the entries with CBlkData forms. Code that adds
// entries in another way must keep to that.
CBlkData* FormOf(const CBlkSelEntry& entry) { return static_cast<CBlkData*>(entry.form); }

void AddAppendix(CPrintHandler& job, const CBilagePrintInfoData& record, CBlkData* form, bool oleAllowed,
                 CPrintCentralJobContents& contents) {
  const AppendixAdded added = AddAppendixToJob(job, form, IntOf(record.BilagorUtanAtg) == 1,
                                               IntOf(record.BilagorMedAtg) == 1, oleAllowed,
                                               IntOf(record.BilagorMedStatus) == 1);
  // The two flags are kept apart because an OLE appendix changes how the whole job is output.
  // Either flag alone makes the job count as not empty.
  if (added == AppendixAdded::kOle) contents.ole = true;
  if (added == AppendixAdded::kOther) contents.something = true;
}

void AddAppendices(CPrintHandler& job, CBilagePrintInfoData& record, CPrintCentralJobContents& contents) {
  if (IntOf(record.BilageForteckning))
    AddListToJob(job, std::make_unique<CBilageForteckning>(), IntOf(record.BilageForteckningMedUnder) == 1 ? 1 : 0,
                 contents);
  // The appendix index above is a choice of its own and prints even when no appendices are asked
  // for, so this return must stay after it.
  if (!IntOf(record.Bilagor)) return;
  // The appendices carry their own headers, not the previous document's.
  job.AddEmptyHeader();
  const int32_t choice = IntOf(record.BlkUrval);
  // For the current and the picked appendices OLE is allowed outright; for the wider choices the
  // record's OLE setting decides.
  if (choice == kAppendixCurrent) {
    CBokfData* closing = GetBokfData();
    CBlkData* form = closing ? closing->GetBlock(record.CurrentFormType, record.CurrentFormIndex) : nullptr;
    AddAppendix(job, record, form, true, contents);
  } else if (choice == kAppendixPicked) {
    // Uses the list as it stands with the user's ticks. Rebuilding it here would make new entries
    // and lose them.
    for (const CBlkSelEntry& entry : record.AppendixList)
      if (entry.chosen) AddAppendix(job, record, FormOf(entry), true, contents);
  } else {
    // The list is built afresh: every appendix for kAppendixAll, otherwise only those shown in the
    // tree.
    BuildAppendixList(record, choice == kAppendixAll);
    for (const CBlkSelEntry& entry : record.AppendixList)
      AddAppendix(job, record, FormOf(entry), IntOf(record.OLE) == 1, contents);
  }
  // Sets a program-wide flag that must still hold while the pages are made, so RunPrintCentral
  // resets it only after the output.
  if (IntOf(record.MedSignOchDatum) == 0) SetPrintWithoutSignature(true);
}

void AddAnnualReport(CPrintHandler& job, const CArsRedovisningPrintInfoData& record,
                     CPrintCentralJobContents& contents) {
  if (!record.IsChosen()) return;
  // No document in the list means the closing has no report; documents all unticked are the user's choice.
  std::unique_ptr<CPrintData> report =
      record.IsPrintable() ? GetPrintCentralSources().NewAnnualReport(record.Documents) : nullptr;
  // Three cases: an empty document list is reported, a report that was asked for but could not be
  // made is reported, and documents that are all unticked pass without this message.
  if (!report && (record.Documents.empty() || record.IsPrintable())) contents.noAnnualReport = true;
  AddListToJob(job, std::move(report), 0, contents);
}

void AddMappingTable(CPrintHandler& job, const CKopplingsTabellPrintInfoData& record,
                     CPrintCentralJobContents& contents) {
  // At least one table is ticked past this point, which is why the contents can be marked without
  // asking what was added.
  if (!record.IsPrintable()) return;
  PrintMappingLists(&job, true, false, IntOf(record.Kopplingstabell) != 0, IntOf(record.SRURak) != 0,
                    IntOf(record.SRUHuv) != 0, IntOf(record.KopplingstabellBasNummer) != 0);
  contents.something = true;
}

// A job that recorded fewer pages of the range than its layout made stopped short: it is told, and nothing of it
// goes out as if it were the whole print.
bool RecordedWhole(const CPrintHandler& job, int firstPage, int lastPage) {
  // Example: 12 pages laid out and a range from 3 with an open end give min(max, 12) - 3 + 1 = 10
  // wanted pages. A first page of 0, from an empty field, counts as 1.
  const int wanted = std::min(lastPage, job.GetLaidOutPageCount()) - std::max(firstPage, 1) + 1;
  const int recorded = job.GetRecordedPageCount();
  if (recorded >= wanted) return true;
  PMessageBoxWarning(Format("Utskriften avbröts: bara %d av %d sidor kunde göras. Inget har skrivits ut.", recorded,
                            wanted),
                     "OK");
  return false;
}

CString FieldTextOf(CBlkData& form, int fieldId) {
  char text[256] = {};
  form.GetFieldText(fieldId, nullptr, nullptr, text, sizeof text, nullptr);
  return text;
}

}  // namespace

// False stops the output in RunPrintCentral, which adds no message of its own for it.
bool IPrintCentralOutput::MakePages(CPrintHandler& job, int firstPage, int lastPage) {
  return job.RecordPages(firstPage, lastPage);
}

// Takes over the job, which lives as long as the preview dialog. The range is already applied to
// the recorded pages, so the numbers are not used here.
void IPrintCentralOutput::Preview(std::unique_ptr<CPrintHandler> job, int, int, int) {
  CModalPreviewDlg dialog(std::move(job));
  dialog.DoModal();
}

void IPrintCentralOutput::ToPdf(CPrintHandler& job, bool mail) {
  CString folder = GetDefaultDataFolder();
  job.PrintToPdf(mail, true, &folder, nullptr, false, "", nullptr, "");
}

void IPrintCentralOutput::ToPrinter(CPrintHandler& job, int copies) {
  // The store holds only the pages recorded for the range, so the selection needs nothing but the
  // number of copies, at least 1.
  CPageSelection all;
  all.copies = copies < 1 ? 1 : copies;
  PrintPagesAndReport(job.GetStore(), false, &all);
}

// All pages gives 1 to the highest number, whatever the fields hold. From 3 with an empty end
// gives 3 to the highest number. An empty start stays 0 here.
void ChoosePrintRange(const CPrintCentralSettings& settings, int& firstPage, int& lastPage) {
  if (IntOf(settings.AllPages)) {
    firstPage = 1;
    lastPage = kAllPagesLast;
    return;
  }
  firstPage = IntOf(settings.FromPage);
  lastPage = IntOf(settings.ToPage) == 0 ? kAllPagesLast : IntOf(settings.ToPage);
}

void BuildAppendixList(CBilagePrintInfoData& appendices, bool all) {
  // The entries are made anew, so ticks set in the earlier list are not carried over.
  appendices.AppendixList.clear();
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (int i = 0; i < tree.GetCount(); ++i) {
    const CBilageNodeInfo* node = CBilageTreeNodePtrList::Node(tree.GetAt(i));
    // The root and nodes without a form have nothing to print.
    if (!node || node->IsRoot()) continue;
    CBlkData* form = node->GetForm();
    if (!form) continue;
    // The print test of a closing appendix is whether it is in use.
    const bool shown = node->IsShown(tree, true);
    // An appendix that is not a main appendix always counts as in use; a main appendix does so
    // only when it is shown.
    const bool inUse = !node->IsMainAppendix() || shown;
    // With all set, main appendices that are not in use come along too, marked by inUse being
    // false.
    if (!all && !shown) continue;
    CBlkSelEntry entry;
    entry.form = form;
    entry.formType = form->GetFormType();
    entry.formIndex = form->GetIndex();
    entry.key = Format("%d", node->formUid);
    entry.number = FieldTextOf(*form, kFieldAppendixNumber);
    entry.title = FieldTextOf(*form, kFieldTitle);
    entry.level = node->level;
    entry.inUse = inUse;
    entry.incomeStatement = !node->IsBrAppendix();
    appendices.AppendixList.push_back(entry);
  }
}

namespace {

// The chosen lists that none of their own choices would print, each with what it lacks.
std::vector<CString> ListsWithoutChoice(const CPrintCentralSettings& settings) {
  // The annual report is not among these, as AddAnnualReport handles its absence itself.
  const struct {
    const CPrintListRecord& record;
    const char* said;
  } lists[] = {
      {settings.rapport, "'Balans-/Resultatrapporter' skrivs inte ut: ingen rapport är vald."},
      {settings.bilage, "'Bilagor' skrivs inte ut: varken Bilageförteckning eller Bilagor är vald."},
      {settings.kopplingsTabell, "'Kopplingstabell' skrivs inte ut: ingen av dess tabeller är vald."},
  };
  std::vector<CString> said;
  for (const auto& list : lists)
    if (list.record.IsChosen() && !list.record.IsPrintable()) said.push_back(list.said);
  const CBilagePrintInfoData& appendices = settings.bilage;
  // A test of its own, because "Bilagor" can be ticked while no single appendix is. An empty list
  // also counts as none picked.
  const bool nonePicked = std::none_of(appendices.AppendixList.begin(), appendices.AppendixList.end(),
                                       [](const CBlkSelEntry& entry) { return entry.chosen; });
  if (appendices.IsChosen() && IntOf(appendices.Bilagor) && IntOf(appendices.BlkUrval) == kAppendixPicked && nonePicked)
    said.push_back("'Bilagor' skrivs inte ut: ingen bilaga är utvald under 'Utvalda bilagor'.");
  return said;
}

CString JoinedLines(const std::vector<CString>& lines) {
  CString joined;
  for (size_t n = 0; n < lines.size(); ++n) joined += (n > 0 ? CString("\n") : CString()) + lines[n];
  return joined;
}

}  // namespace

CPrintCentralJobContents FillPrintCentralJob(CPrintHandler& job, CPrintCentralSettings& settings) {
  CPrintCentralJobContents contents;
  contents.withoutChoice = ListsWithoutChoice(settings);
  CPrintCentralSources& sources = GetPrintCentralSources();
  // Each list is a report of its own: its own first page, header and page numbers.
  job.headersStartOwnPages = true;
  // The order of these calls is the order of the lists in the print. The action lists and the
  // annual report test their own tick, so they are called without a condition.
  if (settings.transaktioner.IsChosen()) AddTransactions(job, settings.transaktioner, contents);
  if (settings.huvudbok.IsChosen()) AddGeneralLedger(job, settings.huvudbok, contents);
  if (settings.rapport.IsChosen()) AddReports(job, settings.rapport, contents);
  AddActionList(job, settings.atgarder, false, contents);
  AddActionList(job, settings.atgarderAr, true, contents);
  if (settings.bilage.IsChosen()) AddAppendices(job, settings.bilage, contents);
  AddAnnualReport(job, settings.arsRedovisning, contents);
  if (settings.kopplingsTabell.IsChosen()) AddMappingTable(job, settings.kopplingsTabell, contents);
  if (settings.kontroll.IsChosen()) AddListToJob(job, sources.NewClosingCheck(), 0, contents);
  if (settings.konto.IsChosen())
    AddListToJob(job, std::make_unique<CKontoPr>(), uint32_t(IntOf(settings.konto.BaraAnvanda)), contents);
  return contents;
}

void RunPrintCentral(CPrintCentralSettings& settings, int output, IPrintCentralOutput& to) {
  auto job = std::make_unique<CPrintHandler>();
  job->preview = output == kOutputPreview;
  job->showPrintDialog = false;
  const CBilagePrintInfoData& appendices = settings.bilage;
  // Has to come before FillPrintCentralJob, which puts the index and the appendices into the job.
  if (appendices.IsChosen() && (IntOf(appendices.Bilagor) || IntOf(appendices.BilageForteckning)))
    RefreshAppendixReferences(-1);
  int firstPage = 1, lastPage = kAllPagesLast;
  ChoosePrintRange(settings, firstPage, lastPage);
  const CPrintCentralJobContents contents = FillPrintCentralJob(*job, settings);
  // A list chosen without any of its choices is told with what it lacks, as a missing report is.
  const CString withoutChoice = JoinedLines(contents.withoutChoice);
  // A job with nothing but OLE appendices is not empty. When nothing was added, the lists without
  // a choice are named in the same message, so the user gets one box and not two.
  if (!contents.something && !contents.ole) {
    PMessageBoxWarning(withoutChoice.IsEmpty() ? CString("Det fanns inga uppgifter att skriva ut.")
                                               : "Det fanns inga uppgifter att skriva ut.\n\n" + withoutChoice,
                       "OK");
  } else {
    // The other lists print; the report that is not there is told, not passed over.
    if (contents.noAnnualReport) PMessageBoxWarning("Det finns ingen årsredovisning att skriva ut.", "OK");
    if (!withoutChoice.IsEmpty()) PMessageBoxWarning(withoutChoice, "OK");
    job->keepDocuments = contents.ole;
    const bool toFile = output == kOutputPdf || output == kOutputMail;
    // For a file the preview flag is on only while the pages are made, and it is taken back before
    // ToPdf runs.
    if (toFile) job->preview = true;
    // A file takes each page as soon as it is made; only the preview and the printer need the pages kept.
    job->pdfOnly = toFile && !contents.ole;
    // RecordedWhole runs only if the pages could be made, so its message about too few pages does
    // not appear after a MakePages that gave false.
    const bool made = to.MakePages(*job, firstPage, lastPage) && RecordedWhole(*job, firstPage, lastPage);
    if (toFile) job->preview = false;
    if (made) {
      if (output == kOutputPreview) {
        // The job is gone after this move. The code below may use only the contents and the
        // settings.
        to.Preview(std::move(job), firstPage, lastPage, IntOf(settings.Copies));
      } else if (toFile && contents.ole) {
        // A job with OLE appendices gives no PDF and no mail; the user gets this message instead,
        // also when other lists were in the job.
        ShowWarningRes(IDS_NO_PDF_OF_OLE);
      } else if (toFile) {
        to.ToPdf(*job, output == kOutputMail);
      } else {
        to.ToPrinter(*job, IntOf(settings.Copies));
      }
    }
  }
  // After OLE appendices the flag is left as it is, and PreparePrintCentral clears it at the next
  // opening.
  if (!contents.ole) SetPrintWithoutSignature(false);
  // Filling the job may have narrowed the list to the shown appendices, so it is built again with
  // all of them for the dialog, which is still open.
  BuildAppendixList(settings.bilage, true);
}
