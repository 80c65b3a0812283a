#pragma once
// What the closing-transaction editor does to the data, apart from its windows: a proposal's rows put into a
// working copy, the rows that book the year's result, a proposal stored as a new transaction or added to the
// last one, an edited copy stored over its transaction, and the numbers and export date that follow a change of
// status. The editor asks its questions first; these only change the store.

#include <cstdint>
#include <vector>

#include "closing/forms/kit/kontobelopp.h"
#include "closing/transactions/trans.h"

class CTransHanterare;

// The two rows that book the year's result T (income-statement total, a profit positive): the year's result
// account with T, credit for a loss and debit otherwise, then the equity result account with T on the other side.
// No rows when T is 0. An account missing from the chart leaves its row without account.
std::vector<CKontoBelopp> YearResultRows();

// Makes the copy a proposal of the rows: its text stays, everything else is cleared; the date is the closing's
// period end and the number the next of the main series. Each row takes the amount without its sign, on the
// debit side (1), the credit side (2) or neither; then the copy is recalculated.
void FillProposal(CTransHanterare& store, CTrans& copy, const std::vector<CKontoBelopp>& rows);

// Stores a checked proposal as a new transaction signed and dated today, without its rows that have no account;
// the balances and listeners hear of it. Answers the stored transaction.
CTrans& SaveProposal(CTransHanterare& store, CTrans& copy);
// Appends the proposal's rows with an account to the last transaction in storage order, which is signed and dated
// today; null (and nothing changed) when the store is empty.
CTrans* AddProposalToLast(CTransHanterare& store, CTrans& copy);

enum class TransStoreResult { kNotFound, kUnchanged, kStored };
// Stores the page's working copy over the stored transaction with the copy's Id, dropping its rows without an
// account; an unchanged copy that was saved before stores nothing. kNotFound changes nothing at all, so the
// editor can keep the user's edits.
TransStoreResult StoreEditedTransaction(CTransHanterare& store, CTrans& copy);

// The status the user chose in the editor ("Ej exporterad", "Bokföres ej", "Exporterad"); kNoStatusChoice when
// the change was elsewhere.
inline constexpr int32_t kNoStatusChoice = -1;
// After a change in the editor: a status chosen by the user gives the copy the next number of its series (while
// the closing keeps the separate series), "Exporterad" dates the export today and any other status empties the
// export date.
void ApplyStatusChoice(const CTransHanterare& store, CTrans& copy, int32_t chosen, bool userChanged);
