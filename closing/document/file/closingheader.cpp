// The header of the closing file: the closing document's own fields in file order, each present from the file
// version in which it appeared. An older file lacks the later fields; the reader gives them the values a closing of
// that time meant.

#include "closing/document/data/closingfileversion.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"

namespace {

constexpr char kClosingheaderMagic[] = "SBD";
constexpr int kRecentFormSlots = 5;
constexpr int kHeaderStatusTexts = 14;
constexpr int kClosingKindLast = 2;

// The first version of each versioned row of the header.
enum : int32_t {
  kHeaderStartModeVersion = 51,
  kHeaderCompanySectionVersion = 40,
  kPrevDatesVersion = 7,
  kFilingVersion = 92,
  kFilingChosenVersion = 94,
  kExtraTextsVersion = 54,
  kK2Version = 99,
  kYearEndsVersion = 20,
  kClosingSeriesVersion = 59,
  kListOption3Version = 115,
  kCompanySettingVersion = 5,
  kLiabilityRowsVersion = 50,
  kIncomeRowVersion = 8,
  kPrevRowsVersion = 35,
  kAmountUnitVersion = 49,
  kAmountUnit2Version = 81,
  kStoredAmountsVersion = 6,
  kRefMappingVersion = 56,
  kReportSetupVersion = 10,
  kFirstHeaderBoardVersion = 112,
  kLastHeaderBoardVersion = 113,
  kLocksVersion = 19,
  kActionCommentVersion = 29,
  kActionComment2Version = 109,
  kPresetRowVersion = 42,
  kNodesBuiltVersion = 65,
  kNodesWantedVersion = 66,
  kNodesInOrderVersion = 71,
  kDocumentDateVersion = 73,
  kIncomeKindVersion = 76,
  kAccountingProgramVersion = 102,
  kBalanceTemplateVersion = 119,
  kCheckFilterVersion = 84,
  kStatusTextsVersion = 86,
  kNoteVersion = 87,
  kShareText1Version = 88,
  kShareText2Version = 91,
  kFilingStampVersion = 95,
  kLastStampsVersion = 96,
  kRecentFormsVersion = 78,
  kFirstOldFilingWarning = 107,
  kLastOldFilingWarning = 110,
};

constexpr char kOldFilingWarning[] =
    "Du har valt att lämna in din årsredovisning elektroniskt via e-räkenskap.\n"
    "Från och med version 2011.1 stödjer vi endast Bolagsverkets nya inlämningsförfarande via avskriftslösning.\n"
    "För att du ska kunna lämna in din årsredovisning via fil som du påbörjat i version 2011.0 måste du "
    "avinstallera version 2011.1 och installera den äldre versionen 2011.0 igen.\n"
    "Vänta med att installera version 2011.1 till årsredovisningen som lämnats in via e-räkenskaper är godkänd hos "
    "Bolagsverket.\n\nFör mer information läs versionsnyheter som finns under hjälpmenyn i programmet.";

// Whether the small-business accounting program is installed; asked for files before it was stored.
std::function<bool()>& MivoxProbe() {
  static std::function<bool()> probe;
  return probe;
}

// A date as text: year, month and day joined by hyphens; empty for an empty date, "#" for one that is not valid.
CString DateText(const CPDate& date) {
  if (date.IsNull()) return CString();
  if (!date.IsValid()) return CString("#");
  CString text;
  text.Format("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

void ReadDate(CPCacheFile& file, CPDateEx& date) {
  const CString text = file.ReadString();
  if (text.IsEmpty())
    date.SetNull();
  else
    date.Parse(text);
}

void ReadDate(CPCacheFile& file, CPDate& date) { date.Parse(file.ReadString()); }

void WriteFlag(CPCacheFile& file, int value) { file.WriteLong(value == 1 ? 1 : 0); }
// Exactly 1 is true.
int ReadFlag(CPCacheFile& file) { return file.ReadLong() == 1 ? 1 : 0; }

CInt ReadInt(CPCacheFile& file) { return CInt(file.ReadLong()); }

int HeaderDamaged() {
  ShowWarning("Felaktig datafil.");
  return kLoadFailed;
}

// The same day one year earlier; the 29th of February becomes the 28th.
void SetYearBefore(const CPDate& date, CPDateEx& out) {
  if (!date.HasValue()) {
    out = CPDateEx();
    out.SetNull();
    return;
  }
  if (!out.Set(date.GetYear() - 1, date.GetMonth(), date.GetDay())) out.Set(date.GetYear() - 1, date.GetMonth(), 28);
}

}  // namespace

void SetMivoxInstalledProbe(std::function<bool()> probe) { MivoxProbe() = std::move(probe); }

void CBokfData::WriteHeader(CPWriteFile& file) {
  file.WriteString(kClosingheaderMagic);
  file.WriteLong(kCurrentFileVersion);
  file.SetFileVersion(kCurrentFileVersion);
  file.WriteLong(IsStandaloneStart() ? 1 : 0);
  file.WriteString(closingName.GetString());
  for (const CDDate* date : {&fiscalYearStart, &periodEnd, &prevFiscalYearStart, &prevPeriodEnd})
    file.WriteString(DateText(*date));
  WriteFlag(file, electronicFiling);
  WriteFlag(file, electronicFilingChosen);
  file.WriteString(extraText1.GetString());
  file.WriteString(extraText2.GetString());
  WriteFlag(file, k2);
  WriteFlag(file, k2Chosen);
  file.WriteString(DateText(fiscalYearEnd));
  file.WriteString(DateText(prevFiscalYearEnd));
  for (int value : {closingKind, reportingLaw, chartMode}) file.WriteLong(value);
  file.WriteString(extraText3);
  file.WriteString(voucherPrefix.GetString());
  file.WriteLong(firstVoucherNumber);
  file.WriteLong(separateClosingSeries);
  file.WriteString(closingSeriesPrefix.GetString());
  file.WriteLong(firstClosingVoucherNumber);
  for (const CDInt& option : voucherListOptions) file.WriteLong(option);
  file.WriteLong(companySetting);
  for (int row : {roundingRowAssets, roundingRowLiabilities, roundingRowIncome, roundingRowAssetsPrev,
                  roundingRowIncomePrev, roundingRowLiabilitiesPrev, headerValue1, headerValue2, amountUnit,
                  amountUnit2})
    file.WriteLong(row);
  rrFunkStore.Write(file);
  file.WriteString(refMappingText);
  WriteFlag(file, refMappingFlag);
  file.WriteLong(reportSetup.chosen);
  for (const CDInt* choice : {&reportSetup.largerCompany, &reportSetup.parentCompany, &reportSetup.subsidiary})
    file.WriteLong(*choice);
  file.WriteLong(reportCompanyType);
  file.WriteLong(closingLocked);
  file.WriteLong(reportLocked);
  for (const CDString* text : {&lockDate, &lockUser, &actionCommentText, &actionCommentText2})
    file.WriteString(text->GetString());
  file.WriteString(presetRowCaption);
  file.WriteString(presetRowIntervals);
  for (uint8_t flag : {rowAppendixNodesBuilt, rowAppendixNodesWanted, rowAppendixNodesInOrder}) WriteFlag(file, flag);
  file.WriteString(DateText(documentDate));
  for (const CDInt* kind : {&incomeStatementKind, &accountingProgram, &balanceTemplateKind}) file.WriteLong(*kind);
  file.WriteLong(checkFilter);
  for (int i = 1; i <= kStatusNote; ++i) file.WriteString(statusTexts[i].GetString());
  file.WriteString(shareTexts[0]);
  file.WriteString(shareTexts[1]);
  for (int i = kStatusFilingDate; i <= kStatusTextCount; ++i) file.WriteString(statusTexts[i].GetString());
  for (int slot = kRecentFormSlots - 1; slot >= 0; --slot) {  // the oldest first
    int type = -1, index = -1;
    GetRecentForm(slot, type, index);
    file.WriteLong(type);
    file.WriteLong(index);
  }
}

int CBokfData::ReadHeader(CPReadFile& file, int32_t version, bool& olderElectronicFiling) {
  file.ReadString();  // the closing's name: the open command takes it from the folder
  if (version < kHeaderCompanySectionVersion) {
    CNVAppData& company = GetCurrentCompanyData();
    company.companyName = file.ReadString();
    company.orgNumber.CPOrgNoEx::SetText(file.ReadString(), true);
    company.companyNameCopy = file.ReadString();
  }
  ReadDates(file, version);
  electronicFiling = CInt(version >= kFilingVersion ? ReadFlag(file) : 0);
  if (int(electronicFiling) == 1 && version >= kFirstOldFilingWarning && version <= kLastOldFilingWarning) {
    ShowWarning(kOldFilingWarning);
    return kLoadEnded;
  }
  olderElectronicFiling = int(electronicFiling) == 1 && version < kFirstOldFilingWarning;
  electronicFilingChosen = CInt(version >= kFilingChosenVersion ? ReadFlag(file) : 0);
  extraText1 = version >= kExtraTextsVersion ? file.ReadString() : CString();
  extraText2 = version >= kExtraTextsVersion ? file.ReadString() : CString();
  k2 = CInt(version >= kK2Version ? ReadFlag(file) : 0);
  k2Chosen = CInt(version >= kK2Version ? ReadFlag(file) : 0);
  if (version >= kYearEndsVersion) {
    ReadDate(file, fiscalYearEnd);
    ReadDate(file, prevFiscalYearEnd);
  } else {
    fiscalYearEnd = periodEnd;
    prevFiscalYearEnd = prevPeriodEnd;
  }
  closingKind = file.ReadLong();
  if (closingKind < 0 || closingKind > kClosingKindLast) return HeaderDamaged();
  reportingLaw = file.ReadLong();
  chartMode = file.ReadLong();
  extraText3 = file.ReadString();
  voucherPrefix = file.ReadString();
  firstVoucherNumber = ReadInt(file);
  const bool series = version >= kClosingSeriesVersion;
  separateClosingSeries = series ? ReadInt(file) : CInt(0);
  closingSeriesPrefix = series ? file.ReadString() : CString("BE");
  firstClosingVoucherNumber = series ? ReadInt(file) : CInt(1);
  voucherListOptions[0] = ReadInt(file);
  voucherListOptions[1] = ReadInt(file);
  voucherListOptions[2] = version >= kListOption3Version ? ReadInt(file) : CInt(0);
  voucherListOptions[3] = ReadInt(file);
  companySetting = version >= kCompanySettingVersion ? ReadInt(file) : CInt(1);
  ReadRoundingRows(file, version);
  if (version >= kStoredAmountsVersion)
    rrFunkStore.Read(file, version);
  else
    rrFunkStore.InitNew();
  refMappingText = version >= kRefMappingVersion ? file.ReadString() : CString();
  refMappingFlag = uint8_t(version >= kRefMappingVersion ? ReadFlag(file) : 0);
  reportSetup.chosen = version >= kReportSetupVersion ? file.ReadLong() : 0;
  for (CDInt* choice : {&reportSetup.largerCompany, &reportSetup.parentCompany, &reportSetup.subsidiary})
    *choice = version >= kReportSetupVersion ? ReadInt(file) : CInt(0);
  reportCompanyType = file.ReadLong();
  if (version >= kFirstHeaderBoardVersion && version <= kLastHeaderBoardVersion) {
    const int32_t count = file.ReadLong();  // the board lives in the company section: these are dropped
    if (!file.CountFits(count, CStyrelseKontakt::kLeastFileBytes)) return HeaderDamaged();
    for (int32_t i = 0; i < count && file.IsOK(); ++i) CStyrelseKontakt().Read(file, version);
  }
  ReadLocksAndTexts(file, version);
  ReadLaterFields(file, version);
  ReadStatusTexts(file, version);
  ReadRecentForms(file, version);
  return file.IsOK() ? kLoadOk : HeaderDamaged();
}

void CBokfData::ReadDates(CPReadFile& file, int32_t version) {
  ReadDate(file, fiscalYearStart);
  ReadDate(file, periodEnd);
  if (version >= kPrevDatesVersion) {
    ReadDate(file, prevFiscalYearStart);
    ReadDate(file, prevPeriodEnd);
    return;
  }
  SetYearBefore(fiscalYearStart, prevFiscalYearStart);
  SetYearBefore(periodEnd, prevPeriodEnd);
}

void CBokfData::ReadRoundingRows(CPReadFile& file, int32_t version) {
  roundingRowAssets = file.ReadLong();
  roundingRowLiabilities = version >= kLiabilityRowsVersion ? file.ReadLong() : -1;
  roundingRowIncome = version >= kIncomeRowVersion ? file.ReadLong() : -1;
  if (version >= kPrevRowsVersion) {
    roundingRowAssetsPrev = file.ReadLong();
    roundingRowIncomePrev = file.ReadLong();
    if (roundingRowIncomePrev == -1) roundingRowIncomePrev = roundingRowIncome;
  } else {
    roundingRowAssetsPrev = roundingRowAssets;
    roundingRowIncomePrev = roundingRowIncome;
  }
  roundingRowLiabilitiesPrev = version >= kLiabilityRowsVersion ? file.ReadLong() : -1;
  headerValue1 = file.ReadLong();
  headerValue2 = file.ReadLong();
  amountUnit = version >= kAmountUnitVersion ? file.ReadLong() : kAmountUnitKronor;
  amountUnit2 = version >= kAmountUnit2Version ? file.ReadLong() : kAmountUnitKronor;
}

void CBokfData::ReadLocksAndTexts(CPReadFile& file, int32_t version) {
  const bool locks = version >= kLocksVersion;
  closingLocked = locks ? ReadInt(file) : CInt(0);
  reportLocked = locks ? ReadInt(file) : CInt(0);
  lockDate = locks ? file.ReadString() : CString();
  lockUser = locks ? file.ReadString() : CString();
  actionCommentText = version >= kActionCommentVersion ? file.ReadString() : CString();
  actionCommentText2 = version >= kActionComment2Version ? file.ReadString() : CString();
  if (version >= kPresetRowVersion) {
    presetRowCaption = file.ReadString();
    presetRowIntervals = file.ReadString();
  }
}

void CBokfData::ReadLaterFields(CPReadFile& file, int32_t version) {
  rowAppendixNodesBuilt = uint8_t(version >= kNodesBuiltVersion ? ReadFlag(file) : 0);
  rowAppendixNodesWanted = uint8_t(version >= kNodesWantedVersion ? ReadFlag(file) : 0);
  rowAppendixNodesInOrder = uint8_t(version >= kNodesInOrderVersion ? ReadFlag(file) : 1);
  if (version >= kDocumentDateVersion)
    ReadDate(file, documentDate);
  else
    documentDate = CPDate::Today();
  incomeStatementKind = version >= kIncomeKindVersion ? ReadInt(file) : CInt(0);
  if (version < kIncomeKindVersion) incomeStatementKindDefaulted = true;
  if (version >= kAccountingProgramVersion)
    accountingProgram = ReadInt(file);
  else
    accountingProgram = CInt(MivoxProbe() && MivoxProbe()() ? 0 : 1);
  balanceTemplateKind = version >= kBalanceTemplateVersion ? ReadInt(file) : CInt(0);
  checkFilter = version >= kCheckFilterVersion ? file.ReadLong() : 0;
}

void CBokfData::ReadStatusTexts(CPReadFile& file, int32_t version) {
  for (CDString& text : statusTexts) text.Empty();
  if (version >= kStatusTextsVersion) {
    for (int i = 1; i <= kHeaderStatusTexts; ++i) statusTexts[i] = file.ReadString();
  } else {
    // The older single lock stamp stands for the closing's and the report's lock.
    if (int(closingLocked) != 0) {
      statusTexts[kStatusClosingLockedDate] = lockDate;
      statusTexts[kStatusClosingLockedDate + 1] = lockUser;
    }
    if (int(reportLocked) != 0) {
      statusTexts[kStatusReportLockedDate] = lockDate;
      statusTexts[kStatusReportLockedDate + 1] = lockUser;
    }
  }
  if (version >= kNoteVersion) statusTexts[kStatusNote] = file.ReadString();
  shareTexts[0] = version >= kShareText1Version ? file.ReadString() : CString();
  // Older files get the second share text derived from the closing's captions after loading.
  shareTexts[1] = version >= kShareText2Version ? file.ReadString() : CString();
  const int firstLater = version >= kFilingStampVersion ? kStatusFilingDate : kStatusTextCount + 1;
  const int lastLater = version >= kLastStampsVersion ? kStatusTextCount : kStatusFilingDate + 1;
  for (int i = firstLater; i <= lastLater; ++i) statusTexts[i] = file.ReadString();
}

void CBokfData::ReadRecentForms(CPReadFile& file, int32_t version) {
  recentForms.Clear();
  if (version < kRecentFormsVersion) return;
  for (int slot = 0; slot < kRecentFormSlots; ++slot) {  // the oldest first: each newer one goes in front
    const int32_t type = file.ReadLong();
    const int32_t index = file.ReadLong();
    PushRecentForm(type, index);
  }
}
