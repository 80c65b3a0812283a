/*
 * Keeps the print centre's choices as records of bound integers and turns them into a small XML
 * text and back. Each record's constructor registers its fields in a key table, and resetting,
 * writing and reading all walk that table, so a field becomes part of the file by being
 * registered. CPrintCentralSettings runs the same step over its records in one fixed order. A load
 * goes from parsing, through a reset to defaults, to reading the keys found, and last sets the
 * marks that no file holds. One shared settings object serves the whole program.
 */
#include "windows/printcentre/printcentralsettings.h"

#include <memory>

#include "framework/files/xmlreader.h"
#include "framework/services/versioninfo.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/cfile.h"

namespace {

constexpr const char* kSettingsRoot = "Utskriftslista";
constexpr const char* kSettingsLineEnd = "\r\n";

// A flag is set only by the text "1" itself (so "01" is clear); a number is its leading decimal digits.
int32_t ReadSettingsValue(const CString& text, bool asNumber) {
  // An empty text gives 0 in both modes. As a number, "12ab" gives 12 and "-5" gives 0, because
  // reading stops at the first character that is no digit.
  if (!asNumber) return text.CompareNoCase("1") == 0 ? 1 : 0;
  int64_t value = 0;
  for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
    // anything above INT32_MAX is held at INT32_MAX.
    if (value > INT32_MAX) return INT32_MAX;
  }
  return int32_t(value);
}

}  // namespace

// Vald is registered here, before any derived constructor adds its keys, so it comes first in each
// element.
CPrintListRecord::CPrintListRecord(const char* element) : element_(element) { AddKey("Vald", Vald, 0); }

void CPrintListRecord::AddKey(const char* name, CDInt& value, int32_t defaultValue, bool readAsNumber) {
  // The table keeps the address of the field, so the field must live as long as the record. The
  // order of the AddKey calls is the order of the keys in the file.
  keys_.push_back({name, &value, defaultValue, readAsNumber, true});
  value = defaultValue;
}

// A value the file cannot hold: it starts empty and only the print centre's pages set it.
void CPrintListRecord::AddUnstored(CDInt& value) {
  // The null name is never used: WriteXml and ReadXml both skip a key that is not stored.
  keys_.push_back({nullptr, &value, 0, false, false});
  value.SetNull();
}

void CPrintListRecord::Reset() {
  for (const CPrintListKey& key : keys_) {
    if (key.stored) {
      *key.value = key.defaultValue;
    } else {
      key.value->SetNull();
    }
  }
}

void CPrintListRecord::WriteXml(CString& out) const {
  out += Format("<%s>", element_) + kSettingsLineEnd;
  for (const CPrintListKey& key : keys_) {
    if (!key.stored) continue;
    // StoredValue is virtual, so a record can write something other than it holds. An empty value
    // is written as 0 and therefore comes back as 0, not as empty.
    out += Format("<%s>%d</%s>", key.name, StoredValue(key), key.name) + kSettingsLineEnd;
  }
  out += Format("</%s>", element_) + kSettingsLineEnd;
}

void CPrintListRecord::ReadXml(CPXMLReader& reader) {
  for (const CPrintListKey& key : keys_) {
    if (!key.stored) continue;
    // A key that the file lacks keeps the value it has, so the caller must reset the record first
    // to get the default instead. The path looks like "Utskriftslista/Konto/Vald".
    if (!reader.SelectNode(Format("%s/%s/%s", kSettingsRoot, element_, key.name))) continue;
    *key.value = ReadSettingsValue(reader.GetNodeText(), key.readAsNumber);
  }
}

CKontoPrintInfoData::CKontoPrintInfoData() : CPrintListRecord("Konto") { AddKey("BaraAnvanda", BaraAnvanda, 0); }

CBokForPrintInfoData::CBokForPrintInfoData() : CPrintListRecord("Transaktioner") {
  AddKey("EnPerSida", EnPerSida, 0);
  AddKey("Urval", Urval, 0, true);
  AddUnstored(ExternalFrom);
  AddUnstored(ExternalTo);
  AddUnstored(InternalFrom);
  AddUnstored(InternalTo);
}

CHuvudBokPrintInfoData::CHuvudBokPrintInfoData() : CPrintListRecord("Huvudbok") {
  AddKey("EndastBok", EndastBok, 0);
  AddUnstored(AccountFrom);
  AddUnstored(AccountTo);
}

CRapportPrintInfoData::CRapportPrintInfoData() : CPrintListRecord("Rapport") {
  AddKey("BalansR", BalansR, 0);
  AddKey("ResultatR", ResultatR, 0, true);
  AddKey("MedKonton", MedKonton, 1);
  AddKey("FunkResultatR", FunkResultatR, 0, true);
  AddKey("ResultatAnalys", ResultatAnalys, 0);
  AddKey("RABudget", RABudget, 0, true);
  AddKey("BalansRMall", BalansRMall, 0);
  AddKey("ResultatRMall", ResultatRMall, 0, true);
  AddKey("MallEndastAnv", MallEndastAnv, 0);
}

bool CRapportPrintInfoData::IsPrintable() const {
  // MedKonton, RABudget and MallEndastAnv do not count: with only those set, the record has
  // nothing to print.
  return IsChosen() && (IntOf(BalansR) || IntOf(ResultatR) || IntOf(FunkResultatR) || IntOf(ResultatAnalys) ||
                        IntOf(BalansRMall) || IntOf(ResultatRMall));
}

CBilagePrintInfoData::CBilagePrintInfoData() : CPrintListRecord("Bilage") {
  AddKey("Bilagor", Bilagor, 0);
  AddKey("BilageForteckning", BilageForteckning, 0);
  AddKey("BilageForteckningMedUnder", BilageForteckningMedUnder, 0, true);
  AddKey("BilagorUtanAtg", BilagorUtanAtg, 0);
  AddKey("BilagorMedAtg", BilagorMedAtg, 0, true);
  AddKey("BilagorMedStatus", BilagorMedStatus, 0);
  AddKey("BlkUrval", BlkUrval, 0, true);
  AddKey("OLE", OLE, 0);
  AddKey("MedSignOchDatum", MedSignOchDatum, 1, true);
}

bool CBilagePrintInfoData::IsPrintable() const {
  // Only these two choices make output; the other fields, BlkUrval among them, do not count, and
  // AppendixList is not looked at.
  return IsChosen() && (IntOf(BilageForteckning) || IntOf(Bilagor));
}

void CBilagePrintInfoData::ClearChosenMarks() {
  for (CBlkSelEntry& entry : AppendixList) entry.chosen = false;
}

// The appendix of the active window and hand-picked appendices belong to one closing: a list keeps all used ones.
int32_t CBilagePrintInfoData::StoredValue(const CPrintListKey& key) const {
  const int32_t value = CPrintListRecord::StoredValue(key);
  // The key is recognised by the address of its field. A BlkUrval of 0 or 1 is written as 2, while
  // 2 and 3 are written unchanged; the value in memory stays as it was.
  if (key.value != &BlkUrval) return value;
  return value == kAppendixCurrent || value == kAppendixPicked ? kAppendixUsed : value;
}

CArsRedovisningPrintInfoData::CArsRedovisningPrintInfoData() : CPrintListRecord("ArsRedovisning") {}

// The document marks are not in the key table, so Reset leaves them alone. With an empty document
// list the record is not printable even when chosen.
bool CArsRedovisningPrintInfoData::IsPrintable() const { return IsChosen() && CountSelected() > 0; }

void CArsRedovisningPrintInfoData::SelectAll(bool selected) {
  for (CArDocumentEntry& document : Documents) document.selected = selected;
}

int CArsRedovisningPrintInfoData::CountSelected() const {
  int count = 0;
  for (const CArDocumentEntry& document : Documents) count += document.selected ? 1 : 0;
  return count;
}

// The element name is a parameter because two records of this type exist, and each needs its own
// element in the file.
CAtgarderPrintInfoData::CAtgarderPrintInfoData(const char* element) : CPrintListRecord(element) {
  AddKey("Urval", Urval, 0, true);
}

CKopplingsTabellPrintInfoData::CKopplingsTabellPrintInfoData() : CPrintListRecord("KopplingsTabell") {
  AddKey("Kopplingstabell", Kopplingstabell, 0);
  AddKey("KopplingstabellBasNummer", KopplingstabellBasNummer, 0);
  AddKey("SRURak", SRURak, 0);
  AddKey("SRUHuv", SRUHuv, 0);
}

bool CKopplingsTabellPrintInfoData::IsPrintable() const {
  return IsChosen() && (IntOf(Kopplingstabell) || IntOf(KopplingstabellBasNummer) || IntOf(SRURak) || IntOf(SRUHuv));
}

CKontrollPrintInfoData::CKontrollPrintInfoData() : CPrintListRecord("Kontroll") {}

CPrintCentralSettings::CPrintCentralSettings() {
  // These four values belong to no record, so ResetAll and loading a list leave them as the user
  // set them.
  AllPages = CInt(1);
  FromPage = CInt(0);
  ToPage = CInt(0);
  Copies = CInt(1);
}

std::vector<CPrintListRecord*> CPrintCentralSettings::Records() {
  // A record missing here would be neither reset, loaded nor saved. The const overload must list
  // the same records in the same order, since it drives writing and IsAnyPrintable.
  return {&konto, &transaktioner, &huvudbok, &rapport, &bilage, &arsRedovisning, &atgarder, &atgarderAr,
          &kopplingsTabell, &kontroll};
}

std::vector<const CPrintListRecord*> CPrintCentralSettings::Records() const {
  return {&konto, &transaktioner, &huvudbok, &rapport, &bilage, &arsRedovisning, &atgarder, &atgarderAr,
          &kopplingsTabell, &kontroll};
}

void CPrintCentralSettings::ResetAll() {
  for (CPrintListRecord* record : Records()) record->Reset();
}

bool CPrintCentralSettings::IsAnyPrintable() const {
  for (const CPrintListRecord* record : Records()) {
    if (record->IsPrintable()) return true;
  }
  return false;
}

CString CPrintCentralSettings::BuildFileText(const CString& version, const CString& savedOn) const {
  CString text = Format("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><%s savedBy='Zelko Fjolmar' Version='%s' "
                        "savedOn='%s'>",
                        kSettingsRoot, version, savedOn) +
                 kSettingsLineEnd;
  for (const CPrintListRecord* record : Records()) record->WriteXml(text);
  return text + Format("</%s>", kSettingsRoot) + kSettingsLineEnd;
}

bool CPrintCentralSettings::SaveToFile(const char* path) const {
  const CString text = BuildFileText(GetOwnVersionString("FileVersion"), CPDate::Today().GetText(2, '-'));
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return false;
  try {
    file.Write(text.c_str(), UINT(text.GetLength()));
    // Close is inside the try block because it too can throw when the last data is written out;
    // Abort then closes the file without throwing.
    file.Close();
  } catch (const CFileException&) {
    file.Abort();
    return false;
  }
  return true;
}

bool CPrintCentralSettings::LoadFromFile(const char* path, int32_t closingFileVersion) {
  CPXMLReader reader;
  if (!reader.LoadFile(path)) return false;
  // The reset comes after the file has parsed, so a failed load leaves the choices intact, and
  // before reading, so a missing key gets its default, such as 1 for MedKonton.
  ResetAll();
  const bool keepsArActions = closingFileVersion == -1 || closingFileVersion >= kFirstVersionWithArActions;
  for (CPrintListRecord* record : Records()) {
    // For version 108 the record is skipped and stays at its defaults, thus not chosen; for 109 or
    // -1 it is read.
    if (record == &atgarderAr && !keepsArActions) continue;
    record->ReadXml(reader);
  }
  // ResetAll does not reach the marks on appendices and documents, so they are set here: no
  // appendix picked, every document selected.
  bilage.ClearChosenMarks();
  arsRedovisning.SelectAll(true);
  return true;
}

CPrintCentralSettings& GetPrintCentralSettings() {
  // Made once, on the first call, and kept until the program ends; every caller gets the same
  // object and sees the others' changes.
  static const std::unique_ptr<CPrintCentralSettings> settings = std::make_unique<CPrintCentralSettings>();
  return *settings;
}

CString OwnPrintListFolder(const CString& baseFolder, const CString& signature) {
  CString name = signature;
  name.Trim();
  if (name.IsEmpty() || name == "." || name == "..") return CString();
  if (name.FindOneOf("\\/:*?\"<>|") >= 0) return CString();
  for (int i = 0; i < name.GetLength(); ++i) {
    // The cast matters where char is signed: a letter such as "å" in a single-byte code page would
    // be negative and be refused as a control character.
    if (static_cast<unsigned char>(name[i]) < 32) return CString();
  }
  // Windows drops a trailing dot from a folder name, so "AB." would end up in the folder of "AB".
  // The index is valid because an empty name has already returned.
  if (name[name.GetLength() - 1] == '.') return CString();
  CString folder = baseFolder;
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  // The result ends in a backslash, ready for a file name: "C:\lists" and " AB " give
  // "C:\lists\AB\". The folder itself is not created here.
  return folder + name + "\\";
}
