// number_text.cpp: whole numbers right-aligned in a field.
#include "number_text.h"

std::string intToText(int32_t value, int width)
{
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;                                          // a longer number is never cut
}
