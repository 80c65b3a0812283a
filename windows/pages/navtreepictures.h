#pragma once
// The navigation tree's images: "NAVTREEIMAGELIST", nine images 26 pixels wide in a row, magenta where the row's
// background shows through.

constexpr const char* kNavTreeImageList = "NAVTREEIMAGELIST";
constexpr int kNavTreeImageWidth = 26;
constexpr int kNavTreeImageHeight = 22;
constexpr int kNavTreeImageCount = 9;

// Adds the bitmap to the program's pictures once; later calls do nothing.
void EnsureNavTreePictures();
