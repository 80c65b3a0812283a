#include "windows/exchange/export/transferfiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kontolinks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/settings/startstate.h"
#include "closing/sie/expsie.h"
#include "closing/statements/rrfunkdata.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/files/siefile.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"
#include "windows/exchange/export/exportfolder.h"
#include "windows/exchange/export/xsefile.h"

namespace {

// A form type's field-code table: per entry the field code, its field ids and 0; -1 ends the list. An entry whose
// code is followed at once by 0 stands for the form's own list of codes and amounts.
struct CSruTable {
  int formType;
  const int16_t* entries;
};

constexpr int16_t kSru021[] = {71, 1350, 0, 72, 1460, 0, -1};
constexpr int16_t kSru024[] = {891, 1550, 0, -1};
constexpr int16_t kSru015[] = {7763, 2141, 0, -1};
constexpr int16_t kSru064[] = {7755, 10148, 0, 7658, 10150, 0, 7656, 10152, 0, 7757, 10154, 0, 7756, 10156, 0,
                               7657, 10158, 0, 7662, 10160, 0, 7661, 10162, 0, 7760, 10164, 0, 7758, 10166, 0,
                               7659, 10168, 0, 7660, 10170, 0, 7759, 10172, 0, 7663, 10178, 0, 7762, 10180, 0,
                               7655, 10182, 0, 7667, 11182, 0, 7665, 10203, 0, 7751, 10184, 0, 7764, 10205, 0,
                               7666, 10207, 0, 7765, 10209, 0, 7761, 10188, 0, 7664, 10192, 0, -1};
constexpr int16_t kSruMomsArsvis[] = {6021, 1010, 0, 6022, 1020, 0, 6023, 1030, 0, 6050, 1050, 0, 6051, 1060, 0,
                                      6052, 1070, 0, 6030, 1100, 0, 6031, 1110, 0, 6032, 1120, 0, 6033, 1130, 0,
                                      6034, 1140, 0, 6060, 1150, 0, 6061, 1160, 0, 6062, 1170, 0, 6040, 1200, 0,
                                      6041, 1210, 0, 6042, 1220, 0, 6043, 1230, 0, 6044, 1240, 0, 6045, 1250, 0,
                                      6046, 1260, 0, 6047, 1270, 0, 48, 1280, 0, -1};
constexpr int16_t kSru064HB[] = {7766, 10150, 0, 7662, 10160, 0, 7741, 10166, 0, 7642, 10168, 0,
                                 7641, 10170, 0, 7742, 10172, 0, 7666, 10174, 0, 7765, 10176, 0,
                                 7665, 10182, 0, 7764, 10184, 0, 7761, 10188, 0, -1};
constexpr int16_t kSruOwnList[] = {0, 0, -1};
constexpr int16_t kSruDepreciationPlan[] = {720, 0, -1};

constexpr int kFormLossCarryForward = 28;
constexpr int kFieldLossCarryForward = 2141;
constexpr char kLossCarryForwardTitle[] = "#EgenBilagaText:Tidigare års outnyttjade underskott";

const CSruTable* FindSruTable(int formType) {
  static constexpr CSruTable kTables[] = {
      {34, kSru021},        {37, kSru024},         {28, kSru015},         {75, kSru064},
      {128, kSruMomsArsvis}, {110, kSru064HB},     {90, kSruDepreciationPlan},
      {94, kSruOwnList},    {107, kSruOwnList},    {112, kSruOwnList},    {117, kSruOwnList},
      {122, kSruOwnList},   {121, kSruOwnList},    {95, kSruOwnList},     {108, kSruOwnList},
      {113, kSruOwnList},   {114, kSruOwnList},    {119, kSruOwnList},    {123, kSruOwnList},
      {91, kSruOwnList},    {92, kSruOwnList},     {101, kSruOwnList},    {33, kSruOwnList},
      {35, kSruOwnList},
  };
  for (const CSruTable& table : kTables)
    if (table.formType == formType) return &table;
  return nullptr;
}

// The form types in the order their sections are written, for the company type.
std::vector<int> SruFormTypesInOrder(int companyType) {
  std::vector<int> types = {34, 94, 107, 112, 117, 122, 121, 95, 108, 113, 114, 119, 123};
  // The tax depreciation of 020 and the 022 variants goes with the depreciation plan of 90.
  if (companyType != kCustomerTypeLimited) types.insert(types.end(), {33, 35, 90, 37});
  if (companyType == kCustomerTypeLimited) types.insert(types.end(), {75, 28, 128});
  if (companyType == kCustomerTypePartnership) types.push_back(110);
  types.insert(types.end(), {91, 92});
  if (companyType != kCustomerTypePartnership) types.push_back(101);
  return types;
}

using SruReader = CHook<SruValueReader, struct SruReaderTag>;

// A form field's value as its text reads (at most 50 characters) in the program's number format; empty for an
// empty field and for one whose text is no number.
CNum2 SruFieldValue(CBlkData& block, int fieldId) {
  char buffer[51] = {};
  CNum2 value;
  value.SetNull();
  if (!block.GetFieldText(fieldId, nullptr, nullptr, buffer, sizeof buffer, nullptr) || !*buffer) return value;
  CNum2 parsed;
  if (parsed.SetText(buffer, 1, 1) && parsed.HasValue()) value = parsed;
  return value;
}

// Which codes keep their sign; every other negative amount is written as its absolute value.
bool KeepsSignInTable(int code) { return code == 7754 || code == 7653 || code == 48; }
bool KeepsSignInOwnList(int code) { return code == 7754 || code == 7653; }

CNum2 AbsoluteUnless(const CNum2& amount, bool keepSign) {
  if (keepSign || amount.GetRaw() >= 0) return amount;
  CNum2 positive;
  CNum::NegateNum(amount, positive);
  return positive;
}

// The number the appendix list gives the block: an appendix's own number text, else the block's number.
CString SruAppendixNumber(CBlkData& block) {
  if (auto* appendix = dynamic_cast<IAccountBlock*>(&block)) return appendix->GetAppendixNumberText();
  CString text;
  block.AppendAppendixNumber(&text);
  return text;
}

// The tax-return file as it is written, or the list it fills.
class CFerdalWriter {
 public:
  CFerdalWriter(CXseFile* file, std::vector<CSRUHuvudInfo>* list) : file_(file), list_(list) {}

  void WriteFormType(int formType, int companyType);
  void WriteAccountSection();

 private:
  void WriteBlock(CBlkData& block, const int16_t* entries, bool firstOfType);
  void Put(CBlkData& block, int code, const CString& codeText, const CNum2& amount, const CNum2& listed);

  CXseFile* file_;
  std::vector<CSRUHuvudInfo>* list_;
};

void CFerdalWriter::WriteFormType(int formType, int companyType) {
  const CSruTable* table = FindSruTable(formType);
  CBokfData* closing = GetBokfData();
  if (!table || !closing) return;
  if (formType == 90 && companyType == kCustomerTypeLimited) return;
  const int count = closing->GetFormCount(formType);
  for (int i = 0; i < count; ++i)
    if (CBlkData* block = closing->GetForm(formType, i)) WriteBlock(*block, table->entries, i == 0);
}

void CFerdalWriter::WriteBlock(CBlkData& block, const int16_t* entries, bool firstOfType) {
  const bool lossForm = block.GetFormType() == kFormLossCarryForward;
  if (file_) {
    // Only the losses of the first appendix carried to the next year go over, and only when there are some.
    if (lossForm) {
      const CNum2 unused = SruFieldValue(block, kFieldLossCarryForward);
      if (!firstOfType || !unused.HasValue() || unused.GetRaw() == 0) return;
    }
    file_->OpenSection("BILAGA", {lossForm ? kLossCarryForwardTitle : block.GetTitleText().c_str(),
                                  SruAppendixNumber(block)});
  }
  for (const int16_t* entry = entries; *entry != -1;) {
    const int code = *entry++;
    if (*entry == 0) {
      ++entry;
      SruValuePairs pairs;
      if (SruReader::Get()) SruReader::Get()(block, pairs);
      for (const auto& [codeText, amountText] : pairs) {
        CNum2 amount;
        amount.SetNull();
        if (!amountText.IsEmpty() && !amount.SetText(amountText, 1, 1)) amount.SetNull();
        Put(block, atoi(codeText), codeText, AbsoluteUnless(amount, KeepsSignInOwnList(atoi(codeText))), amount);
      }
      continue;
    }
    CNum2 sum;
    bool any = false;
    for (; *entry != 0; ++entry) {
      const CNum2 value = SruFieldValue(block, *entry);
      if (!value.HasValue()) continue;
      sum += value;
      any = true;
    }
    ++entry;
    if (any) Put(block, code, Format("%d", code), AbsoluteUnless(sum, KeepsSignInTable(code)), sum);
  }
  if (file_) file_->CloseSection();
}

// written is the amount as the file shows it (empty when it has none); listed the signed amount of the print list.
void CFerdalWriter::Put(CBlkData& block, int code, const CString& codeText, const CNum2& written,
                        const CNum2& listed) {
  if (file_)
    file_->WriteRecord("SRUSALDO", {"0", codeText, written.HasValue() ? CSieFile::SieAmountText(written) : ""});
  if (!list_ || code < 0) return;
  CSRUHuvudInfo info;
  info.appendixId = block.GetFormUid();
  info.appendixTitle = block.GetTitleText();
  info.appendixNumber = SruAppendixNumber(block);
  info.code = codeText;
  info.amount = listed.HasValue() ? listed : CNum2();
  list_->push_back(info);
}

// The account section's amounts: "." and exactly two decimals (125.50).
CString TwoDecimalText(const CNum2& amount) {
  const int64_t cents = amount.GetRaw() / (CNum::kUnit / 100);
  const int64_t whole = (cents < 0 ? -cents : cents);
  char text[32];
  snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(whole / 100),
           static_cast<long long>(whole % 100));
  return text;
}

bool IsVatTableCode(int code) {
  for (const int16_t* entry = kSruMomsArsvis; *entry != -1; ++entry)
    if (*entry != 0 && *entry == code) return true;
  return false;
}

struct CSruAmount {
  int code = 0;
  CNum2 amount;
};

// In Skatteverket's field table of INK2S (INK2S_SKV2002, whose rows the program's INK2S table lists) 4.3 a
// "Skatt på årets resultat" (7651) is a row of the additions (+), which takes the cost as a positive amount and no
// income: a booked tax income (a credit on 8910, a refund, deferred tax income) is a booked income that is not
// taxed, 4.5 c (7754, a row of the deductions), and lowers the taxable result by its amount.
constexpr int kSruBookedTax = 7651;
constexpr int kSruUntaxedIncome = 7754;

void MoveTaxIncomeToUntaxedIncome(std::vector<CSruAmount>& amounts) {
  auto tax = std::find_if(amounts.begin(), amounts.end(), [](const CSruAmount& a) { return a.code == kSruBookedTax; });
  if (tax == amounts.end() || tax->amount.GetRaw() >= 0) return;
  CNum2 income;
  CNum::NegateNum(tax->amount, income);
  amounts.erase(tax);
  auto untaxed =
      std::find_if(amounts.begin(), amounts.end(), [](const CSruAmount& a) { return a.code == kSruUntaxedIncome; });
  if (untaxed != amounts.end())
    untaxed->amount += income;
  else
    amounts.push_back({kSruUntaxedIncome, income});
}

// The account section's sums per field code, in the order the accounts first use the codes, signed as the return
// takes them.
std::vector<CSruAmount> AccountSectionAmounts(CKontoHanterare& chart, const CString& codes) {
  std::vector<CSruAmount> amounts;
  for (int start = 0; start <= codes.GetLength();) {
    int tab = codes.Find('\t', start);
    if (tab < 0) tab = codes.GetLength();
    const int code = atoi(codes.Mid(start, tab - start));
    start = tab + 1;
    // A pair of two four-digit codes is decided per account by the balance's sign: it has no sum of its own.
    if (code == 0 || code >= 100000 || IsVatTableCode(code)) continue;
    CNum2 amount = chart.SumBalanceByFieldCode(code);
    if (code == kSruUntaxedIncome) CNum::NegateNum(amount, amount);
    // The booked tax keeps its sign until a tax income has been moved to its own field.
    amount = AbsoluteUnless(amount, code == 7653 || code == kSruUntaxedIncome || code == kSruBookedTax);
    amounts.push_back({code, amount});
  }
  MoveTaxIncomeToUntaxedIncome(amounts);
  return amounts;
}

void CFerdalWriter::WriteAccountSection() {
  CKontoHanterare& chart = GetKontoHanterare();
  CString codes;
  if (!file_ || chart.ListUsedFieldCodes(codes) == 0) return;
  file_->OpenSection("SRUHBLK", {"SRU/Hblk-kodade uppgifter"});
  for (const CSruAmount& entry : AccountSectionAmounts(chart, codes))
    file_->WriteRecord("SRUSALDO", {"0", Format("%d", entry.code), TwoDecimalText(entry.amount)});
  file_->CloseSection();
}

void ShowProgress(CAbortDlg* progress, const char* text) {
  if (progress) progress->SetMessage(IDC_ABORT_MESSAGE, text);
}

// The SIE file of balances; the writer raises the file layer's exception on a full disk.
bool WriteFerdalSieFile(const CString& path) {
  bool written = false;
  try {
    int vouchers = 0;
    written = CExpSIE().WriteFile(path, kExportSieBalances, vouchers);
  } catch (const CFileException&) {
    written = false;
  }
  if (!written) DeleteFileA(path);
  return written;
}

bool SaveTransferFile(const CXseFile& file, const CString& path) {
  if (file.Save(path)) return true;
  ShowExportWarning(Format("Kan ej skapa '%s'.", PathAsUserKnowsIt(path.c_str())));
  return false;
}

}  // namespace

SruValueReader SetSruValueReader(SruValueReader reader) { return SruReader::Set(std::move(reader)); }

bool ExportFerdalTransferFile(CAbortDlg* progress, bool write, std::vector<CSRUHuvudInfo>* list,
                              bool limitToCompanies) {
  ShowProgress(progress, "Export till Zelko ferdal");
  const int companyType = int(GetCurrentCompanyData().customerType);
  CXseFile file;
  CFerdalWriter writer(write ? &file : nullptr, list);
  if (write) WriteXseHeader(file, kXseTypeFerdal, kXseTextFerdal);
  const bool sections = !limitToCompanies || companyType == kCustomerTypeLimited ||
                        companyType == kCustomerTypePartnership;
  if (sections)
    for (int formType : SruFormTypesInOrder(companyType)) writer.WriteFormType(formType, companyType);
  if (!write) return true;
  if (sections) writer.WriteAccountSection();

  const CString folder = GetSieExportFolder();
  const CString base = folder + ExportFileNamePart(GetFerdalBaseName());
  // The transfer file names its SIE file: without it the transfer is not written at all.
  if (folder.IsEmpty() || !WriteFerdalSieFile(base + ".se")) return false;
  file.OpenSection("RSCHEMA", {"Räkenskapsschema"});
  file.WriteRecord("SIEFIL", {ExportFileNamePart(GetFerdalBaseName()) + ".se"});
  file.CloseSection();
  file.WriteEnd();
  if (SaveTransferFile(file, base + ".xse")) return true;
  DeleteFileA(base + ".se");
  return false;
}

bool ExportLunvikTransferFile(CAbortDlg* progress) {
  ShowProgress(progress, "Export av filer...");
  const CString folder = GetSieExportFolder();
  CBokfData* closing = GetBokfData();
  if (folder.IsEmpty() || !closing) return false;
  const CString bin = closing->GetBinFolder();
  const bool balance = CopyFileA(bin + "Br.bin", folder + kLunvikBalanceFile, FALSE);
  if (!balance) ShowExportWarning("Export av Balansräkningsmallen till Zelko Lunvik misslyckades.");
  const bool income = CopyFileA(bin + "Rr.bin", folder + kLunvikIncomeFile, FALSE);
  if (!income) ShowExportWarning("Export av Resultaträkningsmallen till Zelko Lunvik misslyckades.");
  const bool function = WriteRrFunkTemplateFile(folder + kLunvikFunctionFile);
  if (!function) ShowExportWarning("Export av funktionsindelad Resultaträkning till Zelko Lunvik misslyckades.");

  CXseFile file;
  WriteXseHeader(file, kXseTypeLunvik, kXseTextLunvik);
  file.WriteRecord(balance ? "BRFIL 1" : "BRFIL 0", {kLunvikBalanceFile});
  file.WriteRecord(income ? "RRFIL 1" : "RRFIL 0", {kLunvikIncomeFile});
  file.WriteRecord(function ? "RRFUNKFIL 1" : "RRFUNKFIL 0", {kLunvikFunctionFile});
  file.WriteEnd();
  return SaveTransferFile(file, folder + kLunvikTransferFile);
}

void CollectSruValuesForPrint(bool write, std::vector<CSRUHuvudInfo>& list) {
  CAbortDlg progress;
  progress.Open(IDD_ABORT);
  progress.HideCancel();
  ExportFerdalTransferFile(&progress, write, &list, false);
  progress.Close();
}
