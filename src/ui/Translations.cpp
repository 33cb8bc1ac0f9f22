/*
 * Picks the user's languages from the locale environment, installs the first one that has a window
 * translation together with Qt's texts in that language, and translates error texts raised by
 * layers without Qt. Those texts are matched by their English source: the fixed messages word for
 * word, "Unable to write to" and "Socket Error #" by prefix, with their variable part put back
 * into the translated frame. ShownErrorText and FatalStartupErrorBoxText fall back to the message
 * as it came when no translation exists, and add a sentence mark fitting the script when the text
 * has none.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <iterator>
#include <memory>

#include "common/FullStop.h"

namespace rousebeam {
namespace {

constexpr char kErrorContext[] = "ErrorDisplay";

// Texts the wake and list layers raise word for word; they have no Qt, so the window
// translates them by their English source.
constexpr const char* kFixedMessages[] = {
    QT_TRANSLATE_NOOP("ErrorDisplay", "Range check error"),
    QT_TRANSLATE_NOOP("ErrorDisplay", "Package Size Too Big."),
    QT_TRANSLATE_NOOP("ErrorDisplay", "Not all bytes sent."),
    QT_TRANSLATE_NOOP("ErrorDisplay", "A line break cannot be saved in a machine name or value"),
    QT_TRANSLATE_NOOP("ErrorDisplay", "An \"=\" cannot be saved in a key name"),
    QT_TRANSLATE_NOOP("ErrorDisplay", "Unable to find the folder of the running program"),
    QT_TRANSLATE_NOOP("ErrorDisplay", "Unknown error"),
};

constexpr QLatin1String kUnableToWrite("Unable to write to ");
constexpr QLatin1String kSocketError("Socket Error # ");

// Marks that end a sentence in scripts that do not use ".": 。 ｡ ． ！ ？, the Greek question
// mark, the Arabic question mark and full stop, danda and double danda.
bool EndsWithOwnSentenceMark(const QString& text) {
    constexpr char16_t kMarks[] = {0x3002, 0xFF61, 0xFF0E, 0xFF01, 0xFF1F,
                                   0x037E, 0x061F, 0x06D4, 0x0964, 0x0965};
    return !text.isEmpty() && std::ranges::find(kMarks, text.back().unicode()) != std::end(kMarks);
}

QString FromLocal8Bit(std::string_view bytes) {
    return QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
}

// The message in the user's language, or a null text when it has no translation.
QString TranslatedMessage(const QString& message) {
    for (const char* source : kFixedMessages) {
        if (message == QLatin1String(source)) {
            const QString translated = QCoreApplication::translate(kErrorContext, source);
            // translate returns the source when there is no translation, so an unchanged result
            // counts as none and the caller uses its own fallback.
            return translated == message ? QString() : translated;
        }
    }
    const char* frame = nullptr;
    QString argument;
    QString rest;
    if (message.startsWith(kUnableToWrite)) {
        frame = QT_TRANSLATE_NOOP("ErrorDisplay", "Unable to write to %1");
        argument = message.mid(kUnableToWrite.size());
    } else if (message.startsWith(kSocketError)) {
        // "Socket Error # <code>", a line break and the system's or the socket's own text,
        // which stays as it is.
        qsizetype end = kSocketError.size();
        // One leading minus is allowed: "Socket Error # -12\nSome text" gives the argument "-12"
        // and the rest "\nSome text".
        if (end < message.size() && message[end] == u'-')
            ++end;
        const qsizetype digits = end;
        while (end < message.size() && message[end].isDigit())
            ++end;
        // No digits, or anything but a line break right after them, means the text is not this
        // frame, so it gets no translation.
        if (end == digits ||
            (end < message.size() && message[end] != u'\r' && message[end] != u'\n'))
            return QString();
        frame = QT_TRANSLATE_NOOP("ErrorDisplay", "Socket Error # %1");
        argument = message.mid(kSocketError.size(), end - kSocketError.size());
        rest = message.mid(end);
    } else {
        return QString();
    }
    const QString translated = QCoreApplication::translate(kErrorContext, frame);
    // An untranslated frame gives a null text, as for the fixed messages.
    if (translated == QLatin1String(frame))
        return QString();
    return translated.arg(argument) + rest;
}

// What InstallTranslations installed: the window's texts and Qt's own.
std::unique_ptr<QTranslator> windowTexts;
std::unique_ptr<QTranslator> qtTexts;

}  // namespace

QStringList MessageLanguages(const EnvironmentLookup& environment) {
    QByteArray locale;
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG decides whether messages are translated
    // at all; none set, C or POSIX means the source texts.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(name);
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || locale == "C" || locale == "POSIX")
        return {};
    // LANGUAGE, a colon-separated list in order of preference, replaces the locale's language only
    // once translation is on.
    const QByteArray languageList = environment("LANGUAGE");
    const QList<QByteArray> entries =
        languageList.isEmpty() ? QList<QByteArray>{locale} : languageList.split(':');

    QStringList languages;
    // Empty and repeated names are skipped, so "de_DE:de" lists de_DE and de once each.
    auto add = [&languages](const QString& language) {
        if (!language.isEmpty() && !languages.contains(language))
            languages << language;
    };
    for (const QByteArray& entry : entries) {
        // As for gettext, C in the list means the source texts from there on.
        if (entry == "C" || entry == "POSIX")
            break;
        QString name = QString::fromLatin1(entry);
        const qsizetype at = name.indexOf(u'@');
        const QString modifier = at < 0 ? QString() : name.mid(at);
        name.truncate(at < 0 ? name.size() : at);
        // "sr_RS.UTF-8@latin" adds sr_RS@latin, sr@latin, sr_RS and sr in that order; the codeset
        // after "." is dropped.
        name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
        const QString language = name.section(u'_', 0, 0);
        if (!modifier.isEmpty()) {
            add(name + modifier);
            add(language + modifier);
        }
        add(name);
        add(language);
    }
    return languages;
}

QStringList MessageLanguages() {
    return MessageLanguages([](const char* name) { return qgetenv(name); });
}

QString InstallTranslations(const QStringList& languages) {
    // Both earlier translators are removed first, so a call that finds no usable language leaves
    // the source texts.
    for (std::unique_ptr<QTranslator>* translator : {&windowTexts, &qtTexts}) {
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    }
    for (const QString& language : languages) {
        const QString file = QStringLiteral(":/i18n/rousebeam_%1.qm").arg(language);
        auto window = std::make_unique<QTranslator>();
        // Languages without a window file are skipped; the first that loads wins, and its name is
        // returned.
        if (!QFile::exists(file) || !window->load(file))
            continue;
        QCoreApplication::installTranslator(window.get());
        windowTexts = std::move(window);
        // Qt's texts in the same language, or none: Yes and No match the question they answer.
        auto qt = std::make_unique<QTranslator>();
        // Qt's file is optional: when it does not load, the window is translated and Qt's own
        // texts are not.
        if (qt->load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            qtTexts = std::move(qt);
        }
        return language;
    }
    return QString();
}

QString FatalStartupErrorCaption() {
    return QCoreApplication::translate("StartupError", "Application Error");
}

QString FatalStartupErrorBoxText(std::string_view englishText, std::string_view className,
                                 std::string_view moduleName, std::string_view location,
                                 std::string_view message, qsizetype maxLength) {
    const char* frame = QT_TRANSLATE_NOOP("StartupError", "Exception %1 in module %2 at %3.");
    const QString translatedFrame = QCoreApplication::translate("StartupError", frame);
    // With no translated frame, the box shows exactly the text written to standard error.
    if (translatedFrame == QLatin1String(frame))
        return FromLocal8Bit(englishText);
    QString shown = TranslatedMessage(FromLocal8Bit(message));
    if (shown.isNull())
        shown = FromLocal8Bit(message);
    QString box = translatedFrame.arg(FromLocal8Bit(className), FromLocal8Bit(moduleName),
                                      FromLocal8Bit(location));
    box += u'\n' + shown;
    // Unlike the standard-error text, a script's own sentence mark also counts as an ending here.
    if (!shown.isEmpty() && !shown.endsWith(u'.') && !EndsWithOwnSentenceMark(shown))
        box += QString::fromUtf8(FullStopOfScript(shown.toStdString()));
    box += u'\n';
    if (box.size() > maxLength)
        box.truncate(box.at(maxLength - 1).isHighSurrogate() ? maxLength - 1 : maxLength);
    return box;
}

QString ShownErrorText(std::string_view message) {
    QString shown = TranslatedMessage(FromLocal8Bit(message));
    // A message without translation goes through WithFullStop as bytes; a translated one gets
    // FullStopAfter unless it ends in a script's own mark.
    if (shown.isNull())
        return QString::fromLocal8Bit(WithFullStop(message));
    if (!EndsWithOwnSentenceMark(shown))
        shown += QString::fromUtf8(FullStopAfter(shown.toStdString()));
    return shown;
}

}  // namespace rousebeam
