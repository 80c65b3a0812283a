/*
 * Prints the chart's accounts grouped by the field code their balance goes to, with a sum under
 * each group. CollectFieldCodes gives the distinct codes in sorted order, PrintCodeGroups walks
 * the whole chart once per code, and PrintCodeTotal closes a group when the code text changes. The
 * appendix values are fetched once in Print and handed down, first for their own list and then for
 * the references under the totals. Detecting a group by its changing text relies on the sorted
 * order, which puts codes with the same text next to one another.
 */
#include "windows/accounts/mappingtable/srupr.h"

#include <algorithm>

#include "closing/accounts/chart/fieldcodetables.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "framework/print/printcolumns.h"
#include "framework/values/format.h"

namespace {

constexpr uint32_t kFieldCode1Option = 1;

CString SruprCodeText(int32_t code) {
  CString text;
  GetFieldCodeText(text, code);
  return text;
}

// Every part of the field-code text padded on the left with "0" to four characters.
CString SortKey(int32_t code) {
  // A text without a dot is a single part, and an empty text becomes "0000". The padding puts
  // "7.12" (as "0007.0012") before "10.1" (as "0010.0001"), where plain text order would do the
  // opposite. Parts longer than four characters stay as they are.
  const CString text = SruprCodeText(code);
  CString key;
  int start = 0;
  while (true) {
    const int dot = text.Find('.', start);
    CString part = dot < 0 ? text.Mid(start) : text.Mid(start, dot - start);
    while (part.GetLength() < 4) part = "0" + part;
    key += part;
    if (dot < 0) break;
    key += ".";
    start = dot + 1;
  }
  return key;
}

// Letter case first ignored, as the system's word sort does.
bool KeyGreater(const CString& a, const CString& b) {
  const int noCase = a.CompareNoCase(b);
  return noCase != 0 ? noCase > 0 : a.Compare(b) > 0;
}

bool SruprIsZero(const CNum2& amount) { return amount.IsNull() || amount.GetRaw() == 0; }

bool AccountMatchesFieldCode(const CKonto& account, int32_t code, uint32_t option) {
  // Accounts without a balance drop out here, so a code used by no other account gets no heading
  // in PrintCodeGroups, although CollectFieldCodes returns it.
  if (account.number == 0 || SruprIsZero(account.GetBalance())) return false;
  return EffectiveFieldCode(account, option) == code;
}

bool IsWholeNumber(const CString& text) {
  // Without this test an empty text would pass the loop and atoi would make it code 0.
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

// A pair is a pair in either field: the statement row of an account whose sign decides it (the VAT settlement a
// claim or a debt, the year's result a profit or a loss) is one as much as a tax adjustment is, and a pair listed
// whole would make a group of its own that no form has.
int32_t EffectiveFieldCode(const CKonto& account, uint32_t option) {
  return account.GetBalanceFieldCode(option == kFieldCode1Option);
}

std::vector<int32_t> CollectFieldCodes(uint32_t option) {
  std::vector<int32_t> codes;
  std::vector<CString> keys;
  CKontoHanterare& chart = GetKontoHanterare();
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const int32_t code = EffectiveFieldCode(*chart.GetAccountAt(i), option);
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
    const CString key = SortKey(code);
    // The two vectors run in parallel: the index of the first greater key is also the place of the
    // code, so codes with equal keys keep chart order. With keys "0002.0001" and "0007.0012", a
    // new "0005.0001" goes to index 1. The code is inserted first because inserting into keys
    // invalidates the iterator.
    const auto place = std::find_if(keys.begin(), keys.end(), [&key](const CString& other) { return KeyGreater(other, key); });
    codes.insert(codes.begin() + (place - keys.begin()), code);
    keys.insert(place, key);
  }
  return codes;
}

int CSRUPr::OnNewPageEx(uint32_t option, int pageIndex) {
  const char* title = option == kFieldCode1Option ? "Fältkod 1" : "Fältkod 2";
  BeginHeading(title, pageIndex);
  PrintValue(0, title, 0);
  // The positions 29 and 100 are those of the account rows in PrintCodeGroups and
  // PrintMissingCodes; they have to be changed together.
  PrintValue(29, "Konto", 0);
  PrintRight(100, "Utgående saldo", 0);
  EndHeading();
  return 1;
}

int CSRUPr::Print(uint32_t option) {
  StartBody();
  std::vector<CSRUHuvudInfo> values;
  if (option != kFieldCode1Option) {
    values = CollectMainFormValues();
    PrintAppendixValues(values);
  }
  PrintCodeGroups(option, values);
  if (option == kFieldCode1Option) PrintMissingCodes();
  NewPage();
  return 1;
}

void CSRUPr::PrintAppendixValues(const std::vector<CSRUHuvudInfo>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const CSRUHuvudInfo& value = values[i];
    if (i == 0) {
      SelectListFont(true);
      PrintValue(0, "ENLIGT BILAGA:", 1);
      SelectListFont();
    }
    // The appendix title is printed when the id differs from the previous value's, so the values
    // of one appendix must stand together or its title is repeated.
    if (i == 0 || values[i - 1].appendixId != value.appendixId)
      PrintValue(0, Format("%s %s", value.appendixNumber.c_str(), value.appendixTitle.c_str()), 1);
    PrintRight(80, IsWholeNumber(value.code) ? SruprCodeText(atoi(value.code)) : value.code, 0);
    PrintRight(100, AmountText(value.amount), 1);
  }
}

void CSRUPr::PrintCodeGroups(uint32_t option, const std::vector<CSRUHuvudInfo>& values) {
  CKontoHanterare& chart = GetKontoHanterare();
  CString groupText;
  CNum2 groupSum(CNum(0));
  bool anyGroup = false;
  for (int32_t code : CollectFieldCodes(option)) {
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
      const CKonto& account = *chart.GetAccountAt(i);
      if (!AccountMatchesFieldCode(account, code, option)) continue;
      const CString text = SruprCodeText(code);
      if (text.IsEmpty() || text == "0") continue;
      if (!anyGroup || text != groupText) {
        // The finished group's total goes out before space is asked for the next heading, while
        // groupText and groupSum still belong to that group; both are replaced below.
        if (anyGroup) PrintCodeTotal(groupText, groupSum, option, values);
        NeedsNewPage(4);
        if (!anyGroup) {
          SelectListFont(true);
          PrintValue(0, "ENLIGT KOPPLINGSTABELL:", 1);
          SelectListFont();
        }
        anyGroup = true;
        groupText = text;
        PrintValue(0, groupText, 1);
        groupSum = CNum2(CNum(0));
      }
      const CNum2 balance = account.GetBalance();
      CPrintColumnRow(*this).Left(NumberAndName(account), 29, 85).Right(AmountText(balance), 86, 100).Print();
      LineFeed(100);
      CNum::Add(groupSum, balance, groupSum);
    }
  }
  // No change of text follows the last group, so its total is printed here.
  if (anyGroup) PrintCodeTotal(groupText, groupSum, option, values);
}

void CSRUPr::PrintCodeTotal(const CString& groupText, const CNum2& sum, uint32_t option,
                            const std::vector<CSRUHuvudInfo>& values) {
  DrawRule(85, 100, 0, RGB(0, 0, 0));
  LineFeed(10);
  SelectListFont(true);
  PrintValue(0, groupText + " Summa", 0);
  PrintRight(100, AmountText(sum), 0);
  SelectListFont();
  LineFeed(100);
  if (option != kFieldCode1Option) {
    int count = 0;
    CString numbers;
    for (const CSRUHuvudInfo& value : values) {
      if (value.code.CompareNoCase(groupText) != 0) continue;
      numbers += (count++ ? ", " : "") + value.appendixNumber;
    }
    if (count) PrintValue(0, (count == 1 ? "Se även bilaga:" : "Se även bilagorna:") + numbers, 1);
  }
  LineFeed(100);
}

// Every account of the chart without a field code 1.
void CSRUPr::PrintMissingCodes() {
  CKontoHanterare& chart = GetKontoHanterare();
  bool first = true;
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto& account = *chart.GetAccountAt(i);
    // The stored field code 1 is tested, not the effective one, and accounts with a zero balance
    // are listed too.
    if (account.fieldCode1 != 0) continue;
    if (first) {
      SelectListFont(true);
      PrintValue(0, "SRU-kod saknas", 1);
      SelectListFont();
      first = false;
    }
    CPrintColumnRow(*this)
        .Left(NumberAndName(account), 29, 85)
        .Right(AmountText(account.GetBalance()), 86, 100)
        .Print();
    LineFeed(100);
  }
}
