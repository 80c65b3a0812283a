#pragma once
// CLockedRowForm: the shared shape of the asset forms that list one asset a row
// over several pages and take their rows from the fixed-asset register's
// import: the row table (one entry a row of every page, the carried row of a
// later page never free), rows typed by the user, rows of a linked project
// calculation (form type 10) and imported rows, and the import lock. While the
// lock is set (a hidden whole number on the first page, copied to every page)
// each page shows the notice that the form was updated from the register, and
// the first change of a field other than a header field asks whether to go on;
// "OK" lifts the lock for good.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "closing/appendices/rowforms/rowform.h"

class CImportValues;

inline constexpr int32_t kImportLockField = 16000;
inline constexpr int32_t kImportNoticeField = 16010;
inline constexpr int kProjectCalculationType = 10;
// The fixed-asset register whose import fills and locks these forms.
inline constexpr char kAssetRegisterName[] = "Zelko Tessmo";

class CLockedRowPage : public CRowPage {
 public:
  using CRowPage::CRowPage;

  CBlkNum0E lock;
  CBlkString notice;

 protected:
  void BindLock(int page);
};

// The columns of a row that a linked child fills, and the keys it is asked
// with.
struct CChildColumns {
  int32_t description;
  int32_t amount;
};

class CLockedRowForm : public CRowForm {
  DECLARE_DYNAMIC(CLockedRowForm)

 public:
  // columns: the first-page bases of the row columns, each rowsPerPage ids
  // long.
  CLockedRowForm(int formType, int rowsPerPage, std::initializer_list<int32_t> columns, CChildColumns child,
                 const char* productName = kAssetRegisterName);

  bool IsImportLocked() override;
  void SetImportLocked(bool locked) override;
  bool ConfirmEdit(int fieldId, int flags) override;
  void OnPagesChanged(bool flag) override;
  void OnRowsInsertedDeleted(int row, int deleted) override;
  bool AcceptChild(int childType, int childIndex, int childUid) override;
  void OnChildChanged(int childType, int childIndex, int arg) override;
  void TakeImportRecords(CBlk2Create& group, const CImportTavix& importer, int& position) override;
  // For a new year: the rows go, the pages and the lock stay, and the parent takes the emptied totals.
  void ClearValues() override;

  int RowsPerPage() const { return rowsPerPage_; }

 protected:
  CLockedRowPage& LockedPage(int n) const { return PageAt<CLockedRowPage>(n); }
  // The first page's lock value on every page.
  void CopyLockToPages();
  // The page's lock stays hidden; its notice shows while the page is locked.
  void ShowLockNotice(int page);
  // A field typed into a free row of any page marks the row taken, so that
  // neither a link nor an import takes it.
  void MarkTypedRow(int fieldId);
  // The row within the page of a field id in one of the row columns; -1 for any
  // other id.
  int RowOfField(int fieldId) const;
  // Writes what a linked child shows into its row: its text and its total.
  virtual void FillChildRow(int page, int row, const CString& text, const CNum& total) = 0;
  // Writes one imported asset into the row of the page.
  virtual void PlaceImportedAsset(int page, int row, const CImportValues& asset) = 0;

 private:
  void FitRowTable();
  bool PlaceAsset(const CImportValues& asset);
  CString LockNotice() const;
  CString LockQuestion() const;

  int rowsPerPage_;
  std::vector<int32_t> columns_;
  CChildColumns child_;
  CString productName_;
};

// An imported amount: "." is the decimal character; an empty text leaves the
// amount empty.
void SetImportedAmount(CNum& amount, const CString& text);
// An imported date: the register writes year-month-day; an empty text leaves
// the date empty.
void SetImportedDate(CBlkDate& date, const CString& text);
// The asset's number and name joined by one space.
CString ImportedAssetText(const CImportValues& asset);
