// Stands in for the program: a build with another STAMP gives other bytes.
int main() { return STAMP; }
