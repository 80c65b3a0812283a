/*
 * Moves balance sheet and income statement templates between the open closing and a file on disk.
 * Export and import each run as a chain of questions and checks, and a refusal or cancel returns
 * false before a file is written or a template loaded. The import learns from labels in the file
 * which statements it holds and which layout it follows, then clears the shown statement's
 * rounding rows, loads the file and resolves the rows again, in that order. The dialogs and the
 * income statement kind come from functions installed at run time and kept in function-local
 * statics.
 */
#include "closing/statements/templateexchange.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/settings/appfolders.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplates.h"
#include "closing/statements/statementtemplatetext.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/siefile.h"
#include "framework/filesystem/paths.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"

namespace {

constexpr char kExchangeFilter[] = "MAL-filer (*.mal)|*.mal|Alla filer (*.*)|*.*||";
constexpr char kExchangeExtension[] = "*.mal";
constexpr char kExchangeTitleExport[] = "Export av Balans-/Resultaträkningsmall";
constexpr char kExchangeTitleImport[] = "Import av Balans-/Resultaträkningsmall";
// The income statement by function is no template of rows: it cannot be exported.
constexpr int32_t kIncomeByFunction = 1;
// The nine characters a company name loses in a file name.

CTemplateExchangeDialogs& Dialogs() {
  // Built on the first call, so installing dialogs works however early it happens. The setter
  // assigns through the returned reference, which makes this the one shared copy.
  static CTemplateExchangeDialogs dialogs;
  return dialogs;
}

std::function<int()>& IncomeKindQuery() {
  static std::function<int()> query;
  return query;
}

// An empty std::function throws when called, hence the test. The fallback 0 differs from
// kIncomeByFunction, so without a query the income statement stays exportable.
int IncomeStatementKind() { return IncomeKindQuery() ? IncomeKindQuery()() : 0; }

bool ChooseStatements(bool import, bool& balanceSheet, bool& incomeStatement) {
  // With no dialog installed the call is skipped, both flags keep their values and the result
  // reads as a cancel.
  return Dialogs().chooseStatements && Dialogs().chooseStatements(import, balanceSheet, incomeStatement);
}

bool ChooseFile(CTemplateFileChoice& choice) { return Dialogs().chooseFile && Dialogs().chooseFile(choice); }

CString ExportFileName(bool balanceSheet, bool incomeStatement) {
  // A K2 closing without electronic filing exporting both statements gets "K2BR_RR_mall_", the
  // company name and ".mal"; another closing exporting only the balance sheet gets "BR_mall_" and
  // so on. Neither flag set would also give "RR", so the caller rules that out first.
  const char* prefix = StatementIsK2WithoutElectronicFiling() ? "K2" : "";
  const char* statements = balanceSheet && incomeStatement ? "BR_RR" : balanceSheet ? "BR" : "RR";
  return Format("%s%s_mall_%s.mal", prefix, statements, CompanyNameForFileName());
}

CString LayoutName(bool annualAccountsAct) { return annualAccountsAct ? "ÅRL" : "BFL"; }

// The file to import: the user's own, or the program's standard template. Empty when the user cancels.
CString ChooseImportFile() {
  // Answer 2 is the second button, the standard template, which needs no file dialog. Other
  // answers go on to the file dialog, where the user can still cancel.
  const int answer = PMessageBoxQuestion(
      "Du har möjlighet att antingen importera en mall som du själv skapat i ett annat fjolmar eller importera "
      "programmets standardmall.",
      "Import av egen mall;Import av standardmall", 1, 1);
  if (answer == 2)
    return GetMallFilePath(StatementIsK2WithoutElectronicFiling() ? "K2BR_RR_ori.mal" : "BR_RR_ori.mal");
  CTemplateFileChoice choice;
  choice.title = kExchangeTitleImport;
  // The starting path is the common folder plus the pattern "*.mal", not a file name. The dialog
  // has to replace it with the chosen path.
  choice.path = GetCommonFilesFolder() + kExchangeExtension;
  choice.filter = kExchangeFilter;
  choice.defaultExtension = kExchangeExtension;
  // On cancel the pattern path must not leak out as if it were a file, so an empty string is
  // returned instead.
  return ChooseFile(choice) ? choice.path : CString();
}

// Whether the file may be imported into the closing; the refusal is shown.
bool AcceptsImportFile(const CString& path, bool& hasBalanceSheet, bool& hasIncomeStatement) {
  // Both flags are filled in before the checks, so they are set even when the file is refused. The
  // caller uses them as the initial choice of statements.
  hasBalanceSheet = CSieFile::SieFileHasLabel(path, "BR");
  hasIncomeStatement = CSieFile::SieFileHasLabel(path, "RR");
  if (StatementIsK2WithoutElectronicFiling() && !CSieFile::SieFileHasLabel(path, "K2")) {
    ShowWarning("Mallen du försöker importera är inte anpassad för K2-fjolmar och kan inte importeras i detta fjolmar");
    return false;
  }
  // A file counts as ÅRL unless it carries the BFL label, while the closing counts as ÅRL only
  // when reportingLaw is 2; with no closing open it counts as BFL. A file without the label is
  // therefore refused by a closing whose reportingLaw is 1.
  const CString fileLayout = LayoutName(!CSieFile::SieFileHasLabel(path, "BFL"));
  const CBaseBokfData* closing = GetClosingData();
  const CString closingLayout = LayoutName(closing && closing->reportingLaw == 2);
  if (fileLayout.CompareNoCase(closingLayout) != 0) {
    ShowWarning(Format("Fjolmaret som filen är exporterad från är uppställd enligt %s. Det fjolmaret du vill "
                       "importera till är uppställt enligt %s. Importen kan därför inte genomföras",
                       fileLayout, closingLayout));
    return false;
  }
  // Comes after the layout test, so a file with no labels at all gets this message only in an ÅRL
  // closing; in a BFL closing the layout refusal comes first.
  if (!hasBalanceSheet && !hasIncomeStatement) {
    ShowWarning("Filen innehåller ingen exporterad mall. Importen avbröts.");
    return false;
  }
  return true;
}

// The statement shown starts without rounding rows; the imported file's marks give them again after the read.
void ClearShownRoundingRows(bool balanceSheet) {
  CBrRrTreeNodePtrList* tree = balanceSheet ? GetBrTreeList() : GetRrTreeList();
  if (!tree) return;
  // Both years are cleared. The balance sheet has separate rounding rows for assets and
  // liabilities, so it needs a second call per year with the other flag value; the income
  // statement has one per year.
  for (const bool thisYear : {true, false}) {
    tree->ClearRoundingFlags(thisYear, true);
    if (balanceSheet) tree->ClearRoundingFlags(thisYear, false);
  }
  CBaseBokfData* closing = GetClosingData();
  if (!closing) return;
  if (balanceSheet) {
    // The closing keeps its own row positions beside the flags in the tree. Both are reset
    // together, with -1 for no row, so that no position from the old template survives.
    closing->roundingRowAssets = closing->roundingRowAssetsPrev = -1;
    closing->roundingRowLiabilities = closing->roundingRowLiabilitiesPrev = -1;
  } else {
    closing->roundingRowIncome = closing->roundingRowIncomePrev = -1;
  }
}

}  // namespace

CString CompanyNameForFileName() { return FileNameCharsOf(GetCurrentCompanyData().companyName.GetString()); }

void SetTemplateExchangeDialogs(CTemplateExchangeDialogs dialogs) { Dialogs() = std::move(dialogs); }

void SetTemplateIncomeKindQuery(std::function<int()> query) { IncomeKindQuery() = std::move(query); }

CString GetCommonFilesFolder() {
  // The trailing backslash goes first, otherwise ReverseFind would stop at it and the folder would
  // land inside the closing's own. For example "C:\Data\Firma\" becomes "C:\Data\Firma", is cut to
  // "C:\Data\" and gives "C:\Data\Gemensamma filer\". A path with no backslash left gives a
  // relative folder.
  CString folder = GetCurrentCompanyData().dataFolder.GetString();
  if (folder.Right(1) == "\\") folder = folder.Left(folder.GetLength() - 1);
  const int slash = folder.ReverseFind('\\');
  folder = (slash >= 0 ? folder.Left(slash + 1) : CString()) + "Gemensamma filer\\";
  EnsureFolderPath(folder);
  return folder;
}

bool ExportStatementTemplates(bool hasParentWindow) {
  if (!hasParentWindow) return false;
  if (StatementIsElectronicK2Filing()) {
    ShowInfo("Det är inte möjligt att exportera mallar när elektronisk inlämning används.");
    return false;
  }
  // Only answer 1, the continue button, goes on; other answers end the export.
  if (PMessageBoxQuestion("Export av Balans-/Resultaträkningsmall till fil. Filen kan läsas in i ett annat fjolmar "
                          "via menyn Arkiv/Import eller i dialogen Balans-/Resultaträkningsmall.",
                          "Fortsätt...;Avbryt", 1, 2) != 1)
    return false;
  bool balanceSheet = false;  // the choice starts with neither box ticked
  bool incomeStatement = false;
  if (!ChooseStatements(false, balanceSheet, incomeStatement)) return false;
  if (incomeStatement && IncomeStatementKind() == kIncomeByFunction) {
    ShowWarning("Eftersom du har funktionsindelad resultaträkning så går det inte att exportera "
                "resultaträkningen.\nEndast balansräkningen kommer att exporteras.");
    incomeStatement = false;
  }
  // Catches a choice with no box ticked, and also an income statement by function chosen alone,
  // whose flag was cleared just above.
  if (!balanceSheet && !incomeStatement) return false;
  CTemplateFileChoice choice;
  choice.save = true;
  choice.title = kExchangeTitleExport;
  choice.path = GetCommonFilesFolder() + ExportFileName(balanceSheet, incomeStatement);
  choice.filter = kExchangeFilter;
  choice.defaultExtension = kExchangeExtension;
  if (!ChooseFile(choice)) return false;
  // WriteCombinedTemplate takes references, so this empty list stands in for a statement that was
  // not chosen or has no tree, and no null pointer is dereferenced.
  const CBrRrTreeNodePtrList none;
  const CBrRrTreeNodePtrList* balance = balanceSheet && GetBrTreeList() ? GetBrTreeList() : &none;
  const CBrRrTreeNodePtrList* income = incomeStatement && GetRrTreeList() ? GetRrTreeList() : &none;
  if (!WriteCombinedTemplate(choice.path, *balance, *income)) {
    ShowWarning("Ingen fil kunde skapas. Exporten avbröts");
    return false;
  }
  ShowInfo("Export av datafil klar.");
  return true;
}

bool ImportTemplates(bool editorShowsBalanceSheet) {
  if (StatementIsElectronicK2Filing()) {
    ShowInfo("Det är inte möjligt att importera mallar när elektronisk inlämning används.");
    return false;
  }
  const CString path = ChooseImportFile();
  if (path.IsEmpty()) return false;
  bool balanceSheet = false;
  bool incomeStatement = false;
  if (!AcceptsImportFile(path, balanceSheet, incomeStatement)) return false;
  // Asked only when the file holds both statements, and both flags are then true on entry. A file
  // with a single statement is imported without this question.
  if (balanceSheet && incomeStatement && !ChooseStatements(true, balanceSheet, incomeStatement)) return false;
  if (!balanceSheet && !incomeStatement) return false;
  // Rounding rows are touched only when the statement on show is among those imported. If the
  // editor shows the balance sheet and only the income statement is read, the balance sheet's
  // rounding rows stay as they are.
  const bool shownImported = editorShowsBalanceSheet ? balanceSheet : incomeStatement;
  // Must come before the load: clearing afterwards would wipe the marks that the file brings and
  // that the resolve step below depends on.
  if (shownImported) ClearShownRoundingRows(editorShowsBalanceSheet);
  LoadStatementTemplates(false, balanceSheet, incomeStatement, path);
  if (shownImported) {
    // The tree is asked for again after the load rather than held across it, and a missing tree is
    // skipped.
    if (editorShowsBalanceSheet && GetBrTreeList()) GetBrTreeList()->ResolveBalanceRoundingRows(true);
    if (!editorShowsBalanceSheet && GetRrTreeList()) GetRrTreeList()->ResolveIncomeRoundingRows(true);
  }
  ShowInfo("Import av datafil är klar.\n\nOm du vill återgå till de gamla mallarna väljer du Ångra i dialogen "
           "Balans-/Resultaträkningsmall.");
  return true;
}
