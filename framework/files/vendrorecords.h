#pragma once
// The customer and project records exchanged with the accounting program, the field-length checks made before
// writing them, and the results of an update with the reports that explain them to the user.

#include <array>
#include <cstdint>

#include "framework/files/optionalvalue.h"
#include "platform/base/cstring.h"

// Each holder carries the customer-table field it is written to.
class CVendroCustomer {
 public:
  COptionalString number;  // 0
  COptionalString name;  // 1
  COptionalString postalAddress;  // 2
  COptionalString postalAddress2;  // 3
  COptionalString visitingAddress;  // 4
  COptionalString field5;  // 5
  COptionalString town;  // 6
  COptionalString telephone;  // 8
  COptionalString telephone2;  // 9
  COptionalString email;  // 15
  COptionalString fax;  // 10
  COptionalString reference;  // 11
  COptionalString field17;  // 17
  COptionalString deliveryAddress;  // 18
  COptionalString deliveryAddress2;  // 19
  COptionalString field20;  // 20
  COptionalString deliveryTown;  // 21
  COptionalString deliveryVisitingAddress;  // 23
  COptionalString field25;  // 25
  COptionalString field26;  // 26
  COptionalString field27;  // 27
  COptionalDouble field30;  // 30
  COptionalString vatNumber;  // 28
  COptionalString field16;  // 16, written only when not empty
  COptionalString field24;  // 24, written only when not empty
  COptionalString bankgiro;  // 31, written only when marked valid
  COptionalString plusgiro;  // 32, written only when marked valid
  COptionalString categoryCode;  // 36
  COptionalString country;  // 7
  COptionalString deliveryCountry;  // 22
  COptionalString orgNumber;  // 12, written only when marked valid
  COptionalString field33;  // 33, not in program variants 2 and 3
  COptionalString sortKey;  // 29, not in variant 3
  COptionalString field34;  // 34, not in variant 3
  COptionalString signature;  // 38, the customer manager; not in variant 3
  COptionalBool bankgiroValid;
  COptionalBool plusgiroValid;
  COptionalBool orgNumberValid;
  COptionalBool flag42;  // 42
  COptionalBool flag43;  // 43
  COptionalBool flag44;  // 44
};

class CVendroProject {
 public:
  COptionalString number;  // 0
  COptionalString name;  // 1
  COptionalDate date2;  // 2
  COptionalDate date3;  // 3
  COptionalString responsible;  // 4
  COptionalString field5;  // 5
  COptionalString customer;  // 6
  COptionalString customerOrderNumber;  // 7
  COptionalString contactPerson;  // 10
  COptionalBool finished;  // 11
  COptionalDateEx unusedDate;
};

// The record of table 6 that the interface reads by key.
struct CVendroTable6Record {
  CString text0;
  CString text1;
  bool flag2 = false;
  CString text3;
};

// "number - name", or whichever of the two is set.
CString MakeRecordLabel(const COptionalString& number, const COptionalString& name);

// The label, "(", the maximum length and ")\r\n".
CString FormatLimitLine(const char* label, int maximum);

// A slot holds the field's maximum length when the value is longer, else -1.
class CCustomerFieldOverflow {
 public:
  static constexpr int kSlots = 19;
  // The customer field whose length each slot reports.
  static constexpr std::array<int, kSlots> kFields = {0, 1, 2, 3, 4, 6, 18, 19, 23, 21, 15, 11, 28, 36, 12, 29, 8, 9, 10};

  CCustomerFieldOverflow() { slots.fill(-1); }
  bool IsEmpty() const;
  CString BuildList() const;
  void Report() const;

  std::array<int32_t, kSlots> slots;
};

class CProjectFieldOverflow {
 public:
  static constexpr int kSlots = 5;
  static constexpr std::array<int, kSlots> kFields = {0, 1, 4, 7, 10};

  CProjectFieldOverflow() { slots.fill(-1); }
  bool IsEmpty() const;
  void Report() const;

  std::array<int32_t, kSlots> slots;
};

// Flags cleared by an update for each problem met; all true when nothing went wrong.
class CCustomerUpdateResult {
 public:
  enum Flag {
    kSameCustomer, kBankgiroValid, kPlusgiroValid, kCategoryKnown, kCountryKnown, kDeliveryCountryKnown,
    kOrgNumberValid, kSalespersonKnown, kSignatureFits, kRecordNotOpen, kStored, kField42Written, kSpare12,
    kSpare13, kFlagCount
  };

  CCustomerUpdateResult() { Reset(); }
  void Reset() { flags.fill(1); }
  bool IsAllOK() const;
  // Explains the result, asks where a decision is needed and puts back the previous values of refused fields.
  // Answers true to go on storing, false to stop.
  bool Report(CVendroCustomer& record, const CVendroCustomer& previous, bool& confirmed, bool& keep,
              bool salespersonMessages, bool batchMode, CString& collected) const;
  bool Report(CVendroCustomer& record, const CVendroCustomer& previous, bool& confirmed, bool& keep,
              bool salespersonMessages) const;

  std::array<uint8_t, kFlagCount> flags;
};

class CProjectUpdateResult {
 public:
  enum Flag { kSameProject, kRecordNotOpen, kNotFinished, kStored, kFlagCount };

  CProjectUpdateResult() { Reset(); }
  void Reset() { flags.fill(1); }
  bool IsAllOK() const;
  bool Report(const CVendroProject& record, bool& confirmed, bool& keep, bool batchMode, CString& collected) const;
  bool Report(const CVendroProject& record, bool& confirmed, bool& keep) const;

  std::array<uint8_t, kFlagCount> flags;
};
