// rousebeam-wake: wakes machines of Rousebeam's list, or one given by its addresses, from a
// terminal or a script. Everything but the two streams lives in the rousebeam_cli library.
#include <unistd.h>

#include "cli/CommandLine.h"

int main(int argc, char** argv) {
    rousebeam::cli::Output output(STDOUT_FILENO, STDERR_FILENO);
    return rousebeam::cli::RunCommandLine(argc, argv, output);
}
