// vellmark-cli: the terminal front of the calculation entry.
#include <cstdio>

int main() {
    std::puts("vellmark-cli: not built yet");
    return 2;
}
