// main.cpp: the designer's executable.
#include "shell.h"

int main(int argc, char **argv) { return kalvedoMain(argc, argv); }
