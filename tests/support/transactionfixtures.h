#pragma once
// A small closing transaction for the export tests: one depreciation of 1 500 on 7832 against 1229.

#include "closing/transactions/transhanterare.h"

inline CTrans& AddDepreciationTransaction() {
  CTrans& transaction = GetTransHanterare().NewTransaction();
  transaction.Text = "Avskrivning";
  CTransRad debit, credit;
  debit.TransId = credit.TransId = transaction.Id;
  debit.Konto = 7832;
  debit.Debet = CNum2(CNum(1500));
  credit.Konto = 1229;
  credit.Kredit = CNum2(CNum(1500));
  transaction.Rows = {debit, credit};
  return transaction;
}
