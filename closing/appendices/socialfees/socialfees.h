#pragma once
// The accrued contractual social fees' room:
// - socialfeetypes.h: the form types and the fields that other forms read of 116 and 118;
// - feehelpers.h: premiums, standard rates, period texts and default accounts as every accrued-fee form has them;
// - forapages.h: the settlement page, the accrual page and the page-header copy that 116 and 118 share, the split
//   of a 2011 settlement that 124 and 125 share, and the page-header copy of every later page;
// - upplupnasocavg2010.h: CForaFeeForm::KeptDeclarationItem, last year's declaration item of 116 and 118 that 124
//   and 125 take while the year's clearing lives.

// Names the classes of the room's forms in the form catalog.
void RegisterSocialFeeForms();
