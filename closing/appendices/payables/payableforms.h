#pragma once
// The payables room: the supplier invoices (031 with the VAT split and the accounting program's import, 032 with
// the gross amounts only), the accrued employer contributions (033), the loans with accrued interest (034) and the
// liquid funds set against the ledger with the cash and reconciliation forms below them (061).

// Every form of the room is made by the catalog; called once at start-up.
void RegisterPayablesForms();
