/*
 * Hands the program's own path to the application and returns its exit status.
 */
#include "ui/Application.h"

int main(int /*argc*/, char** argv) {
    return rousebeam::RunApplication(argv[0]);
}
