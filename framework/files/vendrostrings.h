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

// Customer and project records.
inline constexpr UINT IDS_VENDRO_CUSTOMER_DIFFERS = 1700;
inline constexpr UINT IDS_VENDRO_RECORD_OPEN = 1701;
inline constexpr UINT IDS_VENDRO_SIGNATURE_TOO_LONG = 1702;
inline constexpr UINT IDS_VENDRO_COUNTRY_NOT_LISTED = 1703;
inline constexpr UINT IDS_VENDRO_DELIVERY_COUNTRY_NOT_LISTED = 1704;
inline constexpr UINT IDS_VENDRO_CATEGORY_NOT_LISTED = 1705;
inline constexpr UINT IDS_VENDRO_SALESPERSON_UNKNOWN = 1706;
inline constexpr UINT IDS_VENDRO_ORGNO_INVALID = 1707;
inline constexpr UINT IDS_VENDRO_BANKGIRO_INVALID = 1708;
inline constexpr UINT IDS_VENDRO_PLUSGIRO_INVALID = 1709;
inline constexpr UINT IDS_VENDRO_RETRY_BUTTONS = 1710;
inline constexpr UINT IDS_VENDRO_FIELDS_TOO_LONG = 1711;
inline constexpr UINT IDS_VENDRO_PROJECT_DIFFERS = 1728;
inline constexpr UINT IDS_VENDRO_PROJECT_FINISHED = 1729;
inline constexpr UINT IDS_VENDRO_COUNTRY_REFUSED = 1832;
inline constexpr UINT IDS_VENDRO_DELIVERY_COUNTRY_REFUSED = 1833;
inline constexpr UINT IDS_VENDRO_PROJECT_DIFFERS_BATCH = 1834;
inline constexpr UINT IDS_VENDRO_CUSTOMER_DIFFERS_BATCH = 1835;
inline constexpr UINT IDS_VENDRO_PROJECT_FINISHED_BATCH = 1836;
// Field labels of the length reports.
inline constexpr UINT IDS_VENDRO_LABEL_CUSTOMER_NUMBER = 1712;
inline constexpr UINT IDS_VENDRO_LABEL_PROJECT_NUMBER = 1723;
inline constexpr UINT IDS_VENDRO_LABEL_FAX = 1736;

// Adds the texts to the program's string table; later calls do nothing.
void RegisterVendroStrings();
