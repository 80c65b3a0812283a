#pragma once
// The header and footer fields that every appendix shows: company, closing date, appendix number, title, page,
// account, the account's balances and their captions, status, prepared by and on. The form holds one set and
// every later page of a multi-page form a copy of its own; which member stands behind a field id, and the type
// code and maximum the id is bound with, are written here once for both.

#include <cstdint>

#include "closing/forms/engine/blkfields.h"

class CBlkData;

// Header and footer field ids, shared by every header page and footer page.
enum AppendixFieldId : int32_t {
  kFieldCompany = 10,
  kFieldClosingDate = 20,
  kFieldAppendixNumber = 30,
  kFieldTitle = 40,
  kFieldPage = 50,
  kFieldAccount = 60,
  kFieldBalance = 71,
  kFieldPrevBalance = 81,
  kFieldBalanceCaption = 90,
  kFieldPrevBalanceCaption = 100,
  kFieldStatus = 110,
  kFieldPreparedBy = 30000,
  kFieldPreparedOn = 30010,
};

// Whether the id is one of the header and footer field ids.
bool IsAppendixHeaderId(int32_t id);

struct CAppendixHeader {
  CBlkString company;
  CBlkDate closingDate;
  CBlkString appendixNumber;
  CBlkString title;
  CBlkInt page;
  CBlkLongE account;
  CBlkNum2E balance;
  CBlkNum2E prevBalance;
  CBlkString balanceCaption;
  CBlkString prevBalanceCaption;
  CBlkString statusText;
  CBlkString preparedBy;
  CBlkDate preparedOn;

  // The member behind a header field id; null for another id.
  CPTypeInfo* Find(int32_t id);
  // Registers the member of the id with the form under bindId, with the id's type code and maximum, through the
  // member's own class so that its setters redraw the field; false for another id.
  bool Bind(CBlkData* form, int32_t id, int32_t bindId);
  // Registers every member under its own id, in the order the form's own header binds them.
  void BindAll(CBlkData* form);
};
