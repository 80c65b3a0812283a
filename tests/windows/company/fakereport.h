#pragma once
// A stand-in for the annual report's company fields: an ordered field list, the fields checked for changed
// headings, the documents it claims and how often it stored its fields in the document. Installs itself.

#include <algorithm>
#include <string>
#include <vector>

#include "windows/company/reportfields.h"

class CFakeReport : public IReportCompanyFields {
 public:
  CFakeReport() { previous_ = SetReportCompanyFields(this); }
  ~CFakeReport() override { SetReportCompanyFields(previous_); }
  CFakeReport(const CFakeReport&) = delete;
  CFakeReport& operator=(const CFakeReport&) = delete;

  std::vector<CUserValue> GetCompanyFields() override { return fields; }
  bool HasField(const char* name) override { return Find(name) != fields.end(); }
  void SetFieldValue(const char* name, const char* value) override {
    const auto field = Find(name);
    if (field != fields.end()) field->value = value;
  }
  void AddField(const char* name, const char* value) override { fields.push_back({name, value}); }
  void RemoveField(const char* name) override {
    const auto field = Find(name);
    if (field != fields.end()) fields.erase(field);
  }
  void RenameField(const char* oldName, const char* newName) override {
    const auto field = Find(oldName);
    if (field != fields.end()) field->name = newName;
  }
  void StoreFieldsInDoc() override { ++stored; }
  void InvalidateField(const char* name) override { invalidated.emplace_back(name); }
  int GetDocumentCount() override { return documents; }

  std::string Value(const char* name) {
    const auto field = Find(name);
    return field == fields.end() ? "<none>" : std::string(field->value.c_str());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CUserValue& field : fields) names.emplace_back(field.name.c_str());
    return names;
  }

  std::vector<CUserValue> fields;
  std::vector<std::string> invalidated;
  int documents = 0;
  int stored = 0;

 private:
  std::vector<CUserValue>::iterator Find(const char* name) {
    return std::find_if(fields.begin(), fields.end(), [&](const CUserValue& f) { return f.name == name; });
  }
  IReportCompanyFields* previous_ = nullptr;
};
