#pragma once
// Window classes of the framework's own windows whose objects handle every message through their message maps:
// registered once, by name, with the default window procedure.

// True when the class exists afterwards.
bool EnsureWindowClass(const char* className);
