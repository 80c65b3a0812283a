#pragma once
// A heading (chapter) of the annual report, on one of five levels: its template alternatives, the alternative the
// company chose (an owned copy), the one it replaced when that was modified, sub-headings, work status, note
// definition, looks and document id. Which alternatives may be chosen follows the closing's regime.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/accounts/chart/reportaccountcheck.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/report/model/repnotdef.h"
#include "closing/report/model/reportalt.h"

class CRepRubIter;
class IReportCtrl;

class CReportRub : public CReportItem, public IReportHeading, public CRepTextFormat, public CRepHeadingMarks {
 public:
  explicit CReportRub(const CString& rubName);
  // Sub-headings, status and the K2 captions are not copied; the note definition is rebuilt from its text.
  CReportRub(const CReportRub& other);
  ~CReportRub() override;

  void SetName(const CString& text);
  void SetTitle(const CString& text);
  void SetLevel(int n);
  void SetFormat(const CRepTextFormat& format);
  // Mode 1 numbers a note heading "Not n ...".
  const CString& GetTitle(int mode);
  const CString& GetHeadingText(int mode);
  CRepNotDef& GetNotDef();
  void SetNoteRefText(const CString& text) { GetNotDef().SetRefText(text); }
  void SetNoteRefIds(const CString& text) { GetNotDef().SetRefIds(text); }

  int GetSubRubCount() const { return int(subRubs.size()); }
  int AddSubRub(std::unique_ptr<CReportRub> rub);
  // Only before an existing sub-heading: an index equal to the count is refused.
  bool InsertSubRub(int i, std::unique_ptr<CReportRub> rub);
  bool DeleteSubRub(int i);
  std::unique_ptr<CReportRub> RemoveSubRub(int i);
  CReportRub* GetSubRub(int i) const;
  CReportRub* FindSubRub(const CString& rubName) const;
  int FindSubRubIndex(const CString& rubName) const;
  bool MoveSubRubDown(const CString& rubName);
  bool MoveSubRubUp(const CString& rubName);
  CRepRubIter& InitRubIter(CRepRubIter& iter);
  void MarkAttached();
  void MarkFromData();

  int GetAltCount() const { return int(alts.size()); }
  bool HasAlt(int i) const { return i >= 0 && i < GetAltCount(); }
  CReportAlt* GetAlt(int i) const { return HasAlt(i) ? alts[size_t(i)].get() : nullptr; }
  CString GetAltName(int i) const;
  CString GetAltDefaultText(int i) const;
  void AddAlt(std::unique_ptr<CReportAlt> alt) { alts.push_back(std::move(alt)); }
  // In a K2 report not filed electronically only K2 alternatives are found.
  CReportAlt* FindAlt(const CString& altName) const;
  // The chosen alternative; without one the default is chosen first. Null when the regime allows none.
  CReportAlt* GetActiveAlt();
  int GetDefaultAltIndex() const;
  bool ChooseAlt(int i);
  bool ChooseAltByName(const CString& altName);
  void SetChosenAlt(std::unique_ptr<CReportAlt> alt);
  void RestorePreviousAlt();
  bool HasPreviousAlt() const { return previousAlt != nullptr; }
  void DeletePreviousAlt() { previousAlt.reset(); }
  bool IsChosenAltModified() const { return chosenAlt && chosenAlt->IsModified(); }
  void MarkChosenAltModified();
  bool HasXbrlAlt() const;
  bool AllAltsExportable() const;
  bool HasK2Alt() const;
  bool AllAltsK2Only() const;

  bool HasDocId() const { return !docId.IsEmpty(); }
  bool IsOwnDocId() const { return HasDocId() && docId[0] == 'E'; }
  void AssignOwnDocId(IReportCtrl* ctrl);
  bool IsBoardSignatures() const { return IsElectronicK2Doc("S4308"); }
  bool IsAuditorSignatures() const { return IsElectronicK2Doc("S4307"); }
  bool IsEquityChanges() const { return IsElectronicK2Doc("S6022"); }
  bool IsS4014() const { return IsElectronicK2Doc("S4014"); }
  bool IsS4114() const { return IsElectronicK2Doc("S4114"); }
  bool IsEquityTable() const { return IsEquityChanges() || IsS4114(); }

  // The heading as the chart of accounts marks it when accounts change.
  CString GetDocId() const override { return docId; }
  bool IsFinished() const override { return status.IsFinished(); }
  void SetChanged() override;
  bool ActiveAltUsesAnyAccount(const std::vector<int32_t>& accounts) override;
  int GetSubHeadingCount() const override { return GetSubRubCount(); }
  IReportHeading* GetSubHeading(int index) override { return GetSubRub(index); }

  std::vector<std::unique_ptr<CReportRub>> subRubs;
  std::vector<std::unique_ptr<CReportAlt>> alts;
  std::unique_ptr<CReportAlt> chosenAlt;
  std::unique_ptr<CReportAlt> previousAlt;
  CString title;
  CString titleBuffer;
  CString noteTitleBuffer;
  CStatus status;
  int noteNo = 0;
  CRepNotDef notDef;
  CString k2Name;
  CString k2Title;

 private:
  bool IsElectronicK2Doc(const char* id) const;
  int FindSubRubPosition(const CString& rubName) const;
};

// Whether a balance expression ("K1930..1999", "BF!8811", "=K1510-B1519") names an account of the list; a
// four-digit interval covers the longer accounts under its numbers.
bool ExpressionUsesAccounts(const CString& expression, const std::vector<int32_t>& accounts);
