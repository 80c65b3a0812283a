#include "framework/files/vendrofieldmaps.h"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <utility>

namespace {

using Pairs = std::initializer_list<std::pair<uint32_t, uint32_t>>;

// A map of size entries; indices not listed read library field 0.
std::vector<uint32_t> MakeMap(std::size_t size, Pairs pairs) {
  std::vector<uint32_t> map(size, 0);
  for (const auto& [index, field] : pairs) map.at(index) = field;
  return map;
}

std::vector<uint32_t> MakeIdentity(std::size_t size, std::initializer_list<uint32_t> indices) {
  std::vector<uint32_t> map(size, 0);
  for (uint32_t index : indices) map.at(index) = index;
  return map;
}

std::vector<uint32_t> MakeFullIdentity(std::size_t size) {
  std::vector<uint32_t> map(size, 0);
  for (std::size_t i = 0; i < size; ++i) map[i] = uint32_t(i);
  return map;
}

const std::map<int, std::vector<uint32_t>>& FieldMaps() {
  static const std::map<int, std::vector<uint32_t>> maps = {
      {0, MakeMap(45, {{0, 0},   {1, 1},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 70},  {8, 9},
                       {9, 10},  {10, 11}, {11, 22}, {12, 25}, {14, 43}, {15, 62}, {16, 68}, {17, 12}, {18, 13},
                       {19, 14}, {20, 16}, {21, 17}, {22, 71}, {23, 15}, {24, 69}, {25, 19}, {26, 20}, {27, 21},
                       {28, 59}, {29, 58}, {30, 48}, {31, 23}, {32, 24}, {33, 2},  {34, 27}, {36, 26}, {38, 28},
                       {40, 39}, {41, 45}, {42, 78}, {43, 41}, {44, 61}})},
      {10, MakeMap(13, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 9}, {10, 10}, {11, 20}, {12, 4}})},
      {1, MakeMap(9, {{0, 0}, {1, 1}, {2, 6}, {3, 7}, {4, 45}, {5, 46}, {6, 39}, {7, 44}, {8, 4}})},
      {21, MakeMap(3, {{0, 2}, {1, 0}, {2, 4}})},
      {34, MakeMap(6, {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 4}, {5, 5}})},
      {27, MakeMap(2, {{0, 0}, {1, 11}})},
      {8, MakeFullIdentity(41)},
      {6, MakeIdentity(105, {0, 3, 6, 7, 8, 13, 14, 15, 35, 36, 60, 61, 96, 97, 98, 99})},
      {67, MakeIdentity(3, {0, 1, 2})},
  };
  return maps;
}

}  // namespace

const std::vector<uint32_t>* FindVendroFieldMap(int libraryTable) {
  auto it = FieldMaps().find(libraryTable);
  return it == FieldMaps().end() ? nullptr : &it->second;
}

const std::vector<uint32_t>& VendroCustomerPaymentsFieldMap() {
  static const std::vector<uint32_t> map = MakeIdentity(25, {1, 2, 8, 15, 23, 24});
  return map;
}

const std::vector<uint32_t>& VendroSupplierPaymentsFieldMap() {
  static const std::vector<uint32_t> map = [] {
    std::vector<uint32_t> identity = MakeIdentity(42, {3, 4, 5, 6, 12, 15, 17, 18, 32, 33, 34, 37, 41});
    identity[8] = 9;
    return identity;
  }();
  return map;
}

const std::array<uint32_t, 14>& VendroTableMap() {
  static const std::array<uint32_t, 14> map = {0, 10, 27, 20, 19, 18, 1, 21, 34, 8, 9, 0, 6, 67};
  return map;
}
