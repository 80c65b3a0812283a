/*
 * Gives fixed answers without touching a device or keeping state.
 */
#include "framework/services/cdburner.h"

bool HasRecordableDrive() { return false; }

CString GetRecorderDriveLetter() { return CString(); }

int CPCDBurner::Burn() { return -1; }  // no recordable drive
