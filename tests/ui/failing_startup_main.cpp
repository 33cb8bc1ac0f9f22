// A test-only build of the program that fails in start-up on purpose, to watch the real
// start-up code handle it under Xvfb. Its argument picks the failure:
//   constructor   the main window cannot be built: the fatal start-up error, status 1
//   form-create   FormCreate throws: the error box, then the window as usual
// The shipped program has no way to get here: it always builds a plain TfrmMain.
#include <cstring>

#include "common/Exception.h"
#include "ui/Application.h"

namespace {

using rousebeam::Exception;

ROUSEBEAM_EXCEPTION_CLASS(EResNotFound, Exception);
ROUSEBEAM_EXCEPTION_CLASS(EIniFileException, Exception);

class TfrmUnbuildable : public rousebeam::TfrmMain {
public:
    TfrmUnbuildable() { throw EResNotFound("Resource TfrmMain not found"); }
};

class TfrmCreateFails : public rousebeam::TfrmMain {
public:
    void FormCreate() { throw EIniFileException("Unable to read the list"); }
};

}  // namespace

int main(int argc, char** argv) {
    using rousebeam::CreateMainForm;
    if (argc == 2 && std::strcmp(argv[1], "constructor") == 0) {
        return rousebeam::RunApplication(argv[0], &CreateMainForm<TfrmUnbuildable>);
    }
    if (argc == 2 && std::strcmp(argv[1], "form-create") == 0) {
        return rousebeam::RunApplication(argv[0], &CreateMainForm<TfrmCreateFails>);
    }
    return 2;
}
