#pragma once
// The account dialogs as the rest of the program calls them: create an account in the chart, change one, choose
// one, and the same for the mapping table's own list of accounts. Each runs its modal dialog and does the chart's
// follow-up (sorting, listeners); none needs a window of the caller.

#include <cstdint>
#include <optional>
#include <vector>

#include "closing/accounts/chart/accountdialogfields.h"
#include "closing/accounts/chart/kopplingsrecords.h"
#include "platform/base/cstring.h"

class CWnd;
struct CKonto;

// The dialog results besides IDOK and IDCANCEL.
inline constexpr int32_t kResultApproveAll = 2738;  // "Godkänn alla": nothing checked, nothing stored

// What the create dialog starts with; every text may be empty.
struct CCreateAccountPreset {
  CString number;
  CString name;
  CString baseAccount;  // the text of a base-account item ("1930 Bank"), selected when it is one
  int32_t fieldCode1 = 0;
  int32_t fieldCode2 = 0;
  bool numberLocked = false;  // the number cannot be edited
  bool changed = false;       // OK stores even when the user changed nothing
  bool showApproveAll = false;
  bool noPlacement = false;   // no question to place a base account that no statement row holds
};

// The create dialog in create mode: the dialog's result (IDOK after the account was stored, kResultApproveAll, or
// IDCANCEL), with the number and name the dialog ended with.
int32_t RunCreateAccountDialog(const CCreateAccountPreset& preset, CString* number = nullptr, CString* name = nullptr,
                               CWnd* parent = nullptr);
// The change dialog on an account of the chart; true when the account's name or mapping changed.
bool RunChangeAccountDialog(int32_t number, CWnd* parent = nullptr);

// The chart's account as a row of a list: what the change dialog starts from and its result is compared with.
CKontoplanKontoInfo AccountRowOf(const CKonto& account);

// The mapping table's list mode: checked against the list, nothing stored in the chart; on IDOK row holds what
// the user entered (split set when a credit mapping is given). Create starts empty (number preset when not empty),
// change starts from row.
int32_t RunCreateAccountDialogForList(const std::vector<CKontoplanKontoInfo>& list, CKontoplanKontoInfo& row,
                                      CWnd* parent = nullptr);
int32_t RunChangeAccountDialogForList(const std::vector<CKontoplanKontoInfo>& list, CKontoplanKontoInfo& row,
                                      CWnd* parent = nullptr);
// List mode as the texts of the dialog's fields after OK: the create dialog (its number preset from start.account
// when that is above 0) or the change dialog filled from start; false when cancelled.
bool RunAccountDialogForList(const std::vector<CKontoplanKontoInfo>& list, const CKontoplanKontoInfo& start,
                             bool change, CAccountDialogFields& fields, CWnd* parent = nullptr);
// The dialog's fields as a row of the list fills them: numbers above 0 as text, the credit mapping only when it
// depends on the balance.
void FillAccountDialogFields(const CKontoplanKontoInfo& row, CAccountDialogFields& fields);
// The choose dialog (template 225) over the list's accounts, a credit row being the same account: its account text
// after OK; false when cancelled.
bool ChooseAccountForList(const std::vector<CKontoplanKontoInfo>& list, CString& accountText,
                          CWnd* parent = nullptr);
// The chart's accounts as rows of a list.
std::vector<CKontoplanKontoInfo> ChartAccountRows();

// The chart's create call: the create dialog with the preset; on IDOK the chart is sorted, the change is told to
// the open pages, and the created number and name are written out. result receives the dialog's result.
bool CreateAccountInChart(const CCreateAccountPreset& preset, CString* number, CString* name,
                          int32_t* result = nullptr);
// The chart's edit call: the change dialog; true when the account changed.
bool EditAccountInChart(int32_t number);
// The create call of windows that offer "Skapa konto" beside their own work: the create dialog with only number
// and name preset (either may be empty); true when an account was created.
bool CreateAccountSimple(const CString& number, const CString& name);

// For the appendix services: the choose dialog on template 159 with the typed text preset (the chosen account's
// number, none when cancelled), and the create dialog with the number preset (the created number, 0 when
// cancelled).
std::optional<CString> ChooseAccountForAppendix(const CString& typed);
int32_t CreateAccountForAppendix(int32_t number);
