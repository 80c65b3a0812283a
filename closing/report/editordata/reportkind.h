#pragma once
// The kind of report a closing makes (annual report, annual accounts, interim report), as the company-type
// question and the company pages show it: a closing that has not chosen one takes it from its closing kind and
// the company form.

class CBaseBokfData;

// The company form whose closings make annual accounts rather than an annual report.
inline constexpr int kCompanyFormAnnualAccounts = 4;

// When the report kind is unset: an interim closing makes an interim report; any other closing annual accounts
// for that company form, else an annual report. A kind already chosen stays.
void EnsureReportKind(CBaseBokfData& closing, int companyForm);
// The same with the current company's form.
void EnsureReportKind(CBaseBokfData& closing);
