#include "closing/document/data/basebokfdata.h"

#include "closing/settings/appfolders.h"
#include "closing/settings/startstate.h"
#include "framework/controls/appsupport.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"

namespace {

constexpr char kUnlockLabels[] = "&Ja;&Nej";
constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 2;

using TitleRefresher = CHook<LockTitleRefresher, struct TitleRefresherTag>;

bool RunsSilently() {
  CAppSupport* support = GetAppSupport();
  return support && support->IsSilentMode();
}

CBaseBokfData*& CurrentClosingData() {
  static CBaseBokfData* data = nullptr;
  return data;
}

}  // namespace

LockTitleRefresher SetLockTitleRefresher(LockTitleRefresher refresher) { return TitleRefresher::Set(refresher); }

CBaseBokfData* GetClosingData() { return CurrentClosingData(); }
void SetClosingData(CBaseBokfData* data) { CurrentClosingData() = data; }

CBaseBokfData::~CBaseBokfData() = default;

// A dialog may point the company data at the data folder while the closing stays loaded: the closing's own files
// are still those of the folder it holds locked.
CString CBaseBokfData::GetBinFolder() const {
  const CString folder = lockFile_.IsHeld() ? lockedFolder_ : CString(GetCurrentCompanyData().dataFolder.GetString());
  return folder + "bin\\";
}

void CBaseBokfData::ResetHeader() {
  loadedState = 0;
  closingName.Empty();
  for (CDDate* date : {&fiscalYearStart, &periodEnd, &fiscalYearEnd, &prevFiscalYearEnd, &prevFiscalYearStart,
                       &prevPeriodEnd})
    date->SetNull();
  extraText1.Empty();
  extraText2.Empty();
  closingKind = kClosingKindNotSet;
  reportingLaw = 0;
  chartMode = 0;
  extraText3.Empty();
  voucherPrefix.Empty();
  firstVoucherNumber = CInt(1);
  separateClosingSeries = CInt(0);
  closingSeriesPrefix = "BE";
  firstClosingVoucherNumber = CInt(1);
  for (CDInt& option : voucherListOptions) option = CInt(0);
  companySetting = CInt(1);
  appendixListFilter = 3;
  appendixListOption = 0;
  for (int* row : {&roundingRowAssets, &roundingRowLiabilities, &roundingRowIncome, &roundingRowAssetsPrev,
                   &roundingRowLiabilitiesPrev, &roundingRowIncomePrev})
    *row = -1;
  headerValue1 = 0;
  headerValue2 = 2;
  amountUnit = kAmountUnitKronor;
  amountUnit2 = kAmountUnitKronor;
  rrFunkStore.InitNew();
  reportSetup.chosen = 0;
  for (CDInt* choice : {&reportSetup.largerCompany, &reportSetup.parentCompany, &reportSetup.subsidiary})
    *choice = CInt(0);
  reportCompanyType = kReportTypeNotChosen;
  actionCommentText.Empty();
  actionCommentText2.Empty();
  closingLocked = CInt(0);
  reportLocked = CInt(0);
}

void CBaseBokfData::Clear() {
  SetModified(false);
  importedOldFiles_.clear();
  ResetHeader();
  UnlockDataFiles();
}

bool CBaseBokfData::GetCompanyField(int /*index*/, CString& name, CString& value, bool /*fromStartParameters*/) {
  name.Empty();
  value.Empty();
  return false;
}

CString CBaseBokfData::GetCompanyFieldValue(int index, bool fromStartParameters) {
  CString name;
  CString value;
  GetCompanyField(index, name, value, fromStartParameters);
  return value;
}

bool CBaseBokfData::IsSameFieldName(const char* name, const char* label) const {
  return CString(name) == CString(label);
}

bool CBaseBokfData::SetFieldByName(const char* name, const char* value) {
  const int index = FindField(name);
  if (index < 0) return false;
  SetField(index, value);
  return true;
}

void CBaseBokfData::SetField(int /*index*/, const char* /*value*/) {}

int CBaseBokfData::FindField(const char* /*name*/) { return -1; }

int CBaseBokfData::UnitFactor(int unit) {
  if (unit == kAmountUnitThousands) return 1000;
  if (unit == kAmountUnitMillions) return 1000000;
  return 1;
}

bool CBaseBokfData::IsReadOnly() const {
  const CStartState* state = GetStartState();
  return state && state->live.writeAccess == 0;
}

bool CBaseBokfData::IsLocked(int part) const {
  if (IsReadOnly()) return true;
  return int(part == kLockPartReport ? reportLocked : closingLocked) != 0;
}

bool CBaseBokfData::AskToUnlock(const char* question) const {
  return PMessageBoxQuestion(question, kUnlockLabels, kAnswerYes, kAnswerNo) == kAnswerYes;
}

void CBaseBokfData::RefreshTitle() const {
  if (TitleRefresher::Get()) TitleRefresher::Get()();
}

bool CBaseBokfData::BeginEdit(int part) {
  if (IsReadOnly()) return false;
  if (part == kLockPartReport) {
    if (int(reportLocked) != 0) {
      if (!AskToUnlock("Årsredovisningen är låst. Vill du låsa upp och börja ändra?")) return false;
      SetModified();
      reportLocked = CInt(0);  // the closing's own lock stays as it is
      RefreshTitle();
      return true;
    }
    SetModified();
    return true;
  }
  if (int(closingLocked) != 0) {
    if (!AskToUnlock("Fjolmaret är låst. Vill du låsa upp och börja ändra?")) return false;
    closingLocked = CInt(0);
    reportLocked = CInt(0);  // a locked report needs a locked closing
    SetModified();
    RefreshTitle();
    return true;
  }
  SetModified();
  return true;
}

void CBaseBokfData::ClearLocks() {
  reportLocked = CInt(0);
  closingLocked = CInt(0);
  RefreshTitle();
}

CString CBaseBokfData::GetLockStatusText() const {
  if (IsReadOnly()) return "Skrivskyddat";
  if (int(closingLocked) == 0) return CString();
  return int(reportLocked) != 0 ? "Låst fjolmar/ÅR" : "Låst fjolmar";
}

bool CBaseBokfData::LockDataFiles(const char* /*folder*/) {
  if (lockFile_.IsHeld()) return true;
  CFileException error;
  if (lockFile_.Take(MakeDataFolderPath(kDataLockFileName), &error)) {
    lockedFolder_ = GetCurrentCompanyData().dataFolder.GetString();
    return true;
  }
  if (RunsSilently()) return false;
  // Another user's lock is a sharing or lock violation; a folder that may not be written to, or is not there,
  // refuses the lock file itself, and no other user is to blame.
  const LONG cause = error.m_lOsError;
  const CString folder = PathAsUserKnowsIt(MakeDataFolderPath(""));
  // A folder where the lock file belongs refuses it as a read-only folder would, but can be seen and named.
  const CString lockPath = MakeDataFolderPath(kDataLockFileName);
  const DWORD lockAttributes = GetFileAttributesA(lockPath);
  if (lockAttributes != INVALID_FILE_ATTRIBUTES && (lockAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ShowWarning(Format("Kan inte komma åt Fjolmarsdata. Låsfilen '%s' är en mapp och inte en fil.",
                       PathAsUserKnowsIt(lockPath)));
    return false;
  }
  if (cause == LONG(ERROR_ACCESS_DENIED) || cause == LONG(ERROR_WRITE_PROTECT)) {
    ShowWarning(Format("Kan inte komma åt Fjolmarsdata. Mappen '%s' är skrivskyddad.", folder));
    return false;
  }
  if (cause == LONG(ERROR_PATH_NOT_FOUND) || cause == LONG(ERROR_FILE_NOT_FOUND)) {
    ShowWarning(Format("Kan inte komma åt Fjolmarsdata. Mappen '%s' finns inte.", folder));
    return false;
  }
  ShowWarning("Kan inte komma åt Fjolmarsdata. Eventuellt används filerna redan av en annan användare.");
  return false;
}
