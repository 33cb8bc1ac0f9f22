/*
 * Tests the program's translations: how the message languages are chosen from LC_ALL, LC_MESSAGES,
 * LANG and LANGUAGE, which built-in translation InstallTranslations picks, and how error texts and
 * the fatal start-up box appear in each language. The last test opens the main window in every
 * built-in language at two font sizes, checks each label, button and box against the .qm files
 * directly, and checks that no control is cut or overlaps. Recording hooks into ModalAnswerer to
 * keep every box a test causes, and cleanup returns to English between rows.
 */
#include <QAccessible>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <map>

#include "ModalAnswerer.h"
#include "ProgramFolder.h"
#include "ui/Application.h"
#include "ui/IdentifierComboBox.h"
#include "ui/MachineFinder.h"
#include "ui/MainWindow.h"
#include "ui/NetworkWatch.h"
#include "ui/StartupError.h"
#include "ui/StatusLine.h"
#include "ui/Translations.h"
#include "wake/WakeErrors.h"

using namespace rousebeam;

namespace {

// Translation contexts, the names tr() uses for each class; translated() looks texts up under
// them.
constexpr char kWindowContext[] = "rousebeam::TfrmMain";
constexpr char kStatusContext[] = "rousebeam::StatusLine";
constexpr char kFinderContext[] = "rousebeam::MachineFinder";

// What a shown box held, with the texts of its buttons.
struct ShownBox {
    QString title;
    QString text;
    QStringList buttons;
    // Turns false when any button on the box is narrower than its size hint, that is, when its
    // text is cut.
    bool buttonsFit = true;
};

// Records the box, then answers it with `answer`.
ModalAnswerer::Answer Recording(QList<ShownBox>& shown, QMessageBox::StandardButton answer) {
    // The lambda keeps `shown` by reference, so the list must outlive the answerer; the box is
    // recorded before the click, because clicking closes it.
    return [&shown, answer](QMessageBox* box) {
        ShownBox record{box->windowTitle(), box->text(), {}, true};
        for (QAbstractButton* button : box->buttons()) {
            record.buttons << button->text();
            record.buttonsFit = record.buttonsFit && button->width() >= button->sizeHint().width();
        }
        shown << record;
        ModalAnswerer::Click(answer)(box);
    };
}

// Every language the window has a translation for, as "ll" or "ll_CC": what the build put into
// the program's resources.
QStringList TranslatedLanguages() {
    // Read from the resources the build made, so adding a .qm file adds a language to every test
    // that uses this list.
    QStringList languages;
    const QStringList files =
        QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("rousebeam_*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages << file.mid(sizeof "rousebeam_" - 1).chopped(sizeof ".qm" - 1);
    return languages;
}

QString WithoutMnemonic(QString text) {
    // Removes every '&', so texts whose mnemonic sits in a different place, such as "はい(&Y)", can
    // still be compared.
    return text.remove(u'&');
}

// Whether `outer` holds `inner` whole.
bool Holds(const QRect& outer, const QRect& inner) {
    // Checks both corners, so a child reaching past any edge of the window fails.
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private:
    // The window in the language installed.
    std::unique_ptr<TfrmMain> Open() {
        // FormCreate is called by hand after construction because this helper uses the constructor
        // alone rather than CreateMainForm; a window that never becomes exposed returns null, so
        // the caller's QVERIFY fails.
        auto window = std::make_unique<TfrmMain>();
        window->FormCreate();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

public:
    // QTEST_MAIN runs initMain before the application exists, so the working folder is set before
    // anything reads files.
    static void initMain() { test_support::RunInProgramFolder(); }

private slots:
    void initTestCase() { SetUpApplication(); }

    void cleanup() {
        // Back to English after every row, so one row's language never leaks into the next.
        InstallTranslations({});
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The rows show the rule: LC_ALL wins over LC_MESSAGES, which wins over LANG; the codeset is
    // dropped and a country form is followed by the bare language; LANGUAGE comes first, but only
    // when a locale is set and it is not C or POSIX; C inside LANGUAGE ends the list, and empty
    // entries are skipped.
    void languagesAsGettextChoosesThem_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("languages");
        const QStringList none;
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << ""
                                     << "" << none;
        QTest::newRow("LANG") << ""
                              << ""
                              << "de_DE.UTF-8"
                              << "" << QStringList{"de_DE", "de"};
        QTest::newRow("LANG without country") << ""
                                              << ""
                                              << "fr"
                                              << "" << QStringList{"fr"};
        QTest::newRow("LC_MESSAGES before LANG") << ""
                                                 << "ja_JP.UTF-8"
                                                 << "de_DE.UTF-8"
                                                 << "" << QStringList{"ja_JP", "ja"};
        QTest::newRow("LC_ALL before both") << "pl_PL.UTF-8"
                                            << "ja_JP.UTF-8"
                                            << "de_DE.UTF-8"
                                            << "" << QStringList{"pl_PL", "pl"};
        QTest::newRow("LANGUAGE before the locale")
            << ""
            << ""
            << "de_DE.UTF-8"
            << "pt_BR:pt:en" << QStringList{"pt_BR", "pt", "en"};
        QTest::newRow("LANGUAGE ignored under LC_ALL=C") << "C"
                                                         << ""
                                                         << "de_DE.UTF-8"
                                                         << "de" << none;
        QTest::newRow("LANGUAGE ignored under LANG=C") << ""
                                                       << ""
                                                       << "C"
                                                       << "de" << none;
        QTest::newRow("LANGUAGE ignored under POSIX") << ""
                                                      << "POSIX"
                                                      << ""
                                                      << "fr" << none;
        QTest::newRow("LANGUAGE ignored without a locale") << ""
                                                           << ""
                                                           << ""
                                                           << "de" << none;
        QTest::newRow("LANGUAGE counts under English") << ""
                                                       << ""
                                                       << "en_US.UTF-8"
                                                       << "zh_CN" << QStringList{"zh_CN", "zh"};
        QTest::newRow("C in LANGUAGE ends the list") << ""
                                                     << ""
                                                     << "en_GB.UTF-8"
                                                     << "fr:C:de" << QStringList{"fr"};
        QTest::newRow("empty entries skipped") << ""
                                               << ""
                                               << "en_GB.UTF-8"
                                               << ":uk::ru" << QStringList{"uk", "ru"};
        // The modifier stays on every form, with the country forms before the bare ones.
        QTest::newRow("codeset and modifier")
            << ""
            << ""
            << "sr_RS.UTF-8@latin"
            << "" << QStringList{"sr_RS@latin", "sr@latin", "sr_RS", "sr"};
    }

    void languagesAsGettextChoosesThem() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(QString, language);
        QFETCH(QStringList, languages);
        const std::map<QByteArray, QString> environment{
            {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}, {"LANGUAGE", language}};
        // All four names are in the map; an empty value gives an empty QByteArray, which
        // MessageLanguages treats as unset.
        const QStringList chosen = MessageLanguages([&environment](const char* name) {
            const auto found = environment.find(name);
            return found == environment.end() ? QByteArray() : found->second.toLatin1();
        });
        QCOMPARE(chosen, languages);
    }

    // Start-up's own choice, from the real environment: Qt would take LANGUAGE under C too.
    void startUpFollowsTheEnvironment_data() {
        // Each row sets LC_ALL, LANG and LANGUAGE and compares one of the window's texts with one
        // of Qt's own.
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("wake");
        QTest::addColumn<QString>("yes");
        QTest::newRow("C with LANGUAGE")
            << QByteArray("C") << QByteArray("de_DE.UTF-8") << QByteArray("de") << "Wake"
            << "&Yes";
        QTest::newRow("POSIX with LANGUAGE")
            << QByteArray("POSIX") << QByteArray() << QByteArray("fr") << "Wake"
            << "&Yes";
        QTest::newRow("German locale")
            << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray() << "Aufwecken"
            << "&Ja";
        // LANGUAGE is read in order: Japanese comes first in "ja:de" and wins over the German
        // locale.
        QTest::newRow("LANGUAGE under a German locale")
            << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray("ja:de") << "起動"
            << "はい(&Y)";
        // An English LC_ALL hides the German LANG, and English needs no translation.
        QTest::newRow("English locale")
            << QByteArray("en_US.UTF-8") << QByteArray("de_DE.UTF-8") << QByteArray() << "Wake"
            << "&Yes";
    }

    void startUpFollowsTheEnvironment() {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lang);
        QFETCH(QByteArray, language);
        QFETCH(QString, wake);
        QFETCH(QString, yes);
        // The environment is saved, so it can be put back before any QCOMPARE can end the test
        // early.
        const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"),
                                    qgetenv("LANGUAGE")};
        qputenv("LC_ALL", lcAll);
        // LC_MESSAGES is unset, so it cannot take the place of LC_ALL or LANG in any row.
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", lang);
        qputenv("LANGUAGE", language);
        // Start-up reads the variables itself and installs both the window's translation and Qt's.
        SetUpApplication();
        const QString shownWake = TfrmMain::tr("Wake");
        const QString shownYes = QCoreApplication::translate("QPlatformTheme", "&Yes");
        qputenv("LC_ALL", saved[0]);
        qputenv("LC_MESSAGES", saved[1]);
        qputenv("LANG", saved[2]);
        qputenv("LANGUAGE", saved[3]);
        QCOMPARE(shownWake, wake);
        QCOMPARE(shownYes, yes);
    }

    void firstTranslatedLanguageWins_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("installed");
        // InstallTranslations returns the language it installed, or an empty string when it falls
        // back to English.
        QTest::newRow("exact") << QStringList{"de_DE", "de"} << "de";
        QTest::newRow("country kept") << QStringList{"pt_BR", "pt"} << "pt_BR";
        // Neither "pt_PT" nor the bare "pt" has a translation; pt_BR is not taken for them.
        QTest::newRow("no Portuguese of Portugal") << QStringList{"pt_PT", "pt"} << "";
        QTest::newRow("no traditional Chinese") << QStringList{"zh_TW", "zh"} << "";
        // Languages without a translation are skipped until one with a translation is found.
        QTest::newRow("later entry") << QStringList{"sv", "fi", "nl"} << "nl";
        // English is the source language, so nothing is installed for it.
        QTest::newRow("English") << QStringList{"en_US", "en"} << "";
        QTest::newRow("none") << QStringList{} << "";
    }

    void firstTranslatedLanguageWins() {
        QFETCH(QStringList, languages);
        QFETCH(QString, installed);
        QCOMPARE(InstallTranslations(languages), installed);
        // Qt's Yes goes with the window's language, and English when the window is.
        const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
        // Qt's texts are installed only along with the window's, so the two never come out in
        // different languages.
        QCOMPARE(yes == QLatin1String("&Yes"), installed.isEmpty());
    }

    void everyLanguageIsBuiltIn() {
        QStringList expected{"de", "fr", "es", "it", "pt_BR", "nl", "pl",
                             "cs", "ru", "uk", "ja", "zh_CN", "ko"};
        QStringList built = TranslatedLanguages();
        // Sorted on both sides, because the resource listing's order is not the order written
        // here.
        expected.sort();
        built.sort();
        QCOMPARE(built, expected);
    }

    // The rows show the rules: known messages are translated; the full stop follows the language
    // (Japanese and Chinese use 。, Korean uses '.') and is never added twice; place markers in a
    // path are left alone; bytes that are not UTF-8 become U+FFFD; and an untranslated text keeps
    // its own ending.
    void errorTextInTheUsersLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("range check, de")
            << "de" << QByteArray("Range check error") << "Fehler bei der Bereichsprüfung.";
        QTest::newRow("range check, ja: own sentence mark, no full stop")
            << "ja" << QByteArray("Range check error") << "範囲チェック エラーです。";
        QTest::newRow("range check, ko: a full stop as in English")
            << "ko" << QByteArray("Range check error") << "범위 검사 오류.";
        QTest::newRow("write, de") << "de" << QByteArray("Unable to write to /home/a/rousebeam.ini")
                                   << "Schreiben in /home/a/rousebeam.ini nicht möglich.";
        QTest::newRow("write, zh_CN")
            << "zh_CN" << QByteArray("Unable to write to /home/a/rousebeam.ini")
            << "无法写入 /home/a/rousebeam.ini。";
        QTest::newRow("write, a path with a place marker stays as it is")
            << "fr" << QByteArray("Unable to write to /tmp/%2 %1.ini")
            << "Impossible d’écrire dans /tmp/%2 %1.ini.";
        QTest::newRow("write, a path in bytes that are not UTF-8")
            << "de" << QByteArray("Unable to write to /tmp/caf\xe9.ini")
            << QString("Schreiben in /tmp/caf") + QChar(0xFFFD) + ".ini nicht möglich.";
        // A socket frame is "Socket Error # <number>\r\n<text>": only the header is translated,
        // the system's text stays, and the mark after it follows that text's own script.
        QTest::newRow("socket frame, the socket's text as it is")
            << "de" << QByteArray("Socket Error # 11001\r\nHost not found.")
            << "Socket-Fehler # 11001\r\nHost not found.";
        QTest::newRow("socket frame, text without a full stop gets one")
            << "ru" << QByteArray("Socket Error # 10066\r\nDirectory not empty")
            << "Ошибка сокета # 10066\r\nDirectory not empty.";
        QTest::newRow("socket frame, a resolver code below zero")
            << "ja" << QByteArray("Socket Error # -3\r\nTemporary failure in name resolution")
            << "ソケット エラー # -3\r\nTemporary failure in name resolution.";
        QTest::newRow("socket frame, the system's text ending in its own mark")
            << "ja" << QByteArray("Socket Error # 10065\r\nホストへの経路がありません。")
            << "ソケット エラー # 10065\r\nホストへの経路がありません。";
        // Nothing is added after an empty text, not even a full stop.
        QTest::newRow("socket frame, empty text ends in the line break")
            << "it" << QByteArray("Socket Error # 5\r\n") << "Errore socket # 5\r\n";
        // Without a whole number after '#' it is not a frame, so the message is only given a full
        // stop.
        QTest::newRow("not a socket frame")
            << "de" << QByteArray("Socket Error # 12ab") << "Socket Error # 12ab.";
        QTest::newRow("own full stop kept")
            << "nl" << QByteArray("Not all bytes sent.") << "Niet alle bytes zijn verzonden.";
        QTest::newRow("a system text stays")
            << "de" << QByteArray("Directory not empty") << "Directory not empty.";
        QTest::newRow("English: the rule for every message")
            << "" << QByteArray("Range check error") << "Range check error.";
        QTest::newRow("English: never a second full stop after another script's")
            << "" << QByteArray("Unable to write to /tmp/\xe3\x80\x82")
            << "Unable to write to /tmp/。";
        QTest::newRow("an untranslated message keeps its own full stop")
            << "ja" << QByteArray("\xe3\x80\x82") << "。";
        QTest::newRow("socket frame, a Japanese system text gets a Japanese full stop")
            << "ja" << QByteArray("Socket Error # 111\r\n接続を拒否されました")
            << "ソケット エラー # 111\r\n接続を拒否されました。";
        QTest::newRow("socket frame in English, a Chinese system text")
            << "" << QByteArray("Socket Error # 111\r\n拒绝连接")
            << "Socket Error # 111\r\n拒绝连接。";
        QTest::newRow("socket frame, a Korean system text ends as in English")
            << "ko" << QByteArray("Socket Error # 111\r\n연결이 거부됨")
            << "소켓 오류 # 111\r\n연결이 거부됨.";
    }

    void errorTextInTheUsersLanguage() {
        QFETCH(QString, language);
        QFETCH(QByteArray, message);
        QFETCH(QString, shown);
        // Also checks that the language asked for really has a translation, so no row passes just
        // because English was shown.
        QCOMPARE(InstallTranslations(language.isEmpty() ? QStringList{} : QStringList{language}),
                 language);
        QCOMPARE(ShownErrorText(message.toStdString()), shown);
    }

    // Standard error keeps the English text that scripts and reports quote.
    void fatalStartupErrorBox_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // 0x1234 is printed as 00001234; the caption is translated along with the text.
        QTest::newRow("English") << "" << QByteArray("Range check error") << "Application Error"
                                 << "Exception ERangeError in module rousebeam at 00001234.\n"
                                    "Range check error.\n";
        QTest::newRow("de") << "de" << QByteArray("Range check error") << "Anwendungsfehler"
                            << "Ausnahme ERangeError in Modul rousebeam bei 00001234.\n"
                               "Fehler bei der Bereichsprüfung.\n";
        QTest::newRow("ja, own sentence mark")
            << "ja" << QByteArray("Range check error") << "アプリケーション エラー"
            << "モジュール rousebeam の 00001234 で例外 "
               "ERangeError が発生しました。\n"
               "範囲チェック エラーです。\n";
        QTest::newRow("ja, a system text ending in its own full stop")
            << "ja" << QByteArray("\xe3\x80\x82") << "アプリケーション エラー"
            << "モジュール rousebeam の 00001234 で例外 ERangeError が発生しました。\n。\n";
        QTest::newRow("ja, a Japanese system text")
            << "ja" << QByteArray("リソースが見つかりません") << "アプリケーション エラー"
            << "モジュール rousebeam の 00001234 で例外 ERangeError が発生しました。\n"
               "リソースが見つかりません。\n";
        // Text in Latin script still follows the English rule under Japanese: "Stop!" gets a '.',
        // not a 。.
        QTest::newRow("ja, an English system text keeps the exact rule")
            << "ja" << QByteArray("Stop!") << "アプリケーション エラー"
            << "モジュール rousebeam の 00001234 で例外 ERangeError が発生しました。\nStop!.\n";
        QTest::newRow("fr, own full stop")
            << "fr" << QByteArray("Not all bytes sent.") << "Erreur d’application"
            << "Exception ERangeError dans le module rousebeam "
               "à 00001234.\nCertains octets n’ont pas été "
               "envoyés.\n";
    }

    void fatalStartupErrorBox() {
        QFETCH(QString, language);
        QFETCH(QByteArray, message);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QCOMPARE(InstallTranslations(language.isEmpty() ? QStringList{} : QStringList{language}),
                 language);
        ModalAnswerer answerer;
        // ReportFatalStartupError must run inside the catch, because it reads the exception in
        // flight; it returns 1, and its box is caught by the answerer.
        try {
            throw ERangeError(message.toStdString());
        } catch (...) {
            QCOMPARE(ReportFatalStartupError("rousebeam", 0x1234), 1);
        }
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, caption);
        QCOMPARE(answerer.boxes[0].text, text);
    }

    void fatalStartupErrorBoxIsCut() {
        QCOMPARE(InstallTranslations({QStringLiteral("ru")}), QStringLiteral("ru"));
        // The limit of 1023 counts characters of the QString; with 2000 'x' the translated header
        // comes first and the cut falls inside the x's.
        const QString box =
            FatalStartupErrorBoxText("", "E", "m", "0", std::string(2000, 'x'), 1023);
        QCOMPARE(box.size(), 1023);
        QVERIFY(box.startsWith(QStringLiteral("Исключение E в модуле m по адресу 0.\nxxx")));
    }

    void windowInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("fontScale");
        // One row for each built-in language, at the design font size and at twice that size.
        for (const QString& language : TranslatedLanguages()) {
            for (const double scale : {1.0, 2.0}) {
                QTest::addRow("%s, font x%g", qPrintable(language), scale) << language << scale;
            }
        }
    }

    // The window starts, every control's text and every box it shows is in the language, and
    // nothing is cut or overlaps.
    void windowInEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(double, fontScale);
        QTranslator own;
        // Loaded here on its own, so expected texts come straight from the .qm files and not from
        // the translators the window uses.
        QVERIFY(own.load(QStringLiteral(":/i18n/rousebeam_%1.qm").arg(language)));
        QTranslator qt;
        QVERIFY2(qt.load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 "Qt's own translations are missing (Debian package qt6-translations-l10n)");
        // A missing text gives a marker instead of an empty string, so a failing comparison shows
        // which source text has no translation.
        auto translated = [&own](const char* context, const char* source) {
            const QString text = own.translate(context, source);
            return text.isEmpty() ? QStringLiteral("<untranslated: %1>").arg(source) : text;
        };
        auto qtText = [&qt](const char* source) {
            const QString text = qt.translate("QPlatformTheme", source);
            return text.isEmpty() ? QStringLiteral("<untranslated: %1>").arg(source) : text;
        };
        QCOMPARE(InstallTranslations({language}), language);

        // A list the window can read but not save: a folder stands in its place.
        const QString listPath = QString::fromStdString(test_support::WindowListPath());
        // A folder at the list's path means the window cannot save there, so the third box must
        // report "Unable to write to" that path.
        QVERIFY(QDir().mkpath(listPath));
        QList<ShownBox> shown;
        std::unique_ptr<TfrmMain> window;
        {
            // The answerer ends with this block; shown.size() of 0 after it proves start-up showed
            // no box.
            ModalAnswerer answerer(nullptr, Recording(shown, QMessageBox::Ok));
            window = Open();
        }
        QVERIFY(window);
        QCOMPARE(shown.size(), 0);
        // The font is scaled after the window has been shown, so the checks below cover the
        // window's layout after a font change.
        if (fontScale != 1.0) {
            QFont font = window->font();
            font.setPointSizeF(font.pointSizeF() * fontScale);
            window->setFont(font);
        }

        auto* identifier = window->findChild<IdentifierComboBox*>(QStringLiteral("cbIdentifier"));
        auto* mac = window->findChild<QLineEdit*>(QStringLiteral("edtMac"));
        auto* subnet = window->findChild<QLineEdit*>(QStringLiteral("edtSubnet"));
        QVERIFY(identifier && mac && subnet);
        // Each field's label, found as the label that names it.
        const std::pair<QWidget*, const char*> fields[] = {
            {identifier, "Identifier"}, {mac, "MAC Address"}, {subnet, "Subnet"}};
        int labels = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            for (const auto& [field, source] : fields) {
                if (label->buddy() == field) {
                    QCOMPARE(label->text(), translated(kWindowContext, source));
                    QCOMPARE(field->accessibleName(), label->text());
                    ++labels;
                }
            }
        }
        // Exactly three labels name the three fields.
        QCOMPARE(labels, 3);
        const std::pair<const char*, const char*> buttons[] = {
            {"btnWake", "Wake"}, {"btnAdd", "Add/Update"}, {"btnRemove", "Remove"}};
        for (const auto& [name, source] : buttons) {
            auto* button = window->findChild<QPushButton*>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->text(), translated(kWindowContext, source));
        }

        // Nothing cut: each text has at least the room it asks for, inside the window, and no
        // two controls share a pixel.
        const QList<QWidget*> children =
            window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // The count of direct children is fixed, so a control added to the window needs this
        // number and the checks below kept in step.
        QCOMPARE(children.size(), 11);
        QCOMPARE(window->findChild<QToolButton*>("btnFind")->accessibleName(),
                 translated(kWindowContext, "Find machines"));
        // The longest finding and wake report the status line shows: the window grows to hold
        // them whole.
        auto* status = window->findChild<StatusLine*>("lblStatus");
        QVERIFY(status);
        // A broadcast behind a router gives the longest finding; the status text begins with that
        // sentence, whatever reason text follows it.
        MachineSeen seen;
        seen.reason = MachineSeen::Reason::kBroadcastBehindRouter;
        seen.address = QStringLiteral("198.51.100.255");
        seen.router = QStringLiteral("192.0.2.254");
        status->ShowSeen(QStringLiteral("Office PC"), seen);
        QVERIFY2(status->text().startsWith(translated(kStatusContext,
                                                      "Cannot tell whether %1 is "
                                                      "awake: %2")
                                               .arg(QStringLiteral("Office PC"), QString())),
                 qPrintable(status->text()));
        // A limited broadcast with a warning, a dropped delivery and a suggested address gives the
        // longest wake report.
        WakeSeen wake;
        wake.kind = WakeSeen::Kind::kLimitedBroadcast;
        wake.address = QStringLiteral("255.255.255.255");
        wake.port = 2050;
        wake.interfaceName = QStringLiteral("enp0s31f6");
        wake.warnings.push_back(
            {WakeSeen::Warning::Kind::kLimitedBroadcastLeavesByOne,
             QStringLiteral("enp0s31f6"),
             QString(),
             {QStringLiteral("192.168.178.255"), QStringLiteral("10.0.0.255")}});
        wake.delivery = WakeSeen::Delivery::kDropped;
        wake.nextHop = QStringLiteral("192.168.178.20");
        wake.dropSuggestions = QStringList{QStringLiteral("192.168.178.255")};
        status->StartFollowing(QStringLiteral("Office PC"));
        status->ShowWake(wake);
        QVERIFY2(
            status->text().contains(
                translated(kStatusContext, "waiting for %1…").arg(QStringLiteral("Office PC"))),
            qPrintable(status->text()));
        // The status line is at least as tall as it needs for its width, so the wrapped report is
        // shown whole.
        QVERIFY(status->height() >= status->heightForWidth(status->width()));
        for (QWidget* child : children) {
            QVERIFY2(Holds(window->rect(), child->geometry()), qPrintable(child->objectName()));
            // The status line is left out of the width check because it wraps its text rather than
            // asking for one line's width.
            if ((qobject_cast<QLabel*>(child) && !qobject_cast<StatusLine*>(child)) ||
                qobject_cast<QPushButton*>(child)) {
                QVERIFY2(child->width() >= child->sizeHint().width(),
                         qPrintable(child->objectName()));
                QVERIFY2(child->height() >= child->fontMetrics().height(),
                         qPrintable(child->objectName()));
            }
            // Every pair is checked in both orders; a control is never compared with itself.
            for (QWidget* other : children) {
                QVERIFY2(child == other || !child->geometry().intersects(other->geometry()),
                         qPrintable(child->objectName() + " overlaps " + other->objectName()));
            }
        }

        // Whole on an 800×600 screen at the design font, also at twice the scale.
        if (fontScale == 1.0) {
            const QRect screen = window->screen()->availableGeometry();
            QVERIFY2(window->frameGeometry().width() <= screen.width() &&
                         window->frameGeometry().height() <= screen.height(),
                     qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
        }
        {
            // "Find machines", never scanning here.
            NetworkWatch watch;
            // The finder gets the window as its parent, and its buttons must be translated and not
            // cut.
            MachineFinder finder(&watch, {}, window.get());
            finder.show();
            QVERIFY(QTest::qWaitForWindowExposed(&finder));
            QCOMPARE(finder.windowTitle(), translated(kFinderContext, "Find machines"));
            auto* table = finder.findChild<QTableWidget*>("tblHosts");
            QCOMPARE(table->accessibleName(), translated(kFinderContext, "Machines found"));
            // Column 2 holds the MAC address.
            QCOMPARE(table->horizontalHeaderItem(2)->text(),
                     translated(kFinderContext, "MAC Address"));
            for (QPushButton* button : finder.findChildren<QPushButton*>()) {
                QVERIFY2(!button->text().startsWith("<untranslated"), qPrintable(button->text()));
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            }
            if (fontScale == 1.0) {
                const QRect screen = finder.screen()->availableGeometry();
                QVERIFY(finder.frameGeometry().width() <= screen.width() &&
                        finder.frameGeometry().height() <= screen.height());
            }
        }
        {
            ModalAnswerer answerer(window.get(), Recording(shown, QMessageBox::Ok));
            // With the MAC empty, Add shows the "must be filled in" error; Wake then shows the
            // range check error; Add with all fields filled in then fails to save to the folder.
            mac->clear();
            QTest::mouseClick(window->findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QPushButton*>("btnWake"), Qt::LeftButton);
            identifier->SetIdentifierText(QStringLiteral("pc"));
            mac->setText(QStringLiteral("00-1A-2B-3C-4D-5E"));
            subnet->setText(QStringLiteral("127.0.0.1"));
            QTest::mouseClick(window->findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
        }
        {
            // Remove asks for confirmation; answering No leaves the entry in place.
            ModalAnswerer answerer(window.get(), Recording(shown, QMessageBox::No));
            QTest::mouseClick(window->findChild<QPushButton*>("btnRemove"), Qt::LeftButton);
        }
        // The four boxes arrive in the order of the clicks above.
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].title, translated(kWindowContext, "Error"));
        QCOMPARE(shown[0].text,
                 translated(kWindowContext, "Both the MAC Address and Subnet must be filled in"));
        QCOMPARE(shown[0].buttons, QStringList{qtText("OK")});
        QCOMPARE(shown[1].title, QStringLiteral("Rousebeam"));
        QCOMPARE(shown[1].text, ShownErrorText("Range check error"));
        QVERIFY(shown[1].text.startsWith(translated("ErrorDisplay", "Range check error")));
        QCOMPARE(shown[1].buttons, QStringList{qtText("OK")});
        QVERIFY2(shown[2].text.startsWith(translated("ErrorDisplay", "Unable to write to %1")
                                              .arg(QDir::toNativeSeparators(listPath))),
                 qPrintable(shown[2].text));
        QCOMPARE(shown[3].title, translated(kWindowContext, "Confirm"));
        QCOMPARE(shown[3].text,
                 translated(kWindowContext, "Are you sure you want to remove this item?"));
        // Both lists are sorted and joined without mnemonics, so the order in which the style sets
        // the buttons and where the '&' sits do not matter.
        QStringList answers{qtText("&Yes"), qtText("&No")};
        answers.sort();
        shown[3].buttons.sort();
        QCOMPARE(WithoutMnemonic(shown[3].buttons.join(u'|')), WithoutMnemonic(answers.join(u'|')));
        // No button text was cut on any box.
        for (const ShownBox& box : shown)
            QVERIFY2(box.buttonsFit, qPrintable(box.title));
    }
};

QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
