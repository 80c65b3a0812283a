#pragma once
// A signature document's table for tests: two text columns, one row an (element name, value) pair.

#include <memory>
#include <utility>
#include <vector>

#include "closing/report/model/replangdb.h"
#include "closing/report/model/reporttable.h"

using SigningPairs = std::vector<std::pair<const char*, const char*>>;

inline std::unique_ptr<CRepTabell> MakeSigningTable(const SigningPairs& pairs) {
  auto table = std::make_unique<CRepTabell>();
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "Element", 50, ""));
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "Värde", 50, ""));
  for (const auto& [element, value] : pairs) {
    auto row = std::make_unique<CRepTabellRad>(2);
    row->SetCellText(0, element);
    row->SetCellText(1, value);
    table->AddRad(std::move(row));
  }
  return table;
}
