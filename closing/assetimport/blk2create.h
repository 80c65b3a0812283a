#pragma once
// The form groups of the fixed-asset import: one group per appendix the import will create, such as the 017 of
// asset account 1220. A group knows its form type, which assets belong to it, the title and form code of its
// appendix, and the user's choice in the selection dialog.

#include <memory>

#include "platform/base/cstring.h"

class CImportValues;

// The form types the import fills.
inline constexpr int kImportForm017 = 30;
inline constexpr int kImportForm018 = 31;
inline constexpr int kImportForm020 = 33;
inline constexpr int kImportForm022 = 35;
inline constexpr int kImportForm040 = 58;
inline constexpr int kImportForm022Plan = 62;
inline constexpr int kImportForm022DPlan = 90;

class CBlk2Create {
 public:
  explicit CBlk2Create(const CImportValues& representative) : representative_(&representative) {}
  virtual ~CBlk2Create() = default;
  CBlk2Create(const CBlk2Create&) = delete;
  CBlk2Create& operator=(const CBlk2Create&) = delete;

  // Whether the asset, offered for the form type, belongs to this group.
  virtual bool Matches(int formType, const CImportValues& asset) const = 0;
  // The text of the group's item in the selection dialog.
  CString GetDescription() const;
  virtual CString GetTitle() const = 0;
  virtual int GetFormType() const = 0;
  // The representative asset's asset account.
  int GetAccount() const;
  virtual CString GetFormCode() const = 0;

  const CImportValues& Representative() const { return *representative_; }

  bool selected = true;

 protected:
  bool SameAccount(const CImportValues& asset) const;

 private:
  const CImportValues* representative_;  // owned by the importer
};

// The group of the form type for an asset; null for a type the import does not fill.
std::unique_ptr<CBlk2Create> MakeImportGroup(int formType, const CImportValues& representative);
// The 022 title of a FJOLMARSBILAGA code; empty for any other code.
CString Title022ForCode(const CString& code);
