#pragma once
// CPrintCentralSettings: what the user chose in the print centre, for the whole run of the program: the page range
// and copies, and one record per print list. A record knows its defaults, whether it has anything to print, and
// how it is written to and read from a print-list file ("*.rpt"), a small XML text whose keys are the records'
// field names. Every value is a bound integer, so that the print centre's pages show a loaded list at once.

#include <cstdint>
#include <vector>

#include "framework/print/printinfo.h"
#include "framework/values/boundnumber.h"
#include "platform/base/cstring.h"

class CPXMLReader;

// A bound integer read as a plain number: an empty value is 0.
inline int32_t IntOf(const CInt& value) { return value.IsNull() ? 0 : int32_t(value); }

// One value of a record: its key in the file and how it is read there (a flag is 1 only for the text "1", a
// number is its leading decimal digits). A value that the file does not hold is only reset.
struct CPrintListKey {
  const char* name = nullptr;
  CDInt* value = nullptr;
  int32_t defaultValue = 0;
  bool readAsNumber = false;
  bool stored = true;
};

class CPrintListRecord : public CPrintInfoStruct {
 public:
  explicit CPrintListRecord(const char* element);
  CPrintListRecord(const CPrintListRecord&) = delete;  // the key table points into the record
  CPrintListRecord& operator=(const CPrintListRecord&) = delete;

  const char* GetElement() const { return element_; }
  bool IsChosen() const { return IntOf(Vald) != 0; }
  virtual void Reset();
  virtual bool IsPrintable() const { return IsChosen(); }
  void WriteXml(CString& out) const;
  void ReadXml(CPXMLReader& reader);

  CDInt Vald;

 protected:
  void AddKey(const char* name, CDInt& value, int32_t defaultValue, bool readAsNumber = false);
  void AddUnstored(CDInt& value);
  // The value a key is written with; a record whose values cannot all be stored overrides it.
  virtual int32_t StoredValue(const CPrintListKey& key) const { return IntOf(*key.value); }

 private:
  const char* element_;
  std::vector<CPrintListKey> keys_;
};

class CKontoPrintInfoData : public CPrintListRecord {
 public:
  CKontoPrintInfoData();
  CDInt BaraAnvanda;
};

class CBokForPrintInfoData : public CPrintListRecord {
 public:
  CBokForPrintInfoData();
  CDInt EnPerSida, Urval;
  CDInt ExternalFrom, ExternalTo, InternalFrom, InternalTo;
};

class CHuvudBokPrintInfoData : public CPrintListRecord {
 public:
  CHuvudBokPrintInfoData();
  CDInt EndastBok;
  CDInt AccountFrom, AccountTo;
};

class CRapportPrintInfoData : public CPrintListRecord {
 public:
  CRapportPrintInfoData();
  bool IsPrintable() const override;
  CDInt BalansR, ResultatR, MedKonton, FunkResultatR, ResultatAnalys, RABudget, BalansRMall, ResultatRMall,
      MallEndastAnv;
};

// The appendix choice: the appendix of the active window, the hand-picked ones, all used ones, all.
enum EAppendixChoice : int32_t { kAppendixCurrent = 0, kAppendixPicked = 1, kAppendixUsed = 2, kAppendixAll = 3 };

// One appendix of the print centre's appendix list: the form it prints, its place in the appendix tree and whether
// the user picked it.
struct CBlkSelEntry {
  void* form = nullptr;  // the appendix form (a CBlkData of the window floor), not owned
  int32_t formType = -1;
  int32_t formIndex = -1;
  CString key;
  CString number;
  CString title;
  int32_t level = 1;
  bool inUse = true;             // a closing appendix that is not in use is no "used" appendix
  bool incomeStatement = false;  // a closing appendix linked to an income-statement row
  bool chosen = false;
};

class CBilagePrintInfoData : public CPrintListRecord {
 public:
  CBilagePrintInfoData();
  bool IsPrintable() const override;
  void ClearChosenMarks();

  CDInt Bilagor, BilageForteckning, BilageForteckningMedUnder, BilagorUtanAtg, BilagorMedAtg, BilagorMedStatus,
      BlkUrval, OLE, MedSignOchDatum;
  std::vector<CBlkSelEntry> AppendixList;
  CString CurrentAppendixText;
  int32_t CurrentFormType = -1;
  int32_t CurrentFormIndex = -1;

 protected:
  int32_t StoredValue(const CPrintListKey& key) const override;
};

// One document of the annual report with its print mark.
struct CArDocumentEntry {
  CString title;
  bool selected = true;
};

class CArsRedovisningPrintInfoData : public CPrintListRecord {
 public:
  CArsRedovisningPrintInfoData();
  bool IsPrintable() const override;
  void SelectAll(bool selected);
  int CountSelected() const;

  std::vector<CArDocumentEntry> Documents;  // each one's mark is its selection in the document list
  int32_t PreselectedDocument = -1;
};

class CAtgarderPrintInfoData : public CPrintListRecord {
 public:
  explicit CAtgarderPrintInfoData(const char* element);
  CDInt Urval;
};

class CKopplingsTabellPrintInfoData : public CPrintListRecord {
 public:
  CKopplingsTabellPrintInfoData();
  bool IsPrintable() const override;
  CDInt Kopplingstabell, KopplingstabellBasNummer, SRURak, SRUHuv;
};

class CKontrollPrintInfoData : public CPrintListRecord {
 public:
  CKontrollPrintInfoData();
};

// The closing-file version from which a closing keeps an annual-report action list; a closing just made (version
// unknown, -1) has one too.
inline constexpr int32_t kFirstVersionWithArActions = 109;

class CPrintCentralSettings {
 public:
  CPrintCentralSettings();
  CPrintCentralSettings(const CPrintCentralSettings&) = delete;
  CPrintCentralSettings& operator=(const CPrintCentralSettings&) = delete;

  void ResetAll();
  bool IsAnyPrintable() const;
  // The whole file text, with the program version and the date given.
  CString BuildFileText(const CString& version, const CString& savedOn) const;
  // Writes the file with the program's version and today's date; false when the file could not be written.
  bool SaveToFile(const char* path) const;
  // Reads a print list; a file that cannot be read changes nothing. The annual-report action list is read only
  // for a closing of the version given that keeps one.
  bool LoadFromFile(const char* path, int32_t closingFileVersion);

  // The records in list order, and in file order.
  std::vector<CPrintListRecord*> Records();
  std::vector<const CPrintListRecord*> Records() const;

  // The output options; no print-list file holds them.
  CDInt AllPages, FromPage, ToPage, Copies;

  CKontoPrintInfoData konto;
  CBokForPrintInfoData transaktioner;
  CHuvudBokPrintInfoData huvudbok;
  CRapportPrintInfoData rapport;
  CBilagePrintInfoData bilage;
  CArsRedovisningPrintInfoData arsRedovisning;
  CAtgarderPrintInfoData atgarder{"Atgarder"};
  CAtgarderPrintInfoData atgarderAr{"AtgarderAR"};
  CKopplingsTabellPrintInfoData kopplingsTabell;
  CKontrollPrintInfoData kontroll;
};

// The program-wide settings, made on first use.
CPrintCentralSettings& GetPrintCentralSettings();

// The folder of print lists for the user's own lists: the signature as one folder name. Empty when the signature
// is no valid folder name (empty, a path, a reserved or dotted name), so that nothing is saved outside the folder.
CString OwnPrintListFolder(const CString& baseFolder, const CString& signature);
