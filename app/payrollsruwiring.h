#pragma once
// The tax-return values that the payroll-tax and yield-tax forms compute themselves, put where the tax-return
// transfer reads a form's own list of field codes and amounts.

void InstallPayrollSruValues();
