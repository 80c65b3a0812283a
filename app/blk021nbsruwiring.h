#pragma once
// The tax-return values of the broken-year payroll-tax forms of 2010 and 2011 (119, 123), which compute their
// codes and amounts themselves, put where the tax-return transfer reads a form's own list.

void InstallBrokenYearPayrollSruValues();
