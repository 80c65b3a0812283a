#include "framework/files/vendrorecords.h"

#include "framework/files/vendroapi.h"
#include "framework/files/vendrohost.h"
#include "framework/files/vendrostrings.h"
#include "framework/values/format.h"
#include "framework/text/textres.h"
#include "framework/values/tokens.h"

namespace {

// Field-length labels by slot, and the order the reports list the slots in.
constexpr UINT kCustomerLabels[CCustomerFieldOverflow::kSlots] = {1712, 1713, 1714, 1715, 1716, 1717, 1801,
                                                                   1802, 1803, 1804, 1718, 1719, 1721, 1805,
                                                                   1720, 1722, 1844, 1845, 1736};
constexpr int kCustomerReportOrder[CCustomerFieldOverflow::kSlots] = {0,  1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                                      10, 11, 14, 12, 15, 16, 17, 18, 13};
constexpr UINT kProjectLabels[CProjectFieldOverflow::kSlots] = {1723, 1724, 1725, 1727, 1726};
constexpr int kProjectReportOrder[CProjectFieldOverflow::kSlots] = {0, 1, 2, 4, 3};

template <size_t N>
bool AllMinusOne(const std::array<int32_t, N>& slots) {
  for (int32_t slot : slots) {
    if (slot != -1) return false;
  }
  return true;
}

template <size_t N>
CString BuildLimitList(const std::array<int32_t, N>& slots, const UINT (&labels)[N], const int (&order)[N]) {
  CString list;
  for (int slot : order) {
    if (slots[size_t(slot)] != -1) list += FormatLimitLine(LoadResString(labels[slot]), slots[size_t(slot)]);
  }
  return list;
}

void ShowLimitReport(const CString& list) {
  if (list.IsEmpty()) return;
  const CString& program = CVendroAPI::GetProgramName();
  GetVendroHost().ShowWarningBox(FormatRes(IDS_VENDRO_FIELDS_TOO_LONG, program, program) + list,
                                 LoadResString(IDS_VENDRO_OK_BUTTON));
}

// Shows a message, or in batch mode adds it to the collected text.
class CReportChannel {
 public:
  CReportChannel(bool batchMode, CString& collected) : batchMode_(batchMode), collected_(collected) {
    RegisterVendroStrings();
  }
  bool IsBatch() const { return batchMode_; }
  void Show(const CString& message) const {
    if (batchMode_) {
      AppendWithSeparator(collected_, "\r\n", message + "\r\n");
    } else {
      GetVendroHost().ShowWarningBox(message, LoadResString(IDS_VENDRO_OK_BUTTON));
    }
  }
  bool AskYes(const CString& question) const {
    return GetVendroHost().AskQuestionBox(question, "&Ja;&Nej", 1, 2) == 1;
  }
  // The retry question: the first button goes on.
  bool AskRetry(const CString& question) const {
    return GetVendroHost().AskQuestionBox(question, LoadResString(IDS_VENDRO_RETRY_BUTTONS), 1, 2) == 1;
  }

 private:
  bool batchMode_;
  CString& collected_;
};

// The record in the accounting program is another one: batch mode notes the refusal and stops keeping it;
// interactive mode asks. Answers whether to go on.
bool ConfirmOverwrite(const CReportChannel& channel, UINT batchText, UINT question, const CString& label,
                      bool& confirmed, bool& keep) {
  if (channel.IsBatch()) {
    channel.Show(LoadResString(batchText));
    keep = false;
    return false;
  }
  if (!channel.AskYes(FormatRes(question, label))) return false;
  confirmed = true;
  return true;
}

template <size_t N>
bool AllSet(const std::array<uint8_t, N>& flags) {
  for (uint8_t flag : flags) {
    if (!flag) return false;
  }
  return true;
}

}  // namespace

CString MakeRecordLabel(const COptionalString& number, const COptionalString& name) {
  if (number.IsSet() && name.IsSet()) return number.GetValue() + " - " + name.GetValue();
  if (number.IsSet()) return number.GetValue();
  return name.IsSet() ? name.GetValue() : CString();
}

CString FormatLimitLine(const char* label, int maximum) { return Format("%s(%d)\r\n", label, maximum); }

bool CCustomerFieldOverflow::IsEmpty() const { return AllMinusOne(slots); }

CString CCustomerFieldOverflow::BuildList() const {
  RegisterVendroStrings();
  return BuildLimitList(slots, kCustomerLabels, kCustomerReportOrder);
}

void CCustomerFieldOverflow::Report() const { ShowLimitReport(BuildList()); }

bool CProjectFieldOverflow::IsEmpty() const { return AllMinusOne(slots); }

void CProjectFieldOverflow::Report() const {
  RegisterVendroStrings();
  ShowLimitReport(BuildLimitList(slots, kProjectLabels, kProjectReportOrder));
}

bool CCustomerUpdateResult::IsAllOK() const { return AllSet(flags); }

bool CCustomerUpdateResult::Report(CVendroCustomer& record, const CVendroCustomer& previous, bool& confirmed,
                                   bool& keep, bool salespersonMessages) const {
  CString collected;
  return Report(record, previous, confirmed, keep, salespersonMessages, false, collected);
}

bool CCustomerUpdateResult::Report(CVendroCustomer& record, const CVendroCustomer& previous, bool& confirmed,
                                   bool& keep, bool salespersonMessages, bool batchMode, CString& collected) const {
  if (IsAllOK()) return true;
  const CReportChannel channel(batchMode, collected);
  const CString& program = CVendroAPI::GetProgramName();
  const CString label = MakeRecordLabel(record.number, record.name);
  if (!flags[kSameCustomer] && !ConfirmOverwrite(channel, IDS_VENDRO_CUSTOMER_DIFFERS_BATCH,
                                                  IDS_VENDRO_CUSTOMER_DIFFERS, label, confirmed, keep)) {
    return false;
  }
  if (!flags[kRecordNotOpen] && !channel.AskRetry(FormatRes(IDS_VENDRO_RECORD_OPEN, label, program))) return false;
  if (!flags[kSignatureFits]) {
    if (salespersonMessages) channel.Show(FormatRes(IDS_VENDRO_SIGNATURE_TOO_LONG, program));
    record.signature = previous.signature;
  }
  const struct {
    Flag flag;
    COptionalString CVendroCustomer::*country;
    UINT refused, notListed;
  } countries[] = {
      {kCountryKnown, &CVendroCustomer::country, IDS_VENDRO_COUNTRY_REFUSED, IDS_VENDRO_COUNTRY_NOT_LISTED},
      {kDeliveryCountryKnown, &CVendroCustomer::deliveryCountry, IDS_VENDRO_DELIVERY_COUNTRY_REFUSED,
       IDS_VENDRO_DELIVERY_COUNTRY_NOT_LISTED},
  };
  for (const auto& c : countries) {
    if (flags[c.flag]) continue;
    if ((record.*c.country).GetValue().CompareNoCase((previous.*c.country).GetValue()) == 0) {
      channel.Show(LoadResString(c.refused));
      return false;
    }
    channel.Show(LoadResString(c.notListed));
    record.*c.country = previous.*c.country;
  }
  if (!flags[kCategoryKnown]) {
    channel.Show(LoadResString(IDS_VENDRO_CATEGORY_NOT_LISTED));
    record.categoryCode = previous.categoryCode;
  }
  if (!flags[kSalespersonKnown]) {
    if (salespersonMessages) channel.Show(LoadResString(IDS_VENDRO_SALESPERSON_UNKNOWN));
    record.signature = previous.signature;
  }
  const struct {
    Flag flag;
    UINT message;
    COptionalString CVendroCustomer::*value;
    COptionalBool CVendroCustomer::*valid;
  } numbers[] = {
      {kOrgNumberValid, IDS_VENDRO_ORGNO_INVALID, &CVendroCustomer::orgNumber, &CVendroCustomer::orgNumberValid},
      {kBankgiroValid, IDS_VENDRO_BANKGIRO_INVALID, &CVendroCustomer::bankgiro, &CVendroCustomer::bankgiroValid},
      {kPlusgiroValid, IDS_VENDRO_PLUSGIRO_INVALID, &CVendroCustomer::plusgiro, &CVendroCustomer::plusgiroValid},
  };
  for (const auto& n : numbers) {
    if (flags[n.flag]) continue;
    channel.Show(LoadResString(n.message));
    record.*n.value = previous.*n.value;
    record.*n.valid = previous.*n.valid;
  }
  if (!flags[kField42Written]) return false;
  if (!flags[kStored]) {
    keep = false;
    return false;
  }
  return true;
}

bool CProjectUpdateResult::IsAllOK() const { return AllSet(flags); }

bool CProjectUpdateResult::Report(const CVendroProject& record, bool& confirmed, bool& keep) const {
  CString collected;
  return Report(record, confirmed, keep, false, collected);
}

bool CProjectUpdateResult::Report(const CVendroProject& record, bool& confirmed, bool& keep, bool batchMode,
                                  CString& collected) const {
  if (IsAllOK()) return true;
  const CReportChannel channel(batchMode, collected);
  const CString& program = CVendroAPI::GetProgramName();
  const CString label = MakeRecordLabel(record.number, record.name);
  if (!flags[kSameProject] && !ConfirmOverwrite(channel, IDS_VENDRO_PROJECT_DIFFERS_BATCH,
                                                 IDS_VENDRO_PROJECT_DIFFERS, label, confirmed, keep)) {
    return false;
  }
  if (!flags[kRecordNotOpen] && !channel.AskRetry(FormatRes(IDS_VENDRO_RECORD_OPEN, label, program))) return false;
  if (!flags[kNotFinished]) {
    if (channel.IsBatch()) {
      channel.Show(LoadResString(IDS_VENDRO_PROJECT_FINISHED_BATCH));
      keep = false;
      return false;
    }
    if (!channel.AskRetry(FormatRes(IDS_VENDRO_PROJECT_FINISHED, program))) return false;
  }
  if (flags[kStored]) return true;
  keep = false;
  return false;
}
