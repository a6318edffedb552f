#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <map>
#include <ostream>
#include <string>

#include "game/WordSearch.h"
#include "platform/system/SysUtils.h"

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

TEST(WordSearch, CanBuildWord) {
    struct Case {
        const char* word;
        const char* letters;
        bool expected;
    };
    const Case cases[] = {
        {"MAMAN", "MAMNAXYZ", true},  // M and A drawn twice, used twice
        {"MAMMA", "MAMNAXYZ", false}, // M needed three times
        {"ABEILLE", "ABEELRST", false},
        {"BETES", "ABEELRST", true},    // two E's drawn
        {"BASALTE", "ABEELRST", false}, // two A's needed
        {"TREBLES", "ABEELRST", true},
        {"table", "ABEELRST", false}, // lower case never matches
        {"TaBLE", "ABEELRST", false},
        {"ÉTÉ", "ETEABCDF", false}, // an accented letter
        {"ETE", "ÉTÉABCDF", false},
        {"ÉTÉ", "ÉTÉABCDF", true},
        {"ŒŒ", "ŒABŒCDEF", true}, // beyond Latin-1, drawn twice, used twice
        {"ŒUFŒ", "ŒUFABCDE", false},
        {"ĉŒ", "ŒABCDEFG", false},  // a character beyond Latin-1 not drawn
        {"BE4", "ABE4XYZW", true},  // any character matches itself...
        {"BE4", "ABEXYZWQ", false}, // ...and nothing else
        {"A B", "ABEELRST", false}, // a space
        {"", "ABEELRST", true},     // the empty word passes
        {"", "", true},
        {"A", "", false},
        {"ABEELRSTS", "ABEELRST", false}, // longer than the letters
        {"ABEELRST", "ABEELRST", true},
        {"TSRLEEBA", "ABEELRST", true}, // order doesn't matter
        {"LETTRES", "ABEELRST", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanBuildWord(QString::fromUtf8(c.word), QString::fromUtf8(c.letters)), c.expected)
            << c.word << " / " << c.letters;
    }
}

// The scan must pick exactly the line that the letter test picks, whatever
// the bytes of the lines and the characters of the letters.
TEST(WordSearch, ScanWordListPicksTheFirstLineThatTheLetterTestAccepts) {
    QRandomGenerator rng(20240601);
    // Œ (U+0152) ends in the byte of R, ĉ (U+0109) in a tab: neither may match a byte.
    const QString alphabet = QString::fromUtf8("ABERST\xC3\x89\xC5\x92\xC4\x89"
                                               "ae R\t");
    const char bytes[] = {'A', 'B', 'E', 'R', 'S', 'T', 'a', 'e', ' ', 'R', '\t', '\xC9', '\x52'};
    for (int round = 0; round < 400; ++round) {
        QString letters;
        // Mostly up to 8 letters, sometimes far more than a draw has.
        const int nLetters = round % 10 == 0 ? 40 : static_cast<int>(rng.bounded(9));
        for (int k = 0; k < nLetters; ++k)
            letters += alphabet[static_cast<qsizetype>(rng.bounded(alphabet.size()))];
        TStringList list;
        for (int i = 0; i < 30; ++i) {
            std::string line(rng.bounded(10), ' ');
            for (char& ch : line)
                ch = bytes[rng.bounded(static_cast<int>(sizeof bytes))];
            list.Add(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
        }
        QString expected = "RIEN TROUVE !";
        for (int i = 0; i < list.Count(); ++i) {
            if (!list.Strings(i).isEmpty() && CanBuildWord(list.Strings(i), letters)) {
                expected = list.Strings(i);
                break;
            }
        }
        TRoundState state;
        state.Letters = letters;
        ScanWordList(state, list);
        ASSERT_EQ(state.ComputerWord, expected) << "letters " << letters.toStdString();
        EXPECT_EQ(state.WordFound, expected != "RIEN TROUVE !");
    }
}

namespace {

// A program folder holding the dictionary files given as {n, bytes}.
class ProgramDir {
  public:
    explicit ProgramDir(const std::map<int, std::string>& files) {
        EXPECT_TRUE(FDir.isValid());
        for (const auto& [n, bytes] : files) {
            QFile f(FDir.filePath(QString("%1dico.dmp").arg(n)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
    }
    QString Path() const { return FDir.path() + "/"; }

  private:
    QTemporaryDir FDir;
};

TRoundState Search(const QString& programDir, const QString& letters, TStringList& list) {
    TRoundState state;
    state.ProgramDir = programDir;
    state.Letters = letters;
    SearchDictionaries(state, list);
    return state;
}

} // namespace

TEST(WordSearch, TheLongestFileWithAWordGivesTheWordAndItsNumber) {
    struct Case {
        const char* what;
        std::map<int, std::string> files; // the shorter files of a found word may be missing
        bool found;
        const char* word;
        int length;
        int listCount; // the lines of the file where the search ended
    };
    const Case cases[] = {
        {"a word of the longest file ends the search there (7dico.dmp is never read)",
         {{8, "ZZZZZZZZ\nTREBLEAZ\nSTABLERE\nBLASTERE\n"}, {6, "TABLES\n"}},
         true,
         "STABLERE",
         8,
         4},
        {"nothing anywhere gives RIEN TROUVE !",
         {{8, "ABCDEFGH\n"}, {7, "ABCDEFG\n"}, {6, ""}, {5, "QQQQQ\n"}, {4, "\n\n"}, {3, "XYZ"}},
         false,
         "RIEN TROUVE !",
         0,
         0},
        // Lower case, a trailing space and an empty line come first and are
        // skipped; of the two words that follow, the earlier one wins.
        {"only the earliest well-formed line is chosen",
         {{8, "QQQQQQQQ\n"}, {7, "ZZZZZZZ\r\nrelates\r\nBEATER \r\n\r\nRELATES\r\nBLEATER\r\n"}},
         true,
         "RELATES",
         7,
         6},
        {"the last line of a file is examined",
         {{8, "QQQQQQQQ\nRESTABLE"}},
         true,
         "RESTABLE",
         8,
         2},
        {"the credit is the file's number, not the line's length",
         {{8, ""}, {7, ""}, {6, ""}, {5, "QQQQQ\nBAS\n"}, {4, "BETE\n"}},
         true,
         "BAS",
         5,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramDir dir(c.files);
        TStringList list;
        const TRoundState state = Search(dir.Path(), "ABEELRST", list);
        EXPECT_EQ(state.WordFound, c.found);
        EXPECT_EQ(state.ComputerWord, c.word);
        EXPECT_EQ(state.ComputerLength, c.length);
        EXPECT_EQ(list.Count(), c.listCount);
    }
}

TEST(WordSearch, AMissingFileStopsTheSearchAndKeepsTheLastResult) {
    struct Case {
        std::map<int, std::string> files;
        int missing;
        const char* word; // ComputerWord after the failure
    };
    const Case cases[] = {
        // 8dico.dmp missing: nothing of this round was written.
        {{{7, "STABLER\n"}, {6, "TABLES\n"}}, 8, "PRECEDENT"},
        // 8dico.dmp yields nothing, 7dico.dmp is missing.
        {{{8, "QQQQQQQQ\n"}, {6, "TABLES\n"}}, 7, "RIEN TROUVE !"},
    };
    for (const Case& c : cases) {
        ProgramDir dir(c.files);
        TRoundState state;
        state.ProgramDir = dir.Path();
        state.Letters = "ABEELRST";
        state.ComputerWord = "PRECEDENT";
        state.ComputerLength = 6;
        TStringList list;
        list.Add("OLD");
        try {
            SearchDictionaries(state, list);
            ADD_FAILURE() << "no error for " << c.missing;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(
                e.Message(),
                QString("Ne peut ouvrir le fichier %1%2dico.dmp").arg(dir.Path()).arg(c.missing));
        }
        // The shorter files, which hold a word, were not read.
        EXPECT_FALSE(state.WordFound);
        EXPECT_EQ(state.ComputerWord, c.word);
        EXPECT_EQ(state.ComputerLength, 6);
        EXPECT_EQ(list.Count(), 0);
    }
}
