#pragma once

#include <QString>

namespace platform {

// The two languages the game speaks: Japanese as it was written, English for
// the rest of the world.
enum class Language { Japanese, English };

// The locale variables as the player's session set them; unset reads as empty.
struct LocaleEnvironment {
    QString language;   // LANGUAGE, a colon list of preferences
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG
};

LocaleEnvironment localeEnvironment();

// Japanese when the player's first preferred language is Japanese or no locale
// is set (unset, C or POSIX); English for every other language. LANGUAGE
// counts even when LANG is C, unlike glibc: a player who asks for a language
// gets it.
Language chooseLanguage(const LocaleEnvironment& environment);

// The language chosen at start-up for the whole run; Japanese until then.
Language language();
void setLanguage(Language language);

// The subfolder of the data directories holding the files with words in the
// given language, or empty for the files as they are named.
QString languageFolder(Language language);

} // namespace platform
