#pragma once
// The form types of the accrued-fee forms, and the fields of 116 and 118 that the payroll-tax forms and the later
// accrued-fee forms read by id.

inline constexpr int kTypeUpplupnaSocAvg = 100;       // "109"
inline constexpr int kTypeUpplupnaSocAvg_2 = 111;     // "109_2"
inline constexpr int kTypeUpplupnaSocAvg_2010 = 116;  // "116"
inline constexpr int kTypeUpplupnaSocAvg_2010b = 118; // "118"
inline constexpr int kTypeUpplupnaSocAvg_2011 = 124;  // "124"
inline constexpr int kTypeUpplupnaSocAvg_2011b = 125; // "125"

// Form 116: the preliminary pension payments (row "1)"), the pension liability and receivable (row "2)"), the
// accrued pension (row "3)") and the year's declaration item.
inline constexpr int k116PaidPension = 1450;
inline constexpr int k116PensionLiability = 1702;
inline constexpr int k116PensionReceivable = 1704;
inline constexpr int k116AccruedPension = 4190;
inline constexpr int k116DeclarationItem = 2210;

// Form 118: the accrued wages and holiday pay of workers up to and over 7,5 income base amounts, the SAF-LO and
// premium-exemption wage sums of the closing-date year, and the year's declaration item.
inline constexpr int k118AccruedWagesUnder = 2010;
inline constexpr int k118AccruedWagesOver = 2020;
inline constexpr int k118HolidayPayUnder = 2030;
inline constexpr int k118HolidayPayOver = 2040;
inline constexpr int k118SecondYearSafLoUnder = 3005;
inline constexpr int k118SecondYearSafLoOver = 3006;
inline constexpr int k118SecondYearPremiumExemption = 3007;
inline constexpr int k118DeclarationItem = 2210;
