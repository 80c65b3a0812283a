#pragma once
// The form type ids that the tax forms look each other up by. The type id is what the closing file stores for a
// block, so these are part of the file format. Form 110 (standard income on tax allocation reserves) has the type
// 101; the type 110 is the other tax adjustments of a trading partnership (064HB).

inline constexpr int kTypeBlk015 = 28;
inline constexpr int kTypeBlk060 = 71;
inline constexpr int kTypeBlk064 = 75;
inline constexpr int kTypeBlk015Gml = 84;
inline constexpr int kTypeBlk072 = 91;
inline constexpr int kTypeBlk073 = 92;
inline constexpr int kTypeBlk074 = 93;
inline constexpr int kTypeBlk075 = 96;
inline constexpr int kTypeBlk110 = 101;
inline constexpr int kTypeBlk064HB = 110;
inline constexpr int kTypePropertyTaxSummary = 126;
inline constexpr int kTypeYearlyVat = 128;
