#pragma once
// The form types of the property forms, as the closing file stores them: the summary 126 and the per-property
// lists 127 (sites, premises, industrial and power units, small houses), 129 (buildings under construction) and
// 130 (rental dwellings).

inline constexpr int kTypePropertyList127 = 127;
inline constexpr int kTypePropertyList129 = 129;
inline constexpr int kTypePropertyList130 = 130;
