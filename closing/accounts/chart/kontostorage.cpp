// The chart in the closing file's account section, and the import of the old account table "KONTO.DBF".

#include <cstdlib>

#include "closing/accounts/chart/accountsection.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/engine/recordio.h"
#include "framework/files/dbfreader.h"
#include "platform/base/cfile.h"
#include "platform/base/fileapi.h"
#include "platform/base/oemcodepage.h"

namespace {

constexpr char kOldAccountFileName[] = "KONTO.DBF";

CString FromOem(const CString& text) {
  std::string converted(text.c_str());
  OemToCharBuffA(converted.data(), converted.data(), DWORD(converted.size()));
  return CString(std::move(converted));
}

// As the C library reads a leading integer: blanks skipped, up to the first non-digit, 0 when nothing is there.
int32_t KontostorageLeadingInteger(const CString& text) { return int32_t(std::atoi(text.c_str())); }

CNum2 AmountText(const CString& text) {
  CNum2 amount = CKonto::EmptyAmount();
  amount.SetText(text, '.', 0);
  return amount;
}

int32_t StatusText(const CString& text) {
  if (text == "1") return kKontoStatusFinished;
  if (text == "2") return kKontoStatusChanged;
  return kKontoStatusNone;
}

// One record of the old table, read as the table has it; false when its account number cannot be read, which
// ends the table.
bool ReadOldAccount(CDbfReader& table, int32_t& record, CKonto& account) {
  CString text;
  if (!table.GetField(record, "KONTONR", text)) return false;
  account.number = KontostorageLeadingInteger(text);
  // The fields a table lacks leave the account's defaults.
  auto field = [&](const char* name, auto apply) {
    CString value;
    if (table.GetField(record, name, value)) apply(value);
  };
  field("KONTONAMN", [&](const CString& v) { account.name = FromOem(v); });
  field("BASKONTO", [&](const CString& v) { account.baseAccount = KontostorageLeadingInteger(v); });
  field("SRU1", [&](const CString& v) { account.fieldCode1 = KontostorageLeadingInteger(v); });
  field("SRU2", [&](const CString& v) { account.fieldCode2 = KontostorageLeadingInteger(v); });
  field("BOKSALDO", [&](const CString& v) { account.bookedBalance = AmountText(v); });
  field("BUDGET", [&](const CString& v) { account.budget = AmountText(v); });
  field("FGSALDO", [&](const CString& v) { account.previousYearBalance = AmountText(v); });
  field("BILAGA", [&](const CString& v) { account.appendixText = FromOem(v); });
  field("INGARBRRR", [&](const CString& v) { account.inStatements = FromOem(v).CompareNoCase("1") == 0; });
  field("KLAR", [&](const CString& v) { account.status = StatusText(v); });
  field("BASKONTOKR", [&](const CString& v) { account.creditBaseAccount = KontostorageLeadingInteger(v); });
  field("SRU1KREDIT", [&](const CString& v) { account.creditFieldCode1 = KontostorageLeadingInteger(v); });
  field("SRU2KREDIT", [&](const CString& v) { account.creditFieldCode2 = KontostorageLeadingInteger(v); });
  return true;
}

}  // namespace

bool CKontoHanterare::Write(CRecordSink& sink) const {
  CAccountSection section;
  section.texts.assign(textMap_.begin(), textMap_.end());
  CopyAccountsTo(section.accounts);
  return WriteAccountSection(sink, section);
}

bool CKontoHanterare::Read(CRecordSource& source, int32_t fileVersion) {
  incomeTotalValid_ = false;
  classNineTotalValid_ = false;
  textMap_.clear();
  CAccountSection section;
  const bool read = ReadAccountSection(source, fileVersion, section);
  for (auto& [key, value] : section.texts) textMap_[key] = value;  // a repeated key keeps the last value
  if (section.hasAccounts) CopyAccountsFrom(section.accounts);
  return read;
}

CKontoHanterare::EOldAccountFile CKontoHanterare::ReadOldAccountFile(const CString& folder) {
  DeleteAllAccounts();
  const CString path = folder + kOldAccountFileName;
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return EOldAccountFile::kMissing;
  CDbfReader table;
  // A table without the account number is no chart of accounts, and an empty chart would take its place for good.
  if (!table.Open(path, CFile::modeRead | CFile::shareDenyNone) || !table.HasField("KONTONR"))
    return EOldAccountFile::kDamaged;
  for (int32_t record = 0;; ++record) {
    auto account = std::make_unique<CKonto>();
    if (!ReadOldAccount(table, record, *account)) break;
    accounts_.push_back(std::move(account));
  }
  table.Close();
  return EOldAccountFile::kImported;
}
