#pragma once
// The special payroll tax room: the forms on which a company computes the special payroll tax on its pension costs
// and the yield tax on its pension provisions and foreign capital insurance, for a broken or a calendar fiscal year.

// Names the classes of the room's forms in the form catalog.
void RegisterPayrollTaxForms();
