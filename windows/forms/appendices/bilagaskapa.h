#pragma once
// CBilagaSkapa: "Skapa/ändra fjolmarsbilaga" (dialog 145). Creates main appendices for balance-sheet or
// income-statement rows (one per ticked row), sub-appendices from the appendix template (several at once, nested
// as the template nests them), OLE appendices and external paper appendices; or changes one appendix: its title,
// its place, its number and, for a main appendix, the statement rows merged into it.

#include <memory>
#include <vector>

#include "framework/gridwindows/dialogcombo.h"
#include "windows/dialogs/fjolmarbasedialog.h"
#include "windows/forms/appendices/appendixtemplate.h"
#include "windows/forms/appendices/checklist.h"

class CBilageNodeInfo;
class CPRadio;
class CPTreeList;

inline constexpr UINT IDD_APPENDIX_CREATE = 145;
inline constexpr int IDC_CREATE_BR = 2087, IDC_CREATE_RR = 2088, IDC_CREATE_SUB = 1833, IDC_CREATE_OLE = 1835,
                     IDC_CREATE_PAPER = 1836, IDC_CREATE_SEARCH_LABEL = 2037, IDC_CREATE_SEARCH = 8031,
                     IDC_CREATE_BR_LIST = 2094, IDC_CREATE_RR_LIST = 2096, IDC_CREATE_ENTRY_LIST = 2095,
                     IDC_CREATE_ALSO_RR = 2937, IDC_CREATE_SHOW_ALL = 1619, IDC_CREATE_TITLE = 1682,
                     IDC_CREATE_RENAME_ROW = 8044, IDC_CREATE_CONNECT = 2040, IDC_CREATE_NUMBER = 1781,
                     IDC_CREATE_RESERVED = 2676, IDC_CREATE_CODE = 2747;
inline constexpr int kMaxMergedRows = 10;

class CBilagaSkapa : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CBilagaSkapa)
 public:
  // node: the caller's node pointer, the node to change (null: create); it receives the last node created.
  CBilagaSkapa(CPTreeList* tree, CBilageNodeInfo** node, bool create, bool openAfterCreation, CWnd* mainFrame);
  ~CBilagaSkapa() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void GetComboDialogHeader(CString& header, int id) override;

  // The type: the radio id of the appendix kind; choosing one is what a click on it does.
  int GetType() const { return type_; }
  void ChooseType(int radioId);
  // The "Koppla till" choice by its row, as a selection in the drop-down does.
  void ChooseConnectRow(int row);
  int GetConnectRowCount() const;
  CString GetConnectRowText(int row) const;
  void SetShowAll(bool on);
  void SetReserved(bool on);
  // Ticks a row of the list as the user does (with the list's selection on it).
  void TickByUser(CAppendixCheckList& list, int row);
  CAppendixCheckList& GetBrList() { return brList_; }
  CAppendixCheckList& GetRrList() { return rrList_; }
  CAppendixCheckList& GetEntryList() { return entryList_; }
  bool IsOkEnabled() const;

 private:
  struct ProcessState;
  // Opening.
  void FillConnectList();
  void FillRowLists();
  void ShowChangedNode();
  int InitialType() const;
  // Type, lists and states.
  void ApplyType(int radioId);
  void OnConnectChanged();
  void FillEntryList(CBilageNodeInfo* node);
  const CBilageNodeInfo* RowsNodeFor(CBilageNodeInfo* node) const;
  void AddEntriesForRows(const CBilageNodeInfo& rowsNode);
  void OnRowListTicked(CAppendixCheckList& list);
  void AddEntriesNotShown(CPComboDialogList& list, const char* typedText);
  // Added to an entry's place among all entries in a search answer for an entry the list does not show.
  static constexpr int kNotShownEntry = 1 << 20;
  void OnEntryListTicked();
  // "Intern bilagekod" of the entry the list stands on.
  void ShowSelectedEntryCode();
  void TickAncestors(int selected);
  void UpdateControlStates();
  void ApplyReserved();
  CAppendixCheckList* VisibleList();
  CAppendixCheckList* CountedList();
  int ConnectRow() const;
  CBilageNodeInfo* ConnectNode() const;
  void SelectConnectNode(const CBilageNodeInfo* node);
  void RemoveAddedRrRoot();
  void OnUnlocked();
  // Carrying out (bilagaskapaprocess.cpp).
  bool ConfirmMovedRows();
  bool ProcessItem(int index, bool withList, ProcessState& state);
  bool PlaceNewNode(ProcessState& state);
  bool MoveUnderConnect(CBilageNodeInfo& node, CBilageNodeInfo* formerParent);
  void SetStatementRows(CBilageNodeInfo& node, CAppendixCheckList& list, int onlyIndex);
  void DeleteIfEmptied(CBilageNodeInfo* otherNode);
  bool IsRefusedAsSecond(const CStandardListObject& entry) const;
  void ReportRefusals(const ProcessState& state) const;

  CPTreeList* tree_ = nullptr;
  CBilageNodeInfo** callerNode_ = nullptr;
  CBilageNodeInfo* node_ = nullptr;
  CBilageNodeInfo* formerParent_ = nullptr;
  bool create_ = true;
  bool openAfterCreation_ = false;
  CWnd* mainFrame_ = nullptr;

  std::unique_ptr<CPRadio> typeRadio_;
  int type_ = IDC_CREATE_SUB;
  CAppendixCheckList brList_, rrList_, entryList_;
  CPDialogCombo search_;
  std::vector<CStandardListObject> entries_;
  int lastBrTick_ = -1;
  int lastOtherTick_ = -1;
  int rememberedConnect_ = -1;
  bool rrRootAdded_ = false;
  bool initComplete_ = false;
  CString codeLabel_;
};
