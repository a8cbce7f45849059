#include "platform/core/Language.h"

#include <gtest/gtest.h>

using platform::Language;

// The first preferred language decides: LANGUAGE's first entry, else the
// first set of LC_ALL, LC_MESSAGES and LANG. Japanese, or no locale at all,
// is the game as written; every other language is English.
TEST(Language, TheFirstPreferredLanguageDecides)
{
    const struct {
        platform::LocaleEnvironment environment;
        Language chosen;
    } cases[] = {
        {{}, Language::Japanese},
        {{"", "", "", "C"}, Language::Japanese},
        {{"", "", "", "POSIX"}, Language::Japanese},
        {{"", "", "", "C.UTF-8"}, Language::Japanese},
        {{"", "", "", "ja"}, Language::Japanese},
        {{"", "", "", "ja_JP.UTF-8"}, Language::Japanese},
        {{"", "", "", "ja_JP.eucJP"}, Language::Japanese},
        {{"ja:en", "", "", ""}, Language::Japanese},
        {{"", "", "", "en_US.UTF-8"}, Language::English},
        {{"", "", "", "de_DE"}, Language::English},
        {{"", "", "", "fr_FR@euro"}, Language::English},
        {{"fr:ja", "", "", "ja_JP.UTF-8"}, Language::English},
        {{"en:ja", "", "", ""}, Language::English},
        // LANGUAGE counts even where glibc would ignore it for a C locale.
        {{"ja", "", "", "en_US.UTF-8"}, Language::Japanese},
        {{"de", "", "", "C"}, Language::English},
        {{"ja", "", "", "C"}, Language::Japanese},
        // A C entry in LANGUAGE names no language: the next preference decides.
        {{"C:ja", "", "", "en_US.UTF-8"}, Language::Japanese},
        {{"C", "", "", "en_US.UTF-8"}, Language::English},
        // LC_ALL before LC_MESSAGES before LANG.
        {{"", "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, Language::Japanese},
        {{"", "en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, Language::English},
        {{"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, Language::Japanese},
        {{"", "", "en_US.UTF-8", "ja_JP.UTF-8"}, Language::English},
        {{"", "C", "", "ja_JP.UTF-8"}, Language::Japanese},
        {{"", "C", "", "en_US.UTF-8"}, Language::Japanese},
        {{"", "", "", "JA_jp"}, Language::Japanese},
        {{"", "", "", "jam"}, Language::English},
    };
    for (const auto& c : cases) {
        const platform::LocaleEnvironment& e = c.environment;
        EXPECT_EQ(platform::chooseLanguage(e), c.chosen)
            << "LANGUAGE=" << e.language.toStdString() << " LC_ALL=" << e.lcAll.toStdString()
            << " LC_MESSAGES=" << e.lcMessages.toStdString() << " LANG=" << e.lang.toStdString();
    }
}
