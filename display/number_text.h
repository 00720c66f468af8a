// number_text.h: whole numbers as the panel and the reports print them.
#pragma once
#include <cstdint>
#include <string>

std::string intToText(int32_t value, int width);       // right-aligned in width, never cut
