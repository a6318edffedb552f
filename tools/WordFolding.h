#pragma once
// How the dictionary builder turns a word of the French word list into the
// game's upper-case A to Z.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

// The text of a line in strict UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short), or nothing when it is not.
std::optional<QString> DecodeUtf8(std::string_view s);

enum class Fold { Ok, Capital, OtherCharacter };

// Folds a word to upper-case A to Z into out: ligatures spelt out (œ → OE,
// æ → AE, ß → SS), accents removed through canonical decomposition. A capital
// anywhere (a proper noun, an abbreviation) or any character that does not
// fold to a letter refuses the word; out is then incomplete.
Fold FoldWord(const QString& word, std::string& out);
