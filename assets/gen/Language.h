#pragma once

#include <QString>

namespace gen {

// The language of the words drawn into a picture. The Japanese pictures are
// the game's own; the English ones go to the data directory's "en" folder
// under the same names.
enum class Language { Japanese, English };

inline QString words(Language language, const char* japanese, const char* english)
{
    return QString::fromUtf8(language == Language::Japanese ? japanese : english);
}

} // namespace gen
