#pragma once
// The statement rows a note heading explains, held in three forms kept in step: reference objects, the reference
// text as the template writes it (row names beginning with "@", or row numbers, joined with ", ") and the row ids.
// Setting one form marks it changed; Sync rebuilds the other two from it.

#include <memory>
#include <vector>

#include "platform/base/cstring.h"

class CReportRub;

// Row lookups over the closing's balance sheet, then its income statement.
int ResolveRowRef(const CString& text);
bool IsKnownRowRef(const CString& text);
CString RowRefName(int id);

class CRepNotReference {
 public:
  virtual ~CRepNotReference() = default;
  void SetFromText(const CString& refText);
  void SetFromIdText(const CString& refIdText);
  void SetId(int rowId);

  CString text;
  CString idText;
  int id = -1;
};

class CRepNotDef {
 public:
  CRepNotDef() = default;
  // A copy takes no references: its heading rebuilds them from the reference text.
  CRepNotDef(const CRepNotDef&) = delete;
  CRepNotDef& operator=(const CRepNotDef&) = delete;
  virtual ~CRepNotDef() = default;

  bool SetRefText(const CString& text);
  bool SetRefIds(const CString& text);
  bool AddRefId(int id);
  bool RemoveRefId(int id);
  bool RefersTo(int id) const;
  void Clear();
  void Sync();
  int GetRefCount() const { return int(refs.size()); }
  const CRepNotReference* GetRef(int i) const;

  std::vector<std::unique_ptr<CRepNotReference>> refs;
  CString refText;
  CString refIds;
  int refTextChanged = 0;
  int refsChanged = 0;
  int refIdsChanged = 0;
  CReportRub* owner = nullptr;

 private:
  void MarkOwnerModified();
  void ParseRefText();
  void ParseRefIds();
  void RebuildRefText();
  void RebuildRefIds();
};
