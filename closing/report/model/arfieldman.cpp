/*
 * Collects the named fields of a report and finds the text for a name. Prepare reloads the
 * built-in fields and empties the document fields; the visitor it returns then fills these from
 * the document's field table, and AddDefaultFields falls back on the company fields when the
 * document gave none. Names and values lie in parallel vectors that must grow and shrink together.
 * GetFieldText searches those lists first and then asks the field source and the board, so a
 * listed value dates from the last load while the later steps read the current state.
 */
#include "closing/report/model/arfieldman.h"

#include <iterator>
#include <utility>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/boardsigners.h"
#include "closing/report/model/reportdoc.h"
#include "closing/settings/startstate.h"
#include "closing/settings/styrelsekontakt.h"
#include "platform/base/hook.h"

namespace {

// The open closing and the current company as the field source.
class CClosingFieldSource : public IArFieldSource {
 public:
  // The closing's report variables (#Företagsnamn#, #Orgnr#, #Räkår#, #EnhetKr# ...).
  int GetPlaceholderText(int index, CString& name, CString& text) override {
    // The company's variables read the running program's start parameters: none before there is one.
    CBokfData* closing = GetBokfData();
    // The 0 given without a closing or a start state reads as "past the last field", so
    // LoadCompanyFields ends with an empty list rather than an error.
    return closing && GetStartState() ? closing->GetReportVariable(index, name, text) : 0;
  }
  bool GetCompanyField(int index, CString& name, CString& value) override {
    CBokfData* closing = GetBokfData();
    return closing && closing->GetCompanyField(index, name, value, false);
  }
  bool FindCompanyField(const CString& name, CString& value) override {
    CBokfData* closing = GetBokfData();
    if (!closing) return false;
    CString fieldName;
    // The name must match exactly here, in case too. The same value is handed to each step of the
    // search, so it means something only when the answer is true.
    for (int i = 0; closing->GetCompanyField(i, fieldName, value, false); ++i)
      if (fieldName == name) return true;
    return false;
  }
  bool SetFieldByName(const CString& name, const CString& value) override {
    CBokfData* closing = GetBokfData();
    return closing && closing->SetFieldByName(name, value);
  }
  const CStyrelseKontaktArray* GetBoard() override { return &GetCurrentCompanyData().board; }
};

using RegisteredFieldSource = CHook<IArFieldSource*, struct RegisteredFieldSourceTag>;

// Role words of field names, tested in this order, and the contact each names.
struct CFieldRole {
  const char* word;
  bool wholeName;
  int boardRole;  // the main role, or 0 for the managing-director flag
};
// The first matching row decides. A whole-name role stands for one contact; the others match as a
// prefix, and a number in the name picks which holder of the role is meant, so "Styrelseledamot 2"
// is the second member. Because 0 marks the managing director, no row can use it for a main role.
const CFieldRole kFieldRoles[] = {
    {"VD", true, 0},
    {"Styrelseordf.", true, kBoardRoleChairman},
    {"Aukt. rev", false, kBoardRoleAuthorisedAuditor},
    {"Godk. rev", false, kBoardRoleApprovedAuditor},
    {"Styrelseledamot", false, kBoardRoleMember},
    {"Styrelsesuppleant", false, kBoardRoleDeputy},
    {"Arbetstagarrepr.", false, kBoardRoleEmployeeRepresentative},
    {"Revisorsuppleant", false, kBoardRoleDeputyAuditor},
};

// The fields that the board as a whole makes.
constexpr char kBoardSignaturesField[] = "Styrelsens underskrifter";
constexpr char kAuditorSignaturesField[] = "Revisorernas underskrifter";
// The auditors' note under the board's signatures; a company without an auditor has none.
constexpr char kAuditorNoteField[] = "Revisorspåteckning";
// The certificate that the statements were adopted: its signer and the role they sign in.
constexpr char kCertificateSignerField[] = "Intygets undertecknare";
// Who gives the annual report: the board, and the managing director where the company has one (2 kap. 7 §
// årsredovisningslagen), in the words the taxonomy files the sentence with.
constexpr char kReportGiversField[] = "Avgivare";
constexpr char kAuditorNote[] = "Vår revisionsberättelse har lämnats den ____________\r\n\r\n";

// The auditors' titles, in the order of their signatures.
struct CAuditorTitle {
  int boardRole;
  const char* title;
};
constexpr CAuditorTitle kAuditorTitles[] = {
    {kBoardRoleAuthorisedAuditor, "Auktoriserad revisor"},
    {kBoardRoleApprovedAuditor, "Godkänd revisor"},
};

CString FieldAt(const std::vector<CString>& list, int i) {
  return i >= 0 && i < int(list.size()) ? list[size_t(i)] : CString();
}

}  // namespace

IArFieldSource* SetArFieldSource(IArFieldSource* source) { return RegisteredFieldSource::Set(source); }

// A registered source answers in place of the closing's own, not in addition to it. The closing's
// source is made at the first call and then reused.
IArFieldSource& GetArFieldSource() {
  static CClosingFieldSource closing;
  IArFieldSource* source = RegisteredFieldSource::Get();
  return source ? *source : closing;
}

void CArFieldVisitor::VisitCtrl(IReportCtrl* ctrl) {
  if (ctrl && ctrl->GetDoc()) ctrl->GetDoc()->Accept(*this);
}

void CArFieldVisitor::VisitDoc(CReportDoc& doc) {
  CRepFieldTab& table = doc.fieldTab;
  // The loop moves the table's own cursor and leaves it past the last field, so a walk of the same
  // table already under way loses its place. Where two names differ only in case, AddDocField
  // keeps the first.
  for (table.Rewind(); table.IsValidIndex(table.current); ++table.current)
    manager->AddDocField(table.keys[size_t(table.current)], table.values[size_t(table.current)]);
  visited = 1;
}

// The visitor is a member, so each call hands out the same object, and the document fields stay
// empty until a document has accepted it.
CArFieldVisitor& CArFieldMan::Prepare() {
  LoadCompanyFields();
  docNames.clear();
  docValues.clear();
  visitor.manager = this;
  visitor.visited = 0;
  return visitor;
}

void CArFieldMan::LoadCompanyFields() {
  companyNames.clear();
  companyValues.clear();
  IArFieldSource& source = GetArFieldSource();
  CString name;
  CString text;
  // Duplicate names are not filtered here; FindIn returns the first match, so the first value
  // given for a name is the one used.
  for (int i = 0;; ++i) {
    const int result = source.GetPlaceholderText(i, name, text);
    if (result == 0) break;
    if (result != 1) continue;
    companyNames.push_back(name);
    companyValues.push_back(text);
  }
}

// Has to run after the visitor: called before it, the company fields would already hold their
// names, and AddDocField would drop the document's own fields of the same names.
void CArFieldMan::AddDefaultFields() {
  if (!docNames.empty()) return;
  IArFieldSource& source = GetArFieldSource();
  CString name;
  CString value;
  for (int i = 0; source.GetCompanyField(i, name, value); ++i) AddDocField(name, value);
}

int CArFieldMan::FindIn(const std::vector<CString>& names, const CString& name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].CompareNoCase(name) == 0) return int(i);
  return -1;
}

// With 3 built-in fields, index 4 is document field 1. An index below 0 or past the last field
// gives an empty text.
CString CArFieldMan::GetFieldName(int index) const {
  return index < GetCompanyFieldCount() ? FieldAt(companyNames, index)
                                        : FieldAt(docNames, index - GetCompanyFieldCount());
}

CString CArFieldMan::GetFieldValue(int index) const {
  return index < GetCompanyFieldCount() ? FieldAt(companyValues, index)
                                        : FieldAt(docValues, index - GetCompanyFieldCount());
}

CString CArFieldMan::GetCompanyFieldName(int index) const { return FieldAt(companyNames, index); }
CString CArFieldMan::GetCompanyFieldValue(int index) const { return FieldAt(companyValues, index); }
CString CArFieldMan::GetDocFieldName(int i) const { return FieldAt(docNames, i); }
CString CArFieldMan::GetDocFieldValue(int i) const { return FieldAt(docValues, i); }

bool CArFieldMan::IsDocFieldIndex(int index) const {
  return index >= GetCompanyFieldCount() && index < GetFieldCount();
}

// Refuses a name the document already has and an entry with neither name nor value. Built-in names
// are not looked at; where both lists hold a name, GetFieldText returns the built-in value.
bool CArFieldMan::AddDocField(const CString& name, const CString& value) {
  if (HasDocField(name) || (name.IsEmpty() && value.IsEmpty())) return false;
  docNames.push_back(name);
  docValues.push_back(value);
  return true;
}

// Renames the document field at a global index; an index outside the document fields appends a new
// field with an empty value instead. A built-in name is refused because GetFieldText would find
// that field first and hide this one.
bool CArFieldMan::SetDocFieldName(int index, const CString& name) {
  if (HasCompanyField(name)) return false;
  if (IsDocFieldIndex(index)) {
    docNames[size_t(index - GetCompanyFieldCount())] = name;
  } else {
    docNames.push_back(name);
    docValues.push_back(CString());
  }
  return true;
}

bool CArFieldMan::SetDocFieldValueByName(const CString& name, const CString& value) {
  const int i = FindIn(docNames, name);
  if (i < 0) return false;
  docValues[size_t(i)] = value;
  return true;
}

// Removes one entry, looking among the built-in fields first. Name and value are erased at the
// same index to keep the lists aligned. A removed built-in field returns with the next
// LoadCompanyFields if the source still gives it.
bool CArFieldMan::RemoveFieldByName(const CString& name) {
  for (auto* lists : {&companyNames, &docNames}) {
    const int i = FindIn(*lists, name);
    if (i < 0) continue;
    auto& values = lists == &companyNames ? companyValues : docValues;
    lists->erase(lists->begin() + i);
    values.erase(values.begin() + i);
    return true;
  }
  return false;
}

CString CArFieldMan::GetFieldText(const CString& name, bool& found) const {
  // Stays true unless the name reaches the end and is no role word either. An earlier match
  // therefore counts as an answer even when its text is empty, and an empty built-in field still
  // hides a document field of the same name.
  found = true;
  if (const int i = FindIn(companyNames, name); i >= 0) return companyValues[size_t(i)];
  if (const int i = FindIn(docNames, name); i >= 0) return docValues[size_t(i)];
  // A company field that the document's own field table does not list (a template with fields of its own gets
  // none of the company's) still reads the company's current text: "#Styrelsens säte#" once the seat is set.
  if (CString company; GetArFieldSource().FindCompanyField(name, company)) return company;
  if (name.CompareNoCase(kBoardSignaturesField) == 0) return GetBoardSignatures();
  if (name.CompareNoCase(kAuditorSignaturesField) == 0) return GetAuditorSignatures();
  if (name.CompareNoCase(kAuditorNoteField) == 0) {
    const CString auditors = GetAuditorSignatures();
    return auditors.IsEmpty() ? auditors : kAuditorNote + auditors;
  }
  if (name.CompareNoCase(kCertificateSignerField) == 0) return GetCertificateSigner();
  if (name.CompareNoCase(kReportGiversField) == 0) return GetReportGivers();
  if (!IsRoleField(name)) found = false;
  return GetRoleValue(name);
}

CString CArFieldMan::GetCertificateSigner() const {
  const CStyrelseKontaktArray* board = GetArFieldSource().GetBoard();
  const CStyrelseKontakt* signer = board ? FindCertificateSigner(*board) : nullptr;
  return signer ? signer->GetFullName() + ", " + CertificateSignerRole(*signer) : CString();
}

CString CArFieldMan::GetReportGivers() const {
  const CStyrelseKontaktArray* board = GetArFieldSource().GetBoard();
  // A missing board counts as one without a managing director, so the text is never empty.
  const bool managingDirector = board && board->FindStyrelseKontaktByRole(kRoleManagingDirector);
  return managingDirector ? "Styrelsen och verkställande direktören" : "Styrelsen";
}

CString CArFieldMan::GetBoardSignatures() const {
  const CStyrelseKontaktArray* board = GetArFieldSource().GetBoard();
  if (!board) return CString();
  CString signatures;
  // One pass a title's place, so that each signer stands once, at the place of their first title.
  for (int place = 0; place < kSignerTitlePlaces; ++place)
    for (int i = 0; i < board->GetCount(); ++i) {
      const CStyrelseKontakt* contact = board->GetAt(i);
      // SignerTitles fills this and returns the contact's place; a contact whose place lies
      // outside the passes made here matches none of them and is left out.
      CString titles;
      if (!contact || SignerTitles(*contact, titles) != place) continue;
      if (!signatures.IsEmpty()) signatures += "\r\n\r\n";
      signatures += contact->GetFullName() + ", " + titles;
    }
  return signatures;
}

CString CArFieldMan::GetAuditorSignatures() const {
  const CStyrelseKontaktArray* board = GetArFieldSource().GetBoard();
  if (!board) return CString();
  CString signatures;
  // The titles make the outer loop, so the authorised auditors come before the approved ones
  // whatever their order on the board, which decides only within a title. Deputy auditors are not
  // in the table and so do not sign.
  for (const CAuditorTitle& title : kAuditorTitles)
    for (int i = 0; i < board->GetCount(); ++i) {
      const CStyrelseKontakt* contact = board->GetAt(i);
      if (!contact || contact->boardRole != title.boardRole) continue;
      if (!signatures.IsEmpty()) signatures += "\r\n\r\n";
      signatures += contact->GetFullName() + "\r\n" + title.title;
    }
  return signatures;
}

// Digits are joined across whatever stands between them: "Aukt. rev 2" gives 2, and "1 b 2" would
// give 12. A written 0 stays 0. The break also prevents overflow, since at most 100000 is
// multiplied by ten and the result cannot pass 1000009.
int CArFieldMan::GetRoleNumber(const CString& name) {
  int number = 0;
  bool digits = false;
  for (const char c : name.str()) {
    if (c < '0' || c > '9') continue;
    number = number * 10 + (c - '0');
    digits = true;
    if (number > 100000) break;  // no board has that many members: a longer run names none
  }
  return digits ? number : 1;
}

// No word boundary is asked for after the word, so "Styrelseledamot2" matches "Styrelseledamot"
// just as "Styrelseledamot 2" does.
bool CArFieldMan::StartsWith(const CString& name, const char* word) {
  const CString start(word);
  return name.GetLength() >= start.GetLength() && name.Left(start.GetLength()).CompareNoCase(start) == 0;
}

bool CArFieldMan::IsRoleField(const CString& name) {
  for (const CFieldRole& role : kFieldRoles)
    if (role.wholeName ? name.CompareNoCase(role.word) == 0 : StartsWith(name, role.word)) return true;
  return false;
}

// Matches names in the same way as IsRoleField, and the two must stay in step: GetFieldText takes
// found from that one and the text from this one. A role that nobody holds gives an empty text.
CString CArFieldMan::GetRoleValue(const CString& name) const {
  const CStyrelseKontaktArray* board = GetArFieldSource().GetBoard();
  if (!board) return CString();
  for (const CFieldRole& role : kFieldRoles) {
    const bool match = role.wholeName ? name.CompareNoCase(role.word) == 0 : StartsWith(name, role.word);
    if (!match) continue;
    const CStyrelseKontakt* contact = nullptr;
    if (role.boardRole == 0) contact = board->FindStyrelseKontaktByRole(kRoleManagingDirector);
    else if (role.wholeName) contact = board->FindByBoardRole(role.boardRole);
    else contact = board->GetNthByBoardRole(role.boardRole, GetRoleNumber(name));
    return contact ? contact->GetFullName() : CString();
  }
  return CString();
}
