#pragma once
// The scripting entry points of the stand-in interface library. Tests load the same library file that the
// interface loads (one copy in the process) and call these to set up tables and result codes.

#include <cstdint>

extern "C" {
// Forgets every table, queued code, counter and setting.
using StandinResetFn = void (*)();
// A new record of a table; answers its id, used to set its fields and to add rows to it.
using StandinAddRecordFn = int (*)(int table);
// A row of a record (read through the row data entry point); answers its id.
using StandinAddRowFn = int (*)(int recordId);
using StandinSetTextFn = void (*)(int recordId, int field, const char* text);
// Numbers, dates (day numbers) and flags (0 or 1) alike.
using StandinSetNumberFn = void (*)(int recordId, int field, double value);
// Iteration order of a table under a sort order: ascending by that field (insertion order when not set).
using StandinSetSortFieldFn = void (*)(int table, int sortOrder, int field);
// Every read or write of that field of that table (-1: rows) answers the code.
using StandinSetFieldErrorFn = void (*)(int table, int field, int code);
// Codes answered by the next opens, one each; an open answers 0 once the queue is empty.
using StandinQueueOpenCodeFn = void (*)(int code);
// The program variant answered; -1 makes the variant query fail.
using StandinSetVariantFn = void (*)(int variant);
using StandinSetErrorTextFn = void (*)(int code, const char* text);
// The result of the next add or update: code and word 2. A record whose field 0 equals that of another record of
// its table is refused with code 5, as a key the accounting program holds already.
using StandinSetStoreResultFn = void (*)(int code, int word2);
// A line of the SIE export (after the stand-in's own head lines "#FLAGGA", "#PROGRAM" and "#FORMAT"). The export
// writes a file only when lines were given, and only into a folder on drive Z: (the host's root).
using StandinAddSieRecordFn = void (*)(const char* line);
// The code the SIE export answers (0: success); with any other code it writes nothing.
using StandinSetSieResultFn = void (*)(int code);
// Maximum text length of a field (50 when not set).
using StandinSetLengthFn = void (*)(int table, int field, int length);
// How often an entry point ("OpenEx", "GetSie", ...) was called.
using StandinCallCountFn = int (*)(const char* name);
// Record buffers made and not yet freed.
using StandinLiveDataFn = int (*)();
// The access code of the last open.
using StandinLastAccessCodeFn = int32_t (*)();
// "kind|id|file|folder" of the last SIE export, and the text of a record field ("" when none).
using StandinLastSieFn = const char* (*)();
using StandinRecordTextFn = const char* (*)(int table, int index, int field);
// Records of a table.
using StandinRecordCountFn = int (*)(int table);
}
