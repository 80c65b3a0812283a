#pragma once
// The three action lists of a closing: the general list (kind 0), the annual-report list (kind 1), each a
// CStandardAtgardHanterare, and the list per main closing appendix, CBilageAtgardHanterare. Each holds the rows of
// the open closing and the template entries of its template file in the program's "mall" folder. The program has
// one of each for its whole life; a kind-2 standard handler is a short-lived copy of one appendix's rows to print.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "closing/transactions/atgardpost.h"
#include "closing/transactions/datahandler.h"

class CPXMLReader;
class CPXMLWriter;
class CRecordSink;
class CRecordSource;

inline constexpr char kGeneralTemplateFile[] = "RrKommD.mal";
inline constexpr char kReportTemplateFile[] = "ARatgarder.mal";
inline constexpr char kAppendixTemplateFile[] = "BilAtgD.mal";

// The rows every action list keeps, in the order shown and printed.
class CAtgardLista : public CDataHandler {
 public:
  CAtgardLista() = default;
  CAtgardLista(const CAtgardLista&) = delete;
  CAtgardLista& operator=(const CAtgardLista&) = delete;

  int GetCount() const override { return int(rows_.size()); }
  // Null when the index is not below the count.
  CAtgardPost* GetAt(int index) const;
  // Appends the row; a null row is ignored.
  void Add(std::unique_ptr<CAtgardPost> row);
  bool RemoveAt(int index);
  // Removes the rows (the templates stay).
  void Clear() { rows_.clear(); }
  // Ascending by Nr, equal numbers in their order.
  void SortByNr();
  void StartNewYear();
  bool Write(CRecordSink& sink) const { return WriteActionSection(sink, rows_); }
  // Appends the rows read; false for a damaged section.
  bool Read(CRecordSource& source, int32_t fileVersion) { return ReadActionSection(source, fileVersion, rows_); }

 protected:
  std::vector<std::unique_ptr<CAtgardPost>> rows_;
};

class CStandardAtgardHanterare : public CAtgardLista {
 public:
  explicit CStandardAtgardHanterare(int kind) : kind_(kind) {}

  int GetKind() const { return kind_; }
  // The template file of the kind from the "mall" folder; a file that cannot be read is reported and leaves no
  // templates.
  void LoadTemplates();
  void LoadTemplatesFrom(const CString& path);
  int GetTemplateCount() const { return int(templates_.size()); }
  CAllaStandardAtgardPost* GetTemplateAt(int index) const;
  CString GetTemplateText(int32_t number) const;
  bool HasRowWithNr(int32_t number) const;
  // One above every template and row number; 1 when both lists are empty.
  int32_t GetNextFreeNr() const;
  void MarkTemplatesInUse();
  void CreateFromChosenTemplates();
  // "RrKommE.DBF" of an old closing in the folder (with its backslash); the rows sorted, the closing marked changed.
  // The path of the table when it is there but could not be read (OpenOldTable): its rows are not taken.
  std::vector<CString> ImportOldDbf(const CString& folder);
  // The handler's section of an action file; false, rows unchanged, when the document lacks it.
  bool ImportXml(CPXMLReader& reader);
  void ExportXml(CPXMLWriter& writer) const;
  // The section's element name: "Generella" or "AtgarderArsredovisning".
  const char* SectionName() const;

 private:
  int kind_ = 0;
  std::vector<std::unique_ptr<CAllaStandardAtgardPost>> templates_;
};

// Where the appendix list meets the open closing's appendices: the main closing appendix whose statement rows hold
// a base account (its unique id, -1 for none), and the account intervals of an appendix (false when the closing has
// no main appendix of that id). The closing's appendices answer unless a test installs its own.
struct CAppendixActionPlaces {
  std::function<int(int32_t baseAccount)> appendixOfAccount;
  std::function<bool(int appendixId, CString& intervals)> intervalsOfAppendix;
};
CAppendixActionPlaces SetAppendixActionPlaces(CAppendixActionPlaces places);

class CBilageAtgardHanterare : public CAtgardLista {
 public:
  void LoadTemplates();
  void LoadTemplatesFrom(const CString& path);
  int GetTemplateCount() const { return int(templates_.size()); }
  CAllaBilageAtgardPost* GetTemplateAt(int index) const;
  CString GetTemplateText(int32_t number) const;
  int32_t GetNextFreeNr() const;

  int CountForAppendix(int appendixId) const;
  // The n-th row of the appendix, or null.
  CAtgardPost* GetForAppendix(int appendixId, int n) const;
  bool RemoveForAppendixAt(int appendixId, int n);
  bool RemoveForAppendix(int appendixId);
  bool HasRowsForAppendix(int appendixId) const { return CountForAppendix(appendixId) > 0; }
  // False as soon as a row of the appendix is not done; true without rows.
  bool AllDoneForAppendix(int appendixId) const;
  int CountTemplatesForAppendix(int appendixId) const;
  CAllaBilageAtgardPost* GetTemplateForAppendix(int appendixId, int n) const;
  // Every template whose intervals hold the account belongs to the appendix.
  void SetTemplateValue(int32_t account, int appendixId);
  bool HasRowWithNrAndKod(int32_t number, int appendixId) const;
  void MarkTemplatesInUse();
  void CreateFromChosenTemplates();
  // The other handler's rows copied in place of these; templates loaded first when there are none.
  void CopyFrom(const CBilageAtgardHanterare& other);
  // "BilAtgE.DBF" as the general list's import takes "RrKommE.DBF".
  std::vector<CString> ImportOldDbf(const CString& folder);
  // Each action of the section placed by its accounts on the appendices holding them.
  bool ImportXml(CPXMLReader& reader);
  void ExportXml(CPXMLWriter& writer) const;

 private:
  // Appends a row for the action on each distinct appendix whose rows hold an account of the intervals.
  void PlaceByAccounts(std::unique_ptr<CAtgardPost> action, const CString& intervals);

  std::vector<std::unique_ptr<CAllaBilageAtgardPost>> templates_;
};

// The program's three lists.
CStandardAtgardHanterare& GetStandardAtgardHanterare0();
CStandardAtgardHanterare& GetStandardAtgardHanterare();
CBilageAtgardHanterare& GetBilageAtgardHanterare();
// Marks the open closing changed.
void SetClosingModified();
// Into the closing's next fiscal year: the appendix, general and annual-report lists.
void StartNewYearForClosing();

// The action file: its declaration, the root "Åtgärder" with who saved it when for which company, and the three
// sections. Import checks that all three sections are there before any list changes: false, nothing changed, when
// one is missing.
CString BuildActionFile(const CString& companyName, const CString& orgNumber, const CPDate& savedOn);
bool ImportActionFile(CPXMLReader& reader);
// The templates of the general, annual-report and appendix lists, read at program start.
void LoadActionTemplates();
