#pragma once
// The closing check's type pictures, drawn by the program on the magenta transparent colour: "DEKLFEL" (an error,
// a red disc with a white cross) and "DEKLWAR" (a warning, a yellow triangle with a black mark).

inline constexpr char kErrorBitmapName[] = "DEKLFEL";
inline constexpr char kWarningBitmapName[] = "DEKLWAR";

// Adds the pictures to the resource module once a run.
void EnsureCheckPictures();
