#pragma once
// CKontoBelopp: one proposed closing-transaction line, as the closing-transaction dialog shows and books it.

#include "framework/values/intvalue.h"
#include "framework/values/num.h"

enum KontoBeloppSide : int { kSideDebit = 1, kSideCredit = 2 };

struct CKontoBelopp {
  CInt account;
  CNum2 amount;  // the signed difference or its absolute value, as the proposing routine says
  int side = kSideDebit;
};
