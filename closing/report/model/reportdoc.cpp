#include "closing/report/model/reportdoc.h"

#include <algorithm>
#include <utility>

#include "closing/report/model/arfieldman.h"
#include "closing/report/model/repvisitor.h"

CReportDoc::CReportDoc(const CReportDoc& other)
    : CReportItem(other),
      formatVersion(other.formatVersion),
      customerNo(other.customerNo),
      closingName(other.closingName),
      fieldTab(other.fieldTab),
      footer(other.footer),
      pageHeader(other.pageHeader),
      contentsLeft(other.contentsLeft),
      contentsRight(other.contentsRight) {
  // The copy becomes the company's data document, whose fields are edited in place.
  fieldTab.fromData = 1;
  fieldTab.attached = 1;
}

CReportDoc::~CReportDoc() = default;

void CReportDoc::Accept(CRepVisitorBase& visitor) { visitor.VisitDoc(*this); }

CRepRubIter& CReportDoc::InitRubIter(CRepRubIter& iter) {
  iter.Init(&rubs);
  return iter;
}

void CReportDoc::MarkAttached() {
  attached = 1;
  for (const std::unique_ptr<CReportRub>& rub : rubs) rub->MarkAttached();
  fieldTab.attached = 1;
}

void CReportDoc::MarkFromData() {
  fromData = 1;
  for (const std::unique_ptr<CReportRub>& rub : rubs) rub->MarkFromData();
  fieldTab.fromData = 1;
}

CReportRub* CReportDoc::GetRub(int i) const { return i >= 0 && i < GetRubCount() ? rubs[size_t(i)].get() : nullptr; }

bool CReportDoc::InsertRub(int i, std::unique_ptr<CReportRub> rub) {
  if (i < 0 || i >= GetRubCount()) return false;
  rubs.insert(rubs.begin() + i, std::move(rub));
  SetModified();
  return true;
}

bool CReportDoc::DeleteRub(int i) { return RemoveRub(i) != nullptr; }

std::unique_ptr<CReportRub> CReportDoc::RemoveRub(int i) {
  if (i < 0 || i >= GetRubCount()) return nullptr;
  std::unique_ptr<CReportRub> rub = std::move(rubs[size_t(i)]);
  rubs.erase(rubs.begin() + i);
  SetModified();
  return rub;
}

CReportRub* CReportDoc::FindRub(const CString& rubName) const { return GetRub(FindRubIndex(rubName)); }

int CReportDoc::FindRubIndex(const CString& rubName) const {
  for (int i = 0; i < GetRubCount(); ++i)
    if (rubs[size_t(i)]->HasName(rubName)) return i;
  return -1;
}

bool CReportDoc::MoveRubDown(const CString& rubName, const CString& anchor) {
  const int i = FindRubIndex(rubName);
  if (i < 0) return false;
  int target = i + 1;
  if (!anchor.IsEmpty()) {
    const int j = FindRubIndex(anchor);
    if (j < 0) return false;
    target = j - i <= 1 ? j : j - 1;
  }
  if (i < GetRubCount() - 1) {
    std::unique_ptr<CReportRub> rub = std::move(rubs[size_t(i)]);
    rubs.erase(rubs.begin() + i);
    target = std::min(std::max(target, 0), GetRubCount());
    rubs.insert(rubs.begin() + target, std::move(rub));
  }
  SetModified();
  return true;
}

bool CReportDoc::MoveRubUp(const CString& rubName, const CString& anchor) {
  const int i = FindRubIndex(rubName);
  if (i < 0) return false;
  int target = i - 1;
  if (!anchor.IsEmpty()) {
    const int j = FindRubIndex(anchor);
    if (j < 0) return false;
    target = i - j <= 1 ? j : j + 1;
  }
  if (i > 0) {
    std::unique_ptr<CReportRub> rub = std::move(rubs[size_t(i)]);
    rubs.erase(rubs.begin() + i);
    target = std::min(std::max(target, 0), GetRubCount());
    rubs.insert(rubs.begin() + target, std::move(rub));
  }
  SetModified();
  return true;
}

void CReportDoc::SetContentsHeadings(const CString& left, const CString& right) {
  contentsLeft = left;
  contentsRight = right;
  SetModified();
}

void CRepFieldTab::Assign(const CRepFieldTab& other) {
  keys = other.keys;
  values = other.values;
  current = other.current;
  attached = other.attached;
  fromData = other.fromData;
  modified = other.modified;
}

void CRepFieldTab::Clear() {
  keys.clear();
  values.clear();
  SetModified();
}

void CRepFieldTab::SetValue(const CString& key, const CString& value) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != key) continue;
    values[i] = value;
    SetModified();
    return;
  }
  keys.push_back(key);
  values.push_back(value);
  GetArFieldSource().SetFieldByName(key, value);
  SetModified();
}

void CRepFieldTab::RefreshFromCompany() {
  CString text;
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
    if (GetArFieldSource().FindCompanyField(keys[i], text)) values[i] = text;
}
