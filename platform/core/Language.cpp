/*
 * Picks the game's language from the locale variables and keeps the choice for the rest of the
 * program. Reading the environment is separate from choosing, so the choice depends only on the
 * values passed in.
 */
#include "platform/core/Language.h"

#include <QStringList>
#include <QtGlobal>

namespace platform {
namespace {

Language current = Language::Japanese;

// "ja", "ja_JP.UTF-8", "ja_JP@euro": the language part before any territory,
// code set or modifier.
QString languageCode(const QString& locale)
{
    QString code = locale.trimmed();
    for (const QChar stop : {QChar('_'), QChar('.'), QChar('@'), QChar('-')})
        code = code.section(stop, 0, 0);
    return code.toLower();
}

bool noLocale(const QString& code)
{
    // \"C.UTF-8\" has already been cut to \"c\" here.
    return code.isEmpty() || code == QLatin1String("c") || code == QLatin1String("posix");
}

} // namespace

LocaleEnvironment localeEnvironment()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
            qEnvironmentVariable("LANG")};
}

Language chooseLanguage(const LocaleEnvironment& e)
{
    // The first preference that names a language decides; C and POSIX name none.
    QStringList preferences = e.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Only the first variable that is set counts, even when it names no language: with LANGUAGE
    // empty, LC_ALL \"C\" hides LANG \"de_DE\" and the result is Japanese.
    for (const QString& locale : {e.lcAll, e.lcMessages, e.lang})
        if (!locale.isEmpty()) {
            preferences << locale;
            break;
        }
    for (const QString& preference : preferences) {
        const QString code = languageCode(preference);
        // \"C:de\" passes over \"C\" and gives English.
        if (!noLocale(code))
            return code == QLatin1String("ja") ? Language::Japanese : Language::English;
    }
    return Language::Japanese;
}

Language language() { return current; }

void setLanguage(Language language) { current = language; }

QString languageFolder(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QString();
}

} // namespace platform
