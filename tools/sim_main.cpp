// veltrano-sim: the engine without a window (filled in by the engine work).
int main() { return 0; }
