#pragma once
// Program field index to library field number, per library table, and program table index to library table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The field map of a library table; null for a table without one.
const std::vector<uint32_t>* FindVendroFieldMap(int libraryTable);
// The maps of the payment tables, which no program table index selects.
const std::vector<uint32_t>& VendroCustomerPaymentsFieldMap();
const std::vector<uint32_t>& VendroSupplierPaymentsFieldMap();
const std::array<uint32_t, 14>& VendroTableMap();

inline constexpr int kVendroLibraryTableSupplierInvoices = 8;
inline constexpr int kVendroLibraryTableCustomerInvoices = 6;
inline constexpr int kVendroLibraryTableCustomerPayments = 62;
inline constexpr int kVendroLibraryTableSupplierPayments = 64;
