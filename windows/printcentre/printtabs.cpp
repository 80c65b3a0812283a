#include "windows/printcentre/printtabs.h"

#include "closing/forms/tree/bilagetree.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/printcentre/printcentralsettings.h"

namespace {

constexpr DWORD kTabStyle = WS_CHILD | DS_CONTROL;
// A page is a control parent: the print centre's tab order and access keys run through the page it shows.
constexpr DWORD kTabExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD kTabCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kTabRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kTabEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kTabButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

#define FJ_PRINT_TAB_TEMPLATE(name, id, items)                                                            \
  const DialogTemplate name##Template{int(id), kTabStyle, kTabExStyle, 0, 0, 200, 118, "", "MS Sans Serif", 8, items, \
                                      nullptr};                                                          \
  const CDialogTemplateRegistration name##Registration("Fjolmar2012", name##Template)

// Account list (196).
constexpr int IDC_TAB_ONLY_USED = 1731;
const DialogItemTemplate kKontoTabItems[] = {{WC_BUTTON, "E&ndast använda", IDC_TAB_ONLY_USED, 5, 5, 150, 10, kTabCheck}};
FJ_PRINT_TAB_TEMPLATE(kKontoTab, 196, kKontoTabItems);

// Closing transactions (210).
constexpr int IDC_TAB_ONE_PER_PAGE = 2861, IDC_TAB_ALL = 2002, IDC_TAB_INTERNAL = 1680, IDC_TAB_EXTERNAL = 1681;
constexpr int IDC_TAB_INT_FROM = 2854, IDC_TAB_INT_TO = 2855, IDC_TAB_EXT_FROM = 2856, IDC_TAB_EXT_TO = 2857;
constexpr int IDC_TAB_RANGE_LABEL = 8106, IDC_TAB_RANGE_DASH = 8107;
const DialogItemTemplate kBokForTabItems[] = {
    {WC_BUTTON, "En pe&r sida", IDC_TAB_ONE_PER_PAGE, 5, 5, 150, 10, kTabCheck},
    {WC_BUTTON, "A&lla", IDC_TAB_ALL, 5, 20, 60, 10, kTabRadio | WS_TABSTOP | WS_GROUP},
    {WC_BUTTON, "I&nterna", IDC_TAB_INTERNAL, 5, 32, 60, 10, kTabRadio},
    {WC_BUTTON, "E&xterna", IDC_TAB_EXTERNAL, 5, 44, 60, 10, kTabRadio},
    {WC_STATIC, "Urval:", IDC_TAB_RANGE_LABEL, 5, 60, 25, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_TAB_INT_FROM, 32, 58, 40, 12, kTabEdit | WS_GROUP},
    {WC_EDIT, "", IDC_TAB_EXT_FROM, 32, 58, 40, 12, kTabEdit},
    {WC_STATIC, "-", IDC_TAB_RANGE_DASH, 75, 60, 6, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_TAB_INT_TO, 83, 58, 40, 12, kTabEdit},
    {WC_EDIT, "", IDC_TAB_EXT_TO, 83, 58, 40, 12, kTabEdit},
};
FJ_PRINT_TAB_TEMPLATE(kBokForTab, 210, kBokForTabItems);

// General ledger (209).
constexpr int IDC_TAB_ONLY_EXTERNAL = 2841, IDC_TAB_ACCOUNT_FROM = 2875, IDC_TAB_ACCOUNT_TO = 2876;
const DialogItemTemplate kHuvudBokTabItems[] = {
    {WC_BUTTON, "Endast e&xterna", IDC_TAB_ONLY_EXTERNAL, 5, 5, 150, 10, kTabCheck},
    {WC_STATIC, "&Konto", -1, 5, 22, 25, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_TAB_ACCOUNT_FROM, 32, 20, 35, 12, kTabEdit},
    {WC_STATIC, "-", -1, 70, 22, 6, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_TAB_ACCOUNT_TO, 78, 20, 35, 12, kTabEdit},
};
FJ_PRINT_TAB_TEMPLATE(kHuvudBokTab, 209, kHuvudBokTabItems);

// Reports (197).
constexpr int IDC_TAB_BR = 1740, IDC_TAB_RR = 1754, IDC_TAB_WITH_ACCOUNTS = 1762, IDC_TAB_FUNK = 2695,
              IDC_TAB_ANALYSIS = 2615, IDC_TAB_BUDGET = 2664, IDC_TAB_BR_TEMPLATE = 1741, IDC_TAB_RR_TEMPLATE = 1755,
              IDC_TAB_TEMPLATE_USED = 1763;
const DialogItemTemplate kRapportTabItems[] = {
    {WC_BUTTON, "&Balansrapport", IDC_TAB_BR, 5, 5, 110, 10, kTabCheck},
    {WC_BUTTON, "&Resultatrapport", IDC_TAB_RR, 5, 17, 110, 10, kTabCheck},
    {WC_BUTTON, "med konton", IDC_TAB_WITH_ACCOUNTS, 120, 11, 75, 10, kTabCheck},
    {WC_BUTTON, "Fu&nktionsindelad resultatrapport", IDC_TAB_FUNK, 5, 33, 190, 10, kTabCheck},
    {WC_BUTTON, "Resultatanal&ys", IDC_TAB_ANALYSIS, 5, 49, 110, 10, kTabCheck},
    {WC_BUTTON, "med budget", IDC_TAB_BUDGET, 120, 49, 75, 10, kTabCheck},
    {WC_BUTTON, "Balansräkningsmall", IDC_TAB_BR_TEMPLATE, 5, 65, 110, 10, kTabCheck},
    {WC_BUTTON, "Resultaträkningsmall", IDC_TAB_RR_TEMPLATE, 5, 77, 110, 10, kTabCheck},
    {WC_BUTTON, "endast använda", IDC_TAB_TEMPLATE_USED, 120, 71, 75, 10, kTabCheck},
};
FJ_PRINT_TAB_TEMPLATE(kRapportTab, 197, kRapportTabItems);

// Appendices (198).
constexpr int IDC_TAB_LIST = 2863, IDC_TAB_LIST_SUB = 2923, IDC_TAB_APPENDICES = 1764, IDC_TAB_WITHOUT_ACTIONS = 1793,
              IDC_TAB_WITH_ACTIONS = 2665, IDC_TAB_STATUS = 2666, IDC_TAB_CURRENT = 7020, IDC_TAB_PICKED = 7019,
              IDC_TAB_USED = 7018, IDC_TAB_EVERY = 7022, IDC_TAB_OLE = 1835, IDC_TAB_SIGNATURE = 2922,
              IDC_TAB_PICK = 7021, IDC_TAB_MARGINS = 7903;
const DialogItemTemplate kBilageTabItems[] = {
    {WC_BUTTON, "Bilageförte&ckning", IDC_TAB_LIST, 5, 3, 90, 10, kTabCheck},
    {WC_BUTTON, "med underbilagor", IDC_TAB_LIST_SUB, 100, 3, 95, 10, kTabCheck},
    {WC_BUTTON, "Bila&gor", IDC_TAB_APPENDICES, 5, 16, 90, 10, kTabCheck},
    {WC_BUTTON, "utan åtgärder", IDC_TAB_WITHOUT_ACTIONS, 15, 28, 80, 10, kTabCheck},
    {WC_BUTTON, "med åtgärder", IDC_TAB_WITH_ACTIONS, 100, 28, 80, 10, kTabCheck},
    {WC_BUTTON, "med status", IDC_TAB_STATUS, 15, 40, 80, 10, kTabCheck},
    {WC_BUTTON, "med signatur och datum", IDC_TAB_SIGNATURE, 100, 40, 98, 10, kTabCheck},
    {WC_BUTTON, "A&ktuell bilaga ", IDC_TAB_CURRENT, 15, 54, 180, 10, kTabRadio | WS_TABSTOP | WS_GROUP},
    {WC_BUTTON, "Utvalda &bilagor", IDC_TAB_PICKED, 15, 66, 80, 10, kTabRadio},
    {WC_BUTTON, "Alla a&nvända bilagor", IDC_TAB_USED, 15, 78, 90, 10, kTabRadio},
    {WC_BUTTON, "A&lla bilagor", IDC_TAB_EVERY, 15, 90, 90, 10, kTabRadio},
    {WC_BUTTON, "V&älj ...", IDC_TAB_PICK, 100, 64, 45, 13, kTabButton | WS_GROUP},
    {WC_BUTTON, "Ta med OLE-bilagor i utskrift", IDC_TAB_OLE, 15, 103, 180, 10, kTabCheck},
    {WC_BUTTON, "&Marginaler", IDC_TAB_MARGINS, 150, 64, 45, 13, WS_TABSTOP | BS_PUSHBUTTON},
};
FJ_PRINT_TAB_TEMPLATE(kBilageTab, 198, kBilageTabItems);

// Annual report (199).
constexpr int IDC_TAB_DOCUMENTS = 9525, IDC_TAB_DOC_COUNT = 9526, IDC_TAB_DOC_SELECTED = 9527,
              IDC_TAB_DOC_ALL = 9528, IDC_TAB_DOC_NONE = 9529;
const DialogItemTemplate kArsRedovisningTabItems[] = {
    {WC_STATIC, "Do&kument", -1, 5, 3, 60, 8, WS_VISIBLE},
    {WC_LISTBOX, "", IDC_TAB_DOCUMENTS, 5, 13, 140, 85,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT},
    {WC_BUTTON, "A&lla", IDC_TAB_DOC_ALL, 150, 13, 45, 13, kTabButton},
    {WC_BUTTON, "Av&m. alla", IDC_TAB_DOC_NONE, 150, 30, 45, 13, kTabButton},
    {WC_STATIC, "", IDC_TAB_DOC_COUNT, 5, 102, 70, 8, WS_VISIBLE},
    {WC_STATIC, "", IDC_TAB_DOC_SELECTED, 80, 102, 70, 8, WS_VISIBLE},
};
FJ_PRINT_TAB_TEMPLATE(kArsRedovisningTab, 199, kArsRedovisningTabItems);

// Action lists (200).
constexpr int IDC_TAB_ACTIONS_ALL = 2002, IDC_TAB_ACTIONS_OPEN = 2007, IDC_TAB_ACTIONS_DONE = 2005;
const DialogItemTemplate kAtgarderTabItems[] = {
    {WC_BUTTON, "A&lla", IDC_TAB_ACTIONS_ALL, 5, 5, 80, 10, kTabRadio | WS_TABSTOP | WS_GROUP},
    {WC_BUTTON, "Ej kla&ra", IDC_TAB_ACTIONS_OPEN, 5, 17, 80, 10, kTabRadio},
    {WC_BUTTON, "&Klara", IDC_TAB_ACTIONS_DONE, 5, 29, 80, 10, kTabRadio},
};
FJ_PRINT_TAB_TEMPLATE(kAtgarderTab, 200, kAtgarderTabItems);

// Mapping table (232).
constexpr int IDC_TAB_BY_ACCOUNT = 2612, IDC_TAB_BY_BASE = 2613, IDC_TAB_CODE1 = 2746, IDC_TAB_CODE2 = 2745;
const DialogItemTemplate kKopplingsTabellTabItems[] = {
    {WC_BUTTON, "Kopplingstabell (efter konto)", IDC_TAB_BY_ACCOUNT, 5, 5, 180, 10, kTabCheck},
    {WC_BUTTON, "Kopplingstabell (efter baskonto)", IDC_TAB_BY_BASE, 5, 17, 180, 10, kTabCheck},
    {WC_BUTTON, "Fältkod 1", IDC_TAB_CODE1, 5, 29, 180, 10, kTabCheck},
    {WC_BUTTON, "Fältkod 2", IDC_TAB_CODE2, 5, 41, 180, 10, kTabCheck},
};
FJ_PRINT_TAB_TEMPLATE(kKopplingsTabellTab, 232, kKopplingsTabellTabItems);

// Closing check (298): nothing to set.
const DialogItemTemplate kKontrollTabItems[] = {
    {WC_STATIC, "Fjolmarskontrollens resultat skrivs ut.", -1, 5, 5, 190, 8, WS_VISIBLE}};
FJ_PRINT_TAB_TEMPLATE(kKontrollTab, 298, kKontrollTabItems);

// Picking appendices (131).
constexpr DWORD kPickTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kPickItems[] = {
    {WC_STATIC, "B&ilagor", -1, 7, 5, 60, 8, WS_VISIBLE},
    {WC_LISTBOX, "", IDC_SEL_LIST, 7, 15, 200, 150,
     kPickTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT},
    {WC_STATIC, "", IDC_SEL_COUNT, 7, 168, 90, 8, WS_VISIBLE},
    {WC_STATIC, "", IDC_SEL_SELECTED, 100, 168, 90, 8, WS_VISIBLE},
    {WC_BUTTON, "&Alla", IDC_SEL_EVERY, 213, 15, 50, 13, kPickTab | BS_PUSHBUTTON},
    {WC_BUTTON, "A&nvända", IDC_SEL_USED, 213, 31, 50, 13, kPickTab | BS_PUSHBUTTON},
    {WC_BUTTON, "H&uvudbil.", IDC_SEL_MAIN, 213, 47, 50, 13, kPickTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&BR bil.", IDC_SEL_BR, 213, 63, 50, 13, kPickTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&RR bil.", IDC_SEL_RR, 213, 79, 50, 13, kPickTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Gren", IDC_SEL_BRANCH, 213, 95, 50, 13, kPickTab | BS_PUSHBUTTON},
    {WC_BUTTON, "A&vm. alla", IDC_SEL_NONE, 213, 111, 50, 13, kPickTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&OK", IDOK, 213, 140, 50, 14, kPickTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 213, 158, 50, 14, kPickTab | BS_PUSHBUTTON},
};
const DialogTemplate kPickTemplate{int(IDD_PRINT_SELECTED_APPENDICES), WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                   DS_MODALFRAME, 0, 0, 0, 270, 180, "Skriv ut utvalda bilagor", "MS Sans Serif", 8,
                                   kPickItems, nullptr};
const CDialogTemplateRegistration kPickRegistration("Fjolmar2012", kPickTemplate);

bool IsTicked(const CDInt& value) { return IntOf(value) != 0; }

class CPrintKontoTab : public CPrintTab {
 public:
  CPrintKontoTab(CPrintCentralDlg& central, CKontoPrintInfoData& record)
      : CPrintTab(196, central, record, "Kontolista"), record_(record) {}

 protected:
  void Bind() override { ConnectControl(&record_.BaraAnvanda, IDC_TAB_ONLY_USED); }

 private:
  CKontoPrintInfoData& record_;
};

class CPrintBokForTab : public CPrintTab {
 public:
  CPrintBokForTab(CPrintCentralDlg& central, CBokForPrintInfoData& record)
      : CPrintTab(210, central, record, "Fjolmarstransaktioner"), record_(record) {}

 protected:
  void Bind() override {
    static constexpr int kPairs[][2] = {{IDC_TAB_ALL, 0}, {IDC_TAB_INTERNAL, 1}, {IDC_TAB_EXTERNAL, 2}, {-1, -1}};
    ConnectControl(&record_.EnPerSida, IDC_TAB_ONE_PER_PAGE);
    ConnectRadioGroup(&record_.Urval, kPairs);
    ConnectControl(&record_.InternalFrom, IDC_TAB_INT_FROM, 0x404);
    ConnectControl(&record_.InternalTo, IDC_TAB_INT_TO, 0x404);
    ConnectControl(&record_.ExternalFrom, IDC_TAB_EXT_FROM, 0x404);
    ConnectControl(&record_.ExternalTo, IDC_TAB_EXT_TO, 0x404);
  }
  // The range of the chosen kind shows; a range never runs backwards.
  void ApplyRules(int changedId) override {
    const int kind = IntOf(record_.Urval);
    for (int id : {IDC_TAB_INT_FROM, IDC_TAB_INT_TO}) ShowControl(id, kind == 1);
    for (int id : {IDC_TAB_EXT_FROM, IDC_TAB_EXT_TO}) ShowControl(id, kind == 2);
    for (int id : {IDC_TAB_RANGE_LABEL, IDC_TAB_RANGE_DASH}) ShowControl(id, kind == 1 || kind == 2);
    KeepForward(record_.InternalFrom, record_.InternalTo, changedId == IDC_TAB_INT_FROM, changedId == IDC_TAB_INT_TO);
    KeepForward(record_.ExternalFrom, record_.ExternalTo, changedId == IDC_TAB_EXT_FROM, changedId == IDC_TAB_EXT_TO);
  }

 private:
  static void KeepForward(CDInt& from, CDInt& to, bool fromChanged, bool toChanged) {
    if (from.IsNull() || to.IsNull() || int(to) >= int(from)) return;
    if (fromChanged) to = CInt(int(from));
    if (toChanged) from = CInt(int(to));
  }
  CBokForPrintInfoData& record_;
};

class CPrintHuvudBokTab : public CPrintTab {
 public:
  CPrintHuvudBokTab(CPrintCentralDlg& central, CHuvudBokPrintInfoData& record)
      : CPrintTab(209, central, record, "Huvudbok"), record_(record) {}

 protected:
  void Bind() override {
    ConnectControl(&record_.EndastBok, IDC_TAB_ONLY_EXTERNAL);
    ConnectControl(&record_.AccountFrom, IDC_TAB_ACCOUNT_FROM, 0x404, 5);
    ConnectControl(&record_.AccountTo, IDC_TAB_ACCOUNT_TO, 0x404, 5);
  }

 private:
  CHuvudBokPrintInfoData& record_;
};

class CPrintRapportTab : public CPrintTab {
 public:
  CPrintRapportTab(CPrintCentralDlg& central, CRapportPrintInfoData& record)
      : CPrintTab(197, central, record, "Balans-/Resultatrapporter"), record_(record) {}

 protected:
  void Bind() override {
    const std::pair<CDInt*, int> bindings[] = {
        {&record_.BalansR, IDC_TAB_BR},           {&record_.ResultatR, IDC_TAB_RR},
        {&record_.MedKonton, IDC_TAB_WITH_ACCOUNTS}, {&record_.FunkResultatR, IDC_TAB_FUNK},
        {&record_.ResultatAnalys, IDC_TAB_ANALYSIS}, {&record_.RABudget, IDC_TAB_BUDGET},
        {&record_.BalansRMall, IDC_TAB_BR_TEMPLATE}, {&record_.ResultatRMall, IDC_TAB_RR_TEMPLATE},
        {&record_.MallEndastAnv, IDC_TAB_TEMPLATE_USED}};
    for (const auto& [value, id] : bindings) ConnectControl(value, id);
  }
  // A choice that qualifies another is open only while that one is ticked; its value stays.
  void ApplyRules(int) override {
    if (!IsChosen()) return;
    EnableControl(IDC_TAB_WITH_ACCOUNTS, IsTicked(record_.BalansR) || IsTicked(record_.ResultatR));
    EnableControl(IDC_TAB_BUDGET, IsTicked(record_.ResultatAnalys));
    EnableControl(IDC_TAB_TEMPLATE_USED, IsTicked(record_.BalansRMall) || IsTicked(record_.ResultatRMall));
  }

 private:
  CRapportPrintInfoData& record_;
};

class CPrintBilageTab : public CPrintTab {
 public:
  CPrintBilageTab(CPrintCentralDlg& central, CBilagePrintInfoData& record)
      : CPrintTab(198, central, record, "Bilagor"), record_(record) {}

  BOOL OnInitDialog() override {
    const BOOL result = CPrintTab::OnInitDialog();
    ShowControl(IDC_TAB_MARGINS, FALSE);
    if (record_.CurrentAppendixText.IsEmpty()) {
      if (IntOf(record_.BlkUrval) == kAppendixCurrent) record_.BlkUrval = CInt(kAppendixUsed);
    } else {
      SetDlgItemText(IDC_TAB_CURRENT, "A&ktuell bilaga " + record_.CurrentAppendixText);
    }
    ApplyRules(-1);
    return result;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(DWORD(wParam)) != IDC_TAB_PICK || HIWORD(DWORD(wParam)) != BN_CLICKED)
      return CPrintTab::OnCommand(wParam, lParam);
    CPrDeklSel picking(record_.AppendixList, this);
    if (picking.DoModal() == IDOK) record_.BlkUrval = CInt(kAppendixPicked);
    Refresh();
    central_.OnCommitted();
    return TRUE;
  }

 protected:
  void Bind() override {
    const std::pair<CDInt*, int> bindings[] = {
        {&record_.BilageForteckning, IDC_TAB_LIST},   {&record_.BilageForteckningMedUnder, IDC_TAB_LIST_SUB},
        {&record_.Bilagor, IDC_TAB_APPENDICES},       {&record_.BilagorUtanAtg, IDC_TAB_WITHOUT_ACTIONS},
        {&record_.BilagorMedAtg, IDC_TAB_WITH_ACTIONS}, {&record_.BilagorMedStatus, IDC_TAB_STATUS},
        {&record_.OLE, IDC_TAB_OLE},                  {&record_.MedSignOchDatum, IDC_TAB_SIGNATURE}};
    for (const auto& [value, id] : bindings) ConnectControl(value, id);
    static constexpr int kPairs[][2] = {{IDC_TAB_CURRENT, kAppendixCurrent},
                                        {IDC_TAB_PICKED, kAppendixPicked},
                                        {IDC_TAB_USED, kAppendixUsed},
                                        {IDC_TAB_EVERY, kAppendixAll},
                                        {-1, -1}};
    ConnectRadioGroup(&record_.BlkUrval, kPairs);
  }
  void ApplyRules(int changedId) override {
    if (!IsChosen()) return;
    const bool appendices = IsTicked(record_.Bilagor);
    const bool hasCurrent = !record_.CurrentAppendixText.IsEmpty();
    if (!hasCurrent && IntOf(record_.BlkUrval) == kAppendixCurrent) record_.BlkUrval = CInt(kAppendixUsed);
    // Without and with actions exclude each other; one of them is always ticked.
    if (appendices && changedId == IDC_TAB_WITH_ACTIONS)
      record_.BilagorUtanAtg = CInt(IsTicked(record_.BilagorMedAtg) ? 0 : 1);
    if (appendices && changedId == IDC_TAB_WITHOUT_ACTIONS)
      record_.BilagorMedAtg = CInt(IsTicked(record_.BilagorUtanAtg) ? 0 : 1);
    if (appendices && !IsTicked(record_.BilagorUtanAtg) && !IsTicked(record_.BilagorMedAtg))
      (changedId == IDC_TAB_WITHOUT_ACTIONS ? record_.BilagorMedAtg : record_.BilagorUtanAtg) = CInt(1);
    for (int id : {IDC_TAB_WITHOUT_ACTIONS, IDC_TAB_WITH_ACTIONS, IDC_TAB_STATUS, IDC_TAB_SIGNATURE, IDC_TAB_PICKED,
                   IDC_TAB_USED, IDC_TAB_EVERY, IDC_TAB_PICK})
      EnableControl(id, appendices);
    EnableControl(IDC_TAB_CURRENT, appendices && hasCurrent);
    EnableControl(IDC_TAB_LIST_SUB, IsTicked(record_.BilageForteckning));
    const int choice = IntOf(record_.BlkUrval);
    EnableControl(IDC_TAB_OLE, appendices && (choice == kAppendixUsed || choice == kAppendixAll));
  }

 private:
  CBilagePrintInfoData& record_;
};

class CPrintArsRedovisningTab : public CPrintTab {
 public:
  CPrintArsRedovisningTab(CPrintCentralDlg& central, CArsRedovisningPrintInfoData& record)
      : CPrintTab(199, central, record, "Årsredovisning"), record_(record) {}

  BOOL OnInitDialog() override {
    const BOOL result = CPrintTab::OnInitDialog();
    for (size_t i = 0; i < record_.Documents.size(); ++i) {
      CArDocumentEntry& document = record_.Documents[i];
      SendDlgItemMessage(IDC_TAB_DOCUMENTS, LB_ADDSTRING, 0, LPARAM(document.title.c_str()));
      document.selected = record_.PreselectedDocument == -1 || record_.PreselectedDocument == int(i);
      SendDlgItemMessage(IDC_TAB_DOCUMENTS, LB_SETSEL, document.selected, LPARAM(i));
    }
    SetDlgItemText(IDC_TAB_DOC_COUNT, Format("Antal: %d", int(record_.Documents.size())));
    ShowSelected();
    return result;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(DWORD(wParam));
    const int code = HIWORD(DWORD(wParam));
    if (id == IDC_TAB_DOC_ALL || id == IDC_TAB_DOC_NONE) {
      if (code != BN_CLICKED) return TRUE;
      SendDlgItemMessage(IDC_TAB_DOCUMENTS, LB_SETSEL, id == IDC_TAB_DOC_ALL, LPARAM(-1));
    } else if (id != IDC_TAB_DOCUMENTS || code != LBN_SELCHANGE) {
      return CPrintTab::OnCommand(wParam, lParam);
    }
    ShowSelected();
    Refresh();
    central_.OnCommitted();
    return TRUE;
  }

 protected:
  // While the annual report is chosen, its documents are printed as the list selects them.
  void ApplyRules(int) override {
    if (!IsChosen() || !m_hWnd) return;
    for (size_t i = 0; i < record_.Documents.size(); ++i)
      record_.Documents[i].selected = SendDlgItemMessage(IDC_TAB_DOCUMENTS, LB_GETSEL, WPARAM(i), 0) > 0;
  }

 private:
  void ShowSelected() {
    const int selected = int(SendDlgItemMessage(IDC_TAB_DOCUMENTS, LB_GETSELCOUNT, 0, 0));
    SetDlgItemText(IDC_TAB_DOC_SELECTED, Format("Markerade: %d", selected < 0 ? 0 : selected));
  }
  CArsRedovisningPrintInfoData& record_;
};

class CPrintAtgarderTab : public CPrintTab {
 public:
  CPrintAtgarderTab(CPrintCentralDlg& central, CAtgarderPrintInfoData& record, bool general)
      : CPrintTab(200, central, record, general ? "Generella åtgärder, Reko" : "Åtgärder årsredovisning, Reko"),
        record_(record) {}

 protected:
  void Bind() override {
    static constexpr int kPairs[][2] = {
        {IDC_TAB_ACTIONS_ALL, 0}, {IDC_TAB_ACTIONS_OPEN, 1}, {IDC_TAB_ACTIONS_DONE, 2}, {-1, -1}};
    ConnectRadioGroup(&record_.Urval, kPairs);
  }

 private:
  CAtgarderPrintInfoData& record_;
};

class CPrintKopplingsTabellTab : public CPrintTab {
 public:
  CPrintKopplingsTabellTab(CPrintCentralDlg& central, CKopplingsTabellPrintInfoData& record)
      : CPrintTab(232, central, record, "Kopplingstabell"), record_(record) {}

 protected:
  void Bind() override {
    ConnectControl(&record_.Kopplingstabell, IDC_TAB_BY_ACCOUNT);
    ConnectControl(&record_.KopplingstabellBasNummer, IDC_TAB_BY_BASE);
    ConnectControl(&record_.SRURak, IDC_TAB_CODE1);
    ConnectControl(&record_.SRUHuv, IDC_TAB_CODE2);
  }

 private:
  CKopplingsTabellPrintInfoData& record_;
};

class CPrintKontrollTab : public CPrintTab {
 public:
  CPrintKontrollTab(CPrintCentralDlg& central, CKontrollPrintInfoData& record)
      : CPrintTab(298, central, record, "Fjolmarskontrollen") {}
};

}  // namespace

std::vector<std::unique_ptr<CPrintTab>> MakePrintTabs(CPrintCentralDlg& central, CPrintCentralSettings& settings) {
  std::vector<std::unique_ptr<CPrintTab>> tabs;
  tabs.push_back(std::make_unique<CPrintBokForTab>(central, settings.transaktioner));
  tabs.push_back(std::make_unique<CPrintHuvudBokTab>(central, settings.huvudbok));
  tabs.push_back(std::make_unique<CPrintRapportTab>(central, settings.rapport));
  tabs.push_back(std::make_unique<CPrintBilageTab>(central, settings.bilage));
  tabs.push_back(std::make_unique<CPrintArsRedovisningTab>(central, settings.arsRedovisning));
  tabs.push_back(std::make_unique<CPrintAtgarderTab>(central, settings.atgarder, true));
  tabs.push_back(std::make_unique<CPrintAtgarderTab>(central, settings.atgarderAr, false));
  tabs.push_back(std::make_unique<CPrintKopplingsTabellTab>(central, settings.kopplingsTabell));
  tabs.push_back(std::make_unique<CPrintKontrollTab>(central, settings.kontroll));
  tabs.push_back(std::make_unique<CPrintKontoTab>(central, settings.konto));
  return tabs;
}

// ---- CPrDeklSel ----

CPrDeklSel::CPrDeklSel(std::vector<CBlkSelEntry>& entries, CWnd* parent)
    : CBaseDialog(IDD_PRINT_SELECTED_APPENDICES, parent), entries_(entries) {}

BOOL CPrDeklSel::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const CBlkSelEntry& entry = entries_[i];
    CString indent;
    for (int level = 0; level < entry.level; ++level) indent += "   ";
    SendDlgItemMessage(IDC_SEL_LIST, LB_ADDSTRING, 0, LPARAM((entry.number + "\t" + indent + entry.title).c_str()));
    SendDlgItemMessage(IDC_SEL_LIST, LB_SETSEL, entry.chosen, LPARAM(i));
  }
  SetDlgItemText(IDC_SEL_COUNT, Format("Antal: %d", int(entries_.size())));
  ShowCounts();
  return TRUE;
}

std::vector<bool> CPrDeklSel::ReadSelection() {
  std::vector<bool> selected(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i)
    selected[i] = SendDlgItemMessage(IDC_SEL_LIST, LB_GETSEL, WPARAM(i), 0) > 0;
  return selected;
}

void CPrDeklSel::ShowCounts() {
  int count = 0;
  for (bool each : ReadSelection()) count += each ? 1 : 0;
  SetDlgItemText(IDC_SEL_SELECTED, Format("Markerade: %d", count));
  EnableControl(IDOK, count > 0);
  EnableControl(IDC_SEL_BRANCH, SendDlgItemMessage(IDC_SEL_LIST, LB_GETCARETINDEX, 0, 0) >= 0);
}

std::vector<bool> CPrDeklSel::Select(const std::vector<CBlkSelEntry>& entries, int buttonId,
                                     const std::vector<bool>& selected, int current) {
  std::vector<bool> result(entries.size(), false);
  // The nearest closing appendix at or above each entry decides the statement it belongs to.
  const CBlkSelEntry* nearestMain = nullptr;
  for (size_t i = 0; i < entries.size(); ++i) {
    const CBlkSelEntry& entry = entries[i];
    if (entry.formType == kMainAppendixType) nearestMain = &entry;
    switch (buttonId) {
      case IDC_SEL_EVERY: result[i] = true; break;
      case IDC_SEL_USED: result[i] = entry.formType != kMainAppendixType || entry.inUse; break;
      case IDC_SEL_MAIN: result[i] = entry.level == 1; break;
      case IDC_SEL_BR: result[i] = nearestMain && !nearestMain->incomeStatement; break;
      case IDC_SEL_RR: result[i] = nearestMain && nearestMain->incomeStatement; break;
      case IDC_SEL_BRANCH: result[i] = i < selected.size() && selected[i]; break;
      default: break;
    }
  }
  if (buttonId == IDC_SEL_BRANCH && current >= 0 && current < int(entries.size())) {
    result[size_t(current)] = true;
    for (size_t i = size_t(current) + 1; i < entries.size() && entries[i].level > entries[size_t(current)].level; ++i)
      result[i] = true;
  }
  return result;
}

BOOL CPrDeklSel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  const int code = HIWORD(DWORD(wParam));
  if (id == IDC_SEL_LIST) {
    if (code == LBN_SELCHANGE) ShowCounts();
    return TRUE;
  }
  if (code != BN_CLICKED) return CBaseDialog::OnCommand(wParam, lParam);
  if (id == IDOK) {
    const std::vector<bool> selected = ReadSelection();
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].chosen = selected[i];
    EndDialog(IDOK);
    return TRUE;
  }
  if (id == IDC_SEL_EVERY || id == IDC_SEL_USED || id == IDC_SEL_MAIN || id == IDC_SEL_BR || id == IDC_SEL_RR ||
      id == IDC_SEL_BRANCH || id == IDC_SEL_NONE) {
    const int current = int(SendDlgItemMessage(IDC_SEL_LIST, LB_GETCARETINDEX, 0, 0));
    const std::vector<bool> chosen = Select(entries_, id, ReadSelection(), current);
    for (size_t i = 0; i < chosen.size(); ++i) SendDlgItemMessage(IDC_SEL_LIST, LB_SETSEL, chosen[i], LPARAM(i));
    ShowCounts();
    return TRUE;
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}
