#pragma once
// The tax forms' room. What the later tax forms build on:
// - taxformtypes.h: the type ids by which the tax forms find each other;
// - losscarryforward.h: SyncLossCarryForward and GetSharedLossCarryForward, the loss carried forward that every
//   015, 060 and 074 holds, with the rules a receiving form keeps (the group kLossSyncGroup, IsNewFormBeingMade);
// - blk015.h: IForm015Sender, through which forms 072 and 073 send their totals to 015;
// - blk074.h: ITaxComputationSource and the entry points of the tax computation (TakeFormValue, SetPayrollTax,
//   SetYieldTax, FetchLedgerValues, CollectFormValues), through which every form that feeds 074 reaches it;
// - formvariants.h: GetFormVariantPresence and GetYieldTaxFormPresence, which generation of a payroll-tax or
//   accrued-fee form a closing uses;
// - taxrules.h: YearsTax, the one computation of a tax from a base and a rate in percent, and FormAmountField.

// Names the classes of the room's forms in the form catalog and registers the loader's spreading of the loss that
// older closing files kept in form 064.
void RegisterTaxForms();
