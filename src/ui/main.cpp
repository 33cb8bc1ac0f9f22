#include "Application.h"

int main(int /*argc*/, char** argv) {
    return rousebeam::ui::RunApplication(argv[0]);
}
