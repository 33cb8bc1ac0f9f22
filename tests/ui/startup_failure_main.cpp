// A test-only build of the program whose main window cannot be built, to see the
// fatal start-up error of the real start-up code. The shipped program has no way
// to get here: it always builds a plain TfrmMain.
#include "Application.h"
#include "common/Exception.h"

namespace {

using rousebeam::Exception;

ROUSEBEAM_EXCEPTION_CLASS(EResNotFound, Exception);

class TfrmUnbuildable : public rousebeam::ui::TfrmMain {
public:
    TfrmUnbuildable() { throw EResNotFound("Resource TfrmMain not found"); }
};

}  // namespace

int main(int /*argc*/, char** argv) {
    return rousebeam::ui::RunApplication(argv[0], &rousebeam::ui::CreateMainForm<TfrmUnbuildable>);
}
