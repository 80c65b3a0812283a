#pragma once
// The form types of the closing file: every block type id that a closing file may hold, with the form class that
// reads it. Ids never change meaning; start-up registers them against the form catalog.

#include <span>

struct FormTypeEntry {
  int id;
  const char* className;
};

// Ids 1 to 132 but 60 and 61, in id order; 127, 129 and 130 are three entries of one class.
std::span<const FormTypeEntry> GetFormTypeTable();

// Registers the form types: each id's catalog entry must name the table's class; an id whose entry is missing
// or names another class is written to the debug log. Answers how many ids agree.
int RegisterFormTypes();
