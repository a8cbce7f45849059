#include "platform/system/Application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {
namespace {

void installTranslator(QApplication& app, const QString& name, const QString& directory)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(name, directory))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void setUpApplication(QApplication& app, Language language)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    app.setFont(font);

    setLanguage(language);
    // The Japanese texts are the source texts; English comes from the
    // translation compiled into the program. Qt's own buttons speak English
    // untranslated.
    if (language == Language::English) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        installTranslator(app, QStringLiteral("tavrelon_en"), QStringLiteral(":/i18n"));
    } else {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        installTranslator(app, QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}

} // namespace platform
