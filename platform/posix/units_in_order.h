#pragma once

#include <string>
#include <string_view>

namespace sumvane {

// Bytes that order as the units do as signed numbers (wchar_t's order on Linux), in as few
// bytes as a unit needs: 0 to 0x7F in one, up to 0x407F in two, up to 0x20407F in three, every
// other unit in five. A list of a million paths holds a sort key for each while it is sorted,
// and code points and most collation weights need one byte or two where four would be spent.
// Two texts of units have the same bytes only when they are the same.
std::string BytesInOrder(std::wstring_view units);

}  // namespace sumvane
