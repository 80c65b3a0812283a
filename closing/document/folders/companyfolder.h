#pragma once
// A company's folder in the data folder, named by its organisation number and holding the company keyword file,
// the folders of its closings, and the month ends of a fiscal year from which interim periods are chosen.

#include <functional>

#include "platform/base/cstring.h"

class CPDate;

// The data folder joined with the company folder name, then "FJOLMAR" in a client-handler start, then the closing
// folder name when given; one backslash between the parts and none at the end.
CString BuildClosingFolderPath(const char* companyFolderName, const char* closingFolderName);
// Whether the organisation number may name one folder inside the data folder: not empty, none of \ / : * ? " < > |
// or a control character, not "." or "..", and no blank or dot at its end.
bool IsValidCompanyFolderName(const char* orgNumber);
// Makes the company's folder with its keyword file (and, in a client-handler start, its closings' folder); each
// failure shows one warning and answers false, and leaves no part of the company made. A company whose folder
// carries the number in another written form is there already. folderMade, when given, is told the folder once it
// exists and before anything is written in it; its false gives up the company.
bool CreateCompanyFolder(const char* orgNumber, const char* companyName, int companyType,
                         const std::function<bool(const CString& folder)>& folderMade = {});

// The last day of the date's month, as YYYY-MM-DD.
CString GetMonthEndText(const CPDate& date);
// The month ends from the start date's month while the date stepped one month at a time is not past the end date,
// tab-separated.
CString GetMonthEndList(const CPDate& start, const CPDate& end);
// The end of an interim period of the months counted from the start: the list's entry, the end date itself when
// the list is shorter, empty for fewer than one month.
CString GetPeriodMonthEnd(const CPDate& start, const CPDate& end, int months);
