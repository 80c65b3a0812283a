#pragma once
// The tax-return bases of the calendar-year payroll-tax forms 117 and 122 and the yield-tax form 121, put where the
// tax-return transfer reads a form's own list of field codes and amounts.

void InstallPayrollTaxSruValues();
