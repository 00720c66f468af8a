// kalvedo_solve.cpp: placeholder until the solver lands.
int main() { return 0; }
