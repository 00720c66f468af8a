# embed_font.cmake: writes the .jhf font text into a C++ source as a raw string literal,
# so that the program needs no font file at run time.
#   cmake -DINPUT=font.jhf -DOUTPUT=font.cpp -P embed_font.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")jhf\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "the font text holds the literal's closing sequence")
endif()
file(WRITE "${OUTPUT}" "// Generated from the Hershey font ${NAME} at build time; do not edit.\n#include \"platform/stroke_font.h\"\n\nconst char strokeFontSource[] = R\"jhf(${text})jhf\";\n")
