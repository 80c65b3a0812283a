#pragma once
// CDataHandler: the base of the closing's row stores (the closing transactions and the three action lists): each
// answers how many rows it holds.

class CDataHandler {
 public:
  virtual ~CDataHandler() = default;
  virtual int GetCount() const = 0;
};
