#pragma once
// The named fields that texts of the annual report refer to, from three sources searched in this order: the
// closing's built-in fields (fiscal years, amount unit and the like), the report document's own fields (at first
// the company-information fields of the closing, then whatever the user adds), and the board contacts, picked by a
// role word in the field's name ("Aukt. rev 2" is the second authorised auditor). Names compare without regard to
// case here; the document's field table compares them exactly.

#include <vector>

#include "closing/report/model/repvisitor.h"
#include "platform/base/cstring.h"

class CStyrelseKontaktArray;

// What the field manager reads of the closing; registered so that tests give their own. Without a registration
// the open closing answers, with no built-in fields until a room that owns them registers a source.
class IArFieldSource {
 public:
  virtual ~IArFieldSource() = default;
  // Built-in field by index from 0: 0 past the last, 1 for a field, anything else for an index to skip.
  virtual int GetPlaceholderText(int index, CString& name, CString& text) = 0;
  // Company-information field by index from 0; false past the last.
  virtual bool GetCompanyField(int index, CString& name, CString& value) = 0;
  // The current text of the company field of that name; false when the closing has none.
  virtual bool FindCompanyField(const CString& name, CString& value) = 0;
  // Sets the company field of that name; false (and nothing set) when the closing has none.
  virtual bool SetFieldByName(const CString& name, const CString& value) = 0;
  // The board contacts of the current company; null when there are none.
  virtual const CStyrelseKontaktArray* GetBoard() = 0;
};

IArFieldSource* SetArFieldSource(IArFieldSource* source);
IArFieldSource& GetArFieldSource();

class CArFieldMan;

class CArFieldVisitor : public CRepVisitorBase {
 public:
  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;

  int visited = 0;
  CArFieldMan* manager = nullptr;
};

class CArFieldMan {
 public:
  virtual ~CArFieldMan() = default;

  // Reloads the built-in fields, empties the document fields and hands out the visitor that collects them.
  CArFieldVisitor& Prepare();
  void LoadCompanyFields();
  // The company-information fields become the document fields, only while there is none.
  void AddDefaultFields();

  // Global index: the built-in fields first, then the document fields.
  int GetFieldCount() const { return GetCompanyFieldCount() + GetDocFieldCount(); }
  int GetCompanyFieldCount() const { return int(companyNames.size()); }
  int GetDocFieldCount() const { return int(docNames.size()); }
  CString GetFieldName(int index) const;
  CString GetFieldValue(int index) const;
  CString GetCompanyFieldName(int index) const;
  CString GetCompanyFieldValue(int index) const;
  bool IsDocFieldIndex(int index) const;
  CString GetDocFieldName(int i) const;
  CString GetDocFieldValue(int i) const;

  bool HasCompanyField(const CString& name) const { return FindIn(companyNames, name) >= 0; }
  bool HasDocField(const CString& name) const { return FindIn(docNames, name) >= 0; }
  bool HasField(const CString& name) const { return HasCompanyField(name) || HasDocField(name); }
  bool AddDocField(const CString& name, const CString& value);
  bool SetDocFieldName(int index, const CString& name);
  bool SetDocFieldValueByName(const CString& name, const CString& value);
  bool RemoveFieldByName(const CString& name);

  // A built-in field's value, else a document field's, else the board's signatures, else the contact a role word
  // names; found false and "" when none has a value. A role word that nobody on the board holds is found and
  // empty: a printed report never shows a field's name in its place.
  CString GetFieldText(const CString& name, bool& found) const;
  CString GetRoleValue(const CString& name) const;
  // The name begins with one of the board's role words ("VD", "Styrelseledamot 2").
  static bool IsRoleField(const CString& name);
  // "#Intygets undertecknare#": who signs the certificate that the statements were adopted, and the role they sign
  // in ("Anna Ek, Styrelseledamot"; FindCertificateSigner); empty for a board without any who may sign it.
  CString GetCertificateSigner() const;
  // "#Avgivare#": who gives the annual report, "Styrelsen" or, where the company has a managing director,
  // "Styrelsen och verkställande direktören".
  CString GetReportGivers() const;
  // "#Styrelsens underskrifter#": each signer of the board once with all their roles ("Anna Ek, ordförande och
  // verkställande direktör"), the chair first, a blank line to sign on between; empty without a signer.
  CString GetBoardSignatures() const;
  // "#Revisorernas underskrifter#": each auditor with the title under the name; empty without an auditor.
  // "#Revisorspåteckning#" is the same after the note that the audit report is given.
  CString GetAuditorSignatures() const;
  // All digits of the name read as one number; 1 without a digit.
  static int GetRoleNumber(const CString& name);
  static bool StartsWith(const CString& name, const char* word);

  CArFieldVisitor visitor;
  std::vector<CString> companyNames;
  std::vector<CString> companyValues;
  std::vector<CString> docNames;
  std::vector<CString> docValues;

 private:
  static int FindIn(const std::vector<CString>& names, const CString& name);
};
