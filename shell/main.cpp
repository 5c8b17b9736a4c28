// The program's entry point (filled in by the window work).
int main() { return 0; }
