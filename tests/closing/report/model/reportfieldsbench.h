#pragma once
// A stand-in for what the report's named fields read of the closing: built-in fields, company-information fields
// (which a new field of the same name sets) and board contacts; registered for the life of the bench.

#include <memory>
#include <utility>
#include <vector>

#include "closing/report/model/arfieldman.h"
#include "closing/settings/styrelsekontakt.h"

class CFieldBench : public IArFieldSource {
 public:
  CFieldBench() { previous_ = SetArFieldSource(this); }
  ~CFieldBench() override { SetArFieldSource(previous_); }
  CFieldBench(const CFieldBench&) = delete;
  CFieldBench& operator=(const CFieldBench&) = delete;

  int GetPlaceholderText(int index, CString& name, CString& text) override {
    if (index >= int(builtIn.size())) return 0;
    if (builtIn[size_t(index)].first.IsEmpty()) return 2;
    name = builtIn[size_t(index)].first;
    text = builtIn[size_t(index)].second;
    return 1;
  }
  bool GetCompanyField(int index, CString& name, CString& value) override {
    if (index < 0 || index >= int(company.size())) return false;
    name = company[size_t(index)].first;
    value = company[size_t(index)].second;
    return true;
  }
  bool FindCompanyField(const CString& name, CString& value) override {
    for (const auto& [field, text] : company)
      if (field == name) return value = text, true;
    return false;
  }
  bool SetFieldByName(const CString& name, const CString& value) override {
    for (auto& [field, text] : company)
      if (field == name) return text = value, true;
    return false;
  }
  const CStyrelseKontaktArray* GetBoard() override { return &board; }

  void AddContact(const char* first, const char* last, int boardRole, bool managingDirector = false) {
    auto contact = std::make_unique<CStyrelseKontakt>();
    contact->firstName = first;
    contact->lastName = last;
    contact->boardRole = boardRole;
    contact->SetRole(kRoleManagingDirector, managingDirector);
    board.Add(std::move(contact));
  }

  std::vector<std::pair<CString, CString>> builtIn;
  std::vector<std::pair<CString, CString>> company;
  CStyrelseKontaktArray board;

 private:
  IArFieldSource* previous_ = nullptr;
};
