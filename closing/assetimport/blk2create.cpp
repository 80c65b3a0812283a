#include "closing/assetimport/blk2create.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/assetimport/importvalues.h"
#include "framework/values/format.h"

namespace {

// The groups chosen by form type and asset account alone.
class CAccountGroup : public CBlk2Create {
 public:
  CAccountGroup(const CImportValues& representative, int formType, const char* title, const char* code)
      : CBlk2Create(representative), formType_(formType), title_(title), code_(code) {}
  bool Matches(int formType, const CImportValues& asset) const override {
    return formType == formType_ && SameAccount(asset);
  }
  CString GetTitle() const override { return title_; }
  int GetFormType() const override { return formType_; }
  CString GetFormCode() const override { return code_; }

 private:
  int formType_;
  const char* title_;
  const char* code_;
};

class CBlk2Create017 final : public CAccountGroup {
 public:
  explicit CBlk2Create017(const CImportValues& asset) : CAccountGroup(asset, kImportForm017, "Årets inköp", "017") {}
};

class CBlk2Create018 final : public CAccountGroup {
 public:
  explicit CBlk2Create018(const CImportValues& asset)
      : CAccountGroup(asset, kImportForm018, "Årets utrangering och försäljning", "018") {}
};

class CBlk2Create022d final : public CAccountGroup {
 public:
  explicit CBlk2Create022d(const CImportValues& asset)
      : CAccountGroup(asset, kImportForm022DPlan, "Avskrivningar enligt plan", "022DPlan") {}
};

class CBlk2Create022p final : public CAccountGroup {
 public:
  explicit CBlk2Create022p(const CImportValues& asset)
      : CAccountGroup(asset, kImportForm022Plan, "Avskrivningar enligt plan", "022Plan") {}
};

// The 022 groups are told apart by their class (FJOLMARSBILAGA) as well.
class CBlk2Create022 final : public CBlk2Create {
 public:
  using CBlk2Create::CBlk2Create;
  bool Matches(int formType, const CImportValues& asset) const override {
    return formType == kImportForm022 && SameAccount(asset) &&
           asset.Get(kImpAppendix).CompareNoCase(Representative().Get(kImpAppendix)) == 0;
  }
  CString GetTitle() const override { return Title022ForCode(Representative().Get(kImpAppendix)); }
  int GetFormType() const override { return kImportForm022; }
  CString GetFormCode() const override { return Representative().Get(kImpAppendix); }
};

}  // namespace

CString CBlk2Create::GetDescription() const {
  const int32_t account = GetAccount();
  CKontoHanterare& accounts = GetKontoHanterare();
  const CString number = CInt(account).GetText();
  if (accounts.AccountExists(account))
    return Format("'%s' Konto %s '%s'", GetTitle(), number, accounts.GetAccountName(account));
  return Format("'%s' Konto %s saknas i kontoplanen", GetTitle(), number);
}

int CBlk2Create::GetAccount() const { return representative_->GetAccount(kImpAssetAccount); }

bool CBlk2Create::SameAccount(const CImportValues& asset) const {
  return asset.GetAccount(kImpAssetAccount) == GetAccount();
}

std::unique_ptr<CBlk2Create> MakeImportGroup(int formType, const CImportValues& representative) {
  switch (formType) {
    case kImportForm017: return std::make_unique<CBlk2Create017>(representative);
    case kImportForm018: return std::make_unique<CBlk2Create018>(representative);
    case kImportForm022: return std::make_unique<CBlk2Create022>(representative);
    case kImportForm022Plan: return std::make_unique<CBlk2Create022p>(representative);
    case kImportForm022DPlan: return std::make_unique<CBlk2Create022d>(representative);
    default: return nullptr;
  }
}

CString Title022ForCode(const CString& code) {
  static constexpr struct {
    const char* code;
    const char* title;
  } kTitles[] = {
      {"022.A", "Skattem avskr skogsvägar före tax 84"}, {"022.B", "Skattem avskr markanl före 900701"},
      {"022.C", "Skattem avskr maskutr hyrfast f 900701"}, {"022.E", "Skattem avskr täckdiken skogsv e 1982"},
      {"022.F", "Skattem avskr markanl fr o m 900701"},
  };
  for (const auto& entry : kTitles)
    if (code.CompareNoCase(entry.code) == 0) return entry.title;
  return CString();
}
