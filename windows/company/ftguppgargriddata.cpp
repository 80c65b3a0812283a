#include "windows/company/ftguppgargriddata.h"

#include "framework/messages/appmessages.h"
#include "windows/company/reportfields.h"

void CFtgUppgARGridData::Reload(const CNVAppData& company) {
  pairs_.clear();
  IReportCompanyFields* report = GetReportCompanyFields();
  const std::vector<CUserValue> fields = report ? report->GetCompanyFields() : company.freeFields;
  for (const CUserValue& field : fields)
    if (!field.name.IsEmpty() && !IsFixedCompanyFieldName(field.name)) pairs_.push_back(field);
}

void CFtgUppgARGridData::SaveFreeFields(CNVAppData& company, bool toReport) const {
  company.freeFields = pairs_;
  if (!toReport) return;
  for (const CUserValue& pair : pairs_) SetReportField(pair.name, pair.value);
}

CString CFtgUppgARGridData::GetCellText(int row, int col) {
  if (row < 0 || row >= int(pairs_.size())) return CString();
  if (col == 0) return pairs_[size_t(row)].name;
  return col == 1 ? pairs_[size_t(row)].value : CString();
}

bool CFtgUppgARGridData::IsCellEditable(int row, int col) { return !(row == int(pairs_.size()) && col == 1); }

// The report's manager decides where there is one; the grid's own pairs otherwise.
bool CFtgUppgARGridData::NameExists(const char* name) const {
  if (IReportCompanyFields* report = GetReportCompanyFields()) return report->HasField(name);
  if (IsFixedCompanyFieldName(name)) return true;
  for (const CUserValue& pair : pairs_)
    if (pair.name == name) return true;
  return false;
}

bool CFtgUppgARGridData::RefuseTakenName(const char* name) const {
  if (!NameExists(name)) return false;
  CString text;
  text.Format(kFreeFieldExists, name);
  ShowWarning(text);
  return true;
}

bool CFtgUppgARGridData::StoreCellText(int row, int col, const char* text) {
  IReportCompanyFields* report = GetReportCompanyFields();
  const CString typed(text ? text : "");
  if (row >= int(pairs_.size())) {
    if (typed.IsEmpty() || RefuseTakenName(typed)) return true;
    if (report) report->AddField(typed, "");
    pairs_.push_back({typed, CString()});
    InvalidateReportField(typed);
    return true;
  }
  CUserValue& pair = pairs_[size_t(row)];
  if (col == 1) {
    if (report) report->SetFieldValue(pair.name, typed);
    pair.value = typed;
    InvalidateReportField(pair.name);
    return true;
  }
  if (col != 0 || typed == pair.name) return true;
  if (typed.IsEmpty()) {
    if (report) report->RemoveField(pair.name);
    pairs_.erase(pairs_.begin() + row);
    return true;
  }
  if (RefuseTakenName(typed)) return true;
  InvalidateReportField(pair.name);
  if (report) report->RenameField(pair.name, typed);
  pair.name = typed;
  InvalidateReportField(typed);
  return true;
}
