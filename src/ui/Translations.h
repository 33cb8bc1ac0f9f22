#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>

namespace rousebeam {

// The value of an environment variable, empty when it is unset.
using EnvironmentLookup = std::function<QByteArray(const char* name)>;

// The languages the window may use, in the order gettext tries them: the entries of LANGUAGE,
// but only while the messages locale (LC_ALL, else LC_MESSAGES, else LANG) is not C or POSIX;
// otherwise that locale's own language. Each entry comes as "ll_CC" and then as "ll" (codeset
// and modifier dropped). Empty for C or POSIX: the source texts.
QStringList MessageLanguages(const EnvironmentLookup& environment);
QStringList MessageLanguages();

// Loads the window's translation for the first of `languages` that it has and Qt's own for
// that language (Yes, No, OK), replacing any loaded before. Returns the language, or an empty
// text when the window shows its English source texts.
QString InstallTranslations(const QStringList& languages);

// The text the error box shows for a message: the lower layers' fixed English texts in the
// user's language (found by their English source), system texts as they are, and then the
// full-stop rule, except after a translation that ends with its own sentence mark ("。").
QString ShownErrorText(std::string_view message);

// The fatal start-up error box's caption and text in the user's language; `englishText`, the
// text standard error gets, when there is no translation. The message's full stop as there:
// only an exact "." or, after a translation, its own sentence mark counts.
QString FatalStartupErrorCaption();
QString FatalStartupErrorBoxText(std::string_view englishText, std::string_view className,
                                 std::string_view moduleName, std::string_view location,
                                 std::string_view message, qsizetype maxLength);

}  // namespace rousebeam
