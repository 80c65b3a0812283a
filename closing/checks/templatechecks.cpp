#include "closing/checks/templatechecks.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/checks/ccheck.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"

namespace {

// Help texts (string-table ids) and chain keys of the findings.
constexpr int32_t kHelpWronglyMapped = 61180;
constexpr int32_t kHelpUnmapped = 61152;
constexpr int32_t kHelpTwice = 61165;
constexpr int32_t kHelpMissing = 61166;
constexpr int32_t kHelpLevels = 60238;
constexpr int32_t kHelpRanges = 61182;
constexpr int32_t kHelpNoMainAppendix = 61153;
constexpr int32_t kHelpNoIncomeMainAppendix = 61137;

// Accounts 0-999 are no accounts of the chart's own: the checks pass them over.
bool IsBelowChart(const CKonto& account) { return account.number >= 0 && account.number <= 999; }

bool IsNotZero(const CNum2& amount) { return amount.GetRaw() != 0; }

// This year's balance after closing transactions, or last year's closing balance.
bool HasBalance(const CKonto& account) {
  return IsNotZero(account.GetBalance()) || IsNotZero(account.previousYearBalance);
}

template <typename Visit>
void ForEachAccount(Visit visit) {
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i)
    if (const CKonto* account = chart.GetAccountAt(i)) visit(*account);
}

const CBrRrTreeNodePtrList* StatementList(bool balanceSheet) {
  return balanceSheet ? GetBrTreeList() : GetRrTreeList();
}

// The rows up to, not including, the end row.
template <typename Visit>
void ForEachRow(const CBrRrTreeNodePtrList& tree, Visit visit) {
  for (int i = 0; i < tree.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = tree.GetRow(i);
    if (row->kind == kTemplateRowEnd) return;
    visit(i, *row);
  }
}

std::string LeadingAccountText(const CBrRrMallNodeInfo& row) { return std::string(LeadingDigits(row.text)); }

CString OneLineCaption(const CString& caption) {
  CString text = caption;
  text.Replace("\r\n", " ");
  return text;
}

bool IsMalformedList(const CString& text) {
  CString packed = text;
  packed.Remove(' ');
  return packed.Left(1) == "," || packed.Find(",,") >= 0 || packed.Right(1) == ",";
}

bool IsDigits(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// An item of four characters that is no account from 1000 to 9998.
bool IsAccountItemOutside(const CString& item) {
  const int number = std::atoi(item);
  return !IsDigits(item) || number < 1000 || number > 9998;
}

bool ValidateRangeItem(bool shortMessage, const CString& item, CString& message) {
  if (item.GetLength() == 4) {
    if (!IsAccountItemOutside(item)) return true;
    message = Format("Felaktigt konto (%s)", item);
    return false;
  }
  if (item.GetLength() == 10) {
    if (item.Mid(4, 2) != "..") {
      message = Format("Felaktigt kontointervall (%s)", item);
      return false;
    }
    const int from = std::atoi(item.Left(4));
    const int to = std::atoi(item.Right(4));
    if (from < 1000 || to > 9998) {
      message = Format("Felaktiga konton i kontointervall (%s)", item);
      return false;
    }
    if (from > to) {
      message = Format("Felaktigt kontointervall (%d är större än %d)", from, to);
      return false;
    }
    return true;
  }
  message = shortMessage
                ? Format("Felaktigt kontointervall (%s).Ange konton med kommatecken mellan, t ex "
                         "1010..1079,1085,1090..1099",
                         item)
                : Format("Felaktigt kontointervall (%s).\n\nAnge ett eller flera konton eller kontointervall med "
                         "kommatecken mellan, t ex 1010..1079,1085,1090..1099",
                         item);
  return false;
}

// Whether the account, on a row with this sign filter, has a balance that calls for a main appendix: this year's
// or last year's balance of the sign the row takes.
bool RowAccountHasBalance(const CBrRrMallNodeInfo& row, int32_t account) {
  CKontoHanterare& chart = GetKontoHanterare();
  const auto takes = [&row](const CNum2& amount) {
    const int64_t raw = amount.GetRaw();
    if (raw == 0) return false;
    if (row.signFilter == kSignFilterDebit) return raw > 0;
    if (row.signFilter == kSignFilterCredit) return raw < 0;
    return true;
  };
  return takes(chart.GetBalance(account)) || takes(chart.GetPreviousYearBalance(account));
}

}  // namespace

bool IsBaseAccountClassConsistent(int32_t account, int32_t baseAccount) {
  const int32_t main = GetMainAccountNumber(account);
  if (main >= 1000 && main <= 2999) return baseAccount >= 1000 && baseAccount < 3000;
  if (main >= 3000 && main <= 8999) return baseAccount >= 3000 && baseAccount <= 8999;
  return true;
}

bool CheckWronglyMappedAccounts(CCheckList& list) {
  ForEachAccount([&list](const CKonto& account) {
    const int32_t main = GetMainAccountNumber(account.number);
    if (IsBelowChart(account) || (main >= 9000 && main <= 9999)) return;
    if (account.baseAccount == 0 || IsBaseAccountClassConsistent(account.number, account.baseAccount)) return;
    list.AddCheck(std::make_unique<CKopplingsCheck>(
        kCheckError, 9, "\tKonton som är felkopplade",
        Format("%d %s kopplat mot baskonto %d", account.number, account.name, account.baseAccount), kHelpWronglyMapped,
        12));
  });
  return true;
}

bool CheckAccountsWithoutBaseAccount(CCheckList& list) {
  IMappingClosing* closing = GetMappingClosing();
  ForEachAccount([&list, closing](const CKonto& account) {
    if (IsBelowChart(account)) return;
    CKopplingsKontoInfo record;
    const bool mapped = account.baseAccount != 0 && closing &&
                        closing->GetMappingTable().FindBaseAccount(account.baseAccount, &record) &&
                        !record.name.IsEmpty();
    if (mapped || !HasBalance(account)) return;
    list.AddCheck(std::make_unique<CKopplingsCheck>(
        kCheckError, 7, "\tKonton med saldon som inte är kopplade till något baskonto",
        Format("%d %s", account.number, account.name), kHelpUnmapped, 3));
  });
  return true;
}

bool CheckAccountsTwiceInTemplates(CCheckList& list, bool balanceSheet, bool incomeStatement) {
  CPlacedAccountRows placed;
  for (const bool balance : {true, false}) {
    const CBrRrTreeNodePtrList* tree = StatementList(balance);
    if (tree && (balance ? balanceSheet : incomeStatement)) CheckAccountTwiceInTemplate(list, *tree, placed);
  }
  return true;
}

bool CheckAccountTwiceInTemplate(CCheckList& list, const CBrRrTreeNodePtrList& tree, CPlacedAccountRows& placed) {
  ForEachRow(tree, [&list, &placed](int, const CBrRrMallNodeInfo& row) {
    if (row.kind != kTemplateRowAccount) return;
    const std::string key = LeadingAccountText(row);
    const auto [first, entered] = placed.emplace(key, &row);
    // Placed once for debit and once for credit balances is no fault; a third row is compared with the first.
    if (entered || first->second->signFilter != row.signFilter) return;
    list.AddCheck(std::make_unique<CBrRrCheck>(
        kCheckError, 6, "\tKonto finns mer än en gång i Balans-/Resultaträkningsmallen",
        Format("\tKonto %s finns mer än en gång i Balans-/Resultaträkningsmallen!", key.c_str()), kHelpTwice, 10));
  });
  return true;
}

bool CheckAccountsMissingInTemplate(CCheckList& list) {
  std::set<std::string> placed;
  for (const bool balance : {true, false})
    if (const CBrRrTreeNodePtrList* tree = StatementList(balance))
      ForEachRow(*tree, [&placed](int, const CBrRrMallNodeInfo& row) {
        if (row.kind == kTemplateRowAccount) placed.insert(LeadingAccountText(row));
      });
  ForEachAccount([&list, &placed](const CKonto& account) {
    // Accounts without a base account are the unmapped check's.
    if (IsBelowChart(account) || !HasBalance(account) || account.baseAccount == 0) return;
    if (placed.count(std::string(Format("%d", account.number)))) return;
    list.AddCheck(std::make_unique<CBrRrCheck>(
        kCheckError, 8, "\tKonton med saldon som saknas i Balans-/Resultaträkningsmallen",
        Format("%d %s", account.number, account.name), kHelpMissing, 4));
  });
  return true;
}

bool CheckTemplateLevels(CCheckList& list, bool balanceSheet, bool incomeStatement) {
  for (const bool balance : {true, false}) {
    const CBrRrTreeNodePtrList* tree = StatementList(balance);
    if (!tree || !(balance ? balanceSheet : incomeStatement)) continue;
    ForEachRow(*tree, [&](int, const CBrRrMallNodeInfo& row) {
      if (row.kind == kTemplateRowHeading) CheckTemplateRowLevels(balance, row, *tree, list);
    });
  }
  return true;
}

bool CheckTemplateRowLevels(bool balanceSheet, const CBrRrMallNodeInfo& heading, const CBrRrTreeNodePtrList& tree,
                            CCheckList& list) {
  bool headingBelow = false;
  bool accountBelow = false;
  for (int i = tree.IndexOf(&heading) + 1; i > 0 && i < tree.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = tree.GetRow(i);
    if (row->level <= heading.level) break;
    if (row->level != heading.level + 1) continue;
    headingBelow = headingBelow || row->kind == kTemplateRowHeading;
    accountBelow = accountBelow || row->kind == kTemplateRowAccount;
  }
  if (!headingBelow || !accountBelow) return true;
  const CString reference = OneLineCaption(heading.text);
  if (balanceSheet)
    list.AddCheck(std::make_unique<CBrRrCheck>(
        kCheckError, 11, "\tBalansräkningsrader som har konton placerade på olika nivåer", reference, kHelpLevels, 13));
  else
    list.AddCheck(std::make_unique<CBrRrCheck>(
        kCheckError, 37, "\tResultaträkningsrader som har konton placerade på olika nivåer", reference, kHelpLevels,
        22));
  return true;
}

bool CheckTemplateRanges(CCheckList& list, bool balanceSheet, bool incomeStatement) {
  if (balanceSheet) CheckTemplateRowRanges(true, list);
  if (incomeStatement) CheckTemplateRowRanges(false, list);
  return true;
}

bool CheckTemplateRowRanges(bool balanceSheet, CCheckList& list) {
  const CBrRrTreeNodePtrList* tree = StatementList(balanceSheet);
  if (!tree) return true;
  ForEachRow(*tree, [&list](int, const CBrRrMallNodeInfo& row) {
    CString message;
    if (row.kind != kTemplateRowHeading || ValidateAccountRangeText(true, row.intervals, message)) return;
    list.AddCheck(std::make_unique<CBrRrCheck>(kCheckError, 12, "\tRubriker med felaktigt kontointervall",
                                               Format("\t%s %s", row.text, message), kHelpRanges, 14));
  });
  return true;
}

bool ValidateAccountRangeText(bool shortMessage, const CString& text, CString& message) {
  message.Empty();
  if (IsMalformedList(text)) {
    message = Format("Felaktigt (tomt) konto eller kontointervall (%s).", text);
    return false;
  }
  for (int n = 0;; ++n) {
    CString item = GetToken(text, n, ',');
    item.Trim();
    if (item.IsEmpty()) return true;
    if (!ValidateRangeItem(shortMessage, item, message)) return false;
  }
}

namespace {

// One finding for each statement row that holds an account with a balance its sign filter takes and that no main
// appendix refers to; the accounts of one row give one finding at most.
void AddRowsWithoutMainAppendix(CCheckList& list, const CBrRrTreeNodePtrList& tree, int32_t id, const char* text,
                                int32_t helpTextId) {
  int64_t lastParentId = -1;
  const CFrozenTreeParents parents(tree);
  ForEachRow(tree, [&](int, const CBrRrMallNodeInfo& row) {
    if (row.kind != kTemplateRowAccount) return;
    const auto* parent = static_cast<const CBrRrMallNodeInfo*>(tree.FindParent(&row));
    const int32_t account = std::atoi(LeadingDigits(row.text));
    if (!parent || parent == &row || !RowAccountHasBalance(row, account)) return;
    if (int64_t(parent->id) != lastParentId && !FindMainAppendixForRow(int32_t(parent->id), nullptr))
      list.AddCheck(std::make_unique<CMDICheck>(kCheckWarning, id, text, Format("'%s'", parent->text), helpTextId,
                                                kCmdAppendixList, 6));
    lastParentId = int64_t(parent->id);
  });
}

}  // namespace

bool CheckBrRowsWithoutMainAppendix(CCheckList& list) {
  if (const CBrRrTreeNodePtrList* tree = GetBrTreeList())
    AddRowsWithoutMainAppendix(list, *tree, 13, "\tBalansräkningsrader med saldon som ej finns på någon huvudbilaga",
                               kHelpNoMainAppendix);
  return true;
}

bool CheckRrRowsWithoutMainAppendix(CCheckList& list) {
  // Until the appendix tree has built the income statement's main appendices, no row is expected to have one.
  const CBaseBokfData* closing = GetClosingData();
  if (!closing || !closing->rowAppendixNodesBuilt) return true;
  if (const CBrRrTreeNodePtrList* tree = GetRrTreeList())
    AddRowsWithoutMainAppendix(list, *tree, 14, "\tResultaträkningsrader med saldon som ej finns på någon huvudbilaga",
                               kHelpNoIncomeMainAppendix);
  return true;
}
