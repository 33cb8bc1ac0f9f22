#include <cstdio>

int main() {
    std::puts("Rousebeam is built; its window comes in a later step.");
    return 0;
}
