#pragma once
// String-table texts of the accounting-program interface and its records.

#include "platform/base/wintypes.h"

inline constexpr UINT IDS_VENDRO_CONNECT_FAILED = 1696;
inline constexpr UINT IDS_VENDRO_COMPANY_PATH_WRONG = 1699;
inline constexpr UINT IDS_VENDRO_TRANSFER_ERROR = 1730;
inline constexpr UINT IDS_VENDRO_ERROR_CODE = 1731;
inline constexpr UINT IDS_VENDRO_NO_CONTACT = 1737;
inline constexpr UINT IDS_VENDRO_MESSAGE = 1741;
inline constexpr UINT IDS_VENDRO_MISSING_CUSTOMERS = 1747;
inline constexpr UINT IDS_VENDRO_NO_PRICE_LIST = 1748;
inline constexpr UINT IDS_VENDRO_MISSING_ARTICLES = 1749;
inline constexpr UINT IDS_VENDRO_PRESS_F1 = 1750;
inline constexpr UINT IDS_VENDRO_NO_INVOICES_HINT = 1841;
inline constexpr UINT IDS_VENDRO_VERSION_HINT = 1842;
inline constexpr UINT IDS_VENDRO_OK_BUTTON = 1843;

// Adds the texts to the program's string table; later calls do nothing.
void RegisterVendroStrings();
