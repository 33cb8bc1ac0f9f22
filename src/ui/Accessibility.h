#pragma once

namespace rousebeam {

// What screen readers get for the program's windows beyond Qt's own description: the main
// window is a frame whose controls come in reading order; the identifier is named by its label,
// not by its text; each message box is a modal alert. Needs the application object; takes
// effect for windows created afterwards.
void InstallAccessibility();

}  // namespace rousebeam
