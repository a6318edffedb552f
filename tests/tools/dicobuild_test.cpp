// Runs the dictionary builder that the build uses on a small word list.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

namespace {

const QString kFixtures = QStringLiteral(LEXIDOR_TEST_DIR "/tools/fixtures/");

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome RunBuilder(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(LEXIDOR_DICOBUILD), args);
    Outcome r;
    if (!p.waitForFinished(60000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

std::map<int, QByteArray> ReadDictionaries(const QString& dir) {
    std::map<int, QByteArray> files;
    for (int n = 3; n <= 8; ++n) {
        QFile f(dir + QString("/%1dico.dmp").arg(n));
        files[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    return files;
}

} // namespace

QStringList BuilderArgs(const QString& out) {
    return {"--lexicon",   kFixtures + "dicobuild_lexicon_a.txt",
            "--lexicon",   kFixtures + "dicobuild_lexicon_b.txt",
            "--alone",     kFixtures + "dicobuild_alone.txt",
            "--refuse",    kFixtures + "dicobuild_refuse.txt",
            "--later",     kFixtures + "dicobuild_later.txt",
            "--as-lemma",  kFixtures + "dicobuild_as_lemma.txt",
            "--frequency", kFixtures + "dicobuild_frequency.txt",
            "--out",       out};
}

TEST(Dicobuild, KeepsWordsTwoLexiconsAttestFamiliarFirst) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QStringList args = BuilderArgs(out.path());
    const Outcome run = RunBuilder(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // Accents and ligatures folded (été, œuvre, cæcum), and a word spelt
    // two ways counts as one (ete). A proper noun (Paris), an abbreviation
    // (etc.), a hyphenated word, broken UTF-8 and lengths outside 3 to 8 are
    // left out; so are the words one lexicon alone attests (déjà), unless
    // they are familiar and may stand alone (texto, not blog: not in the
    // frequency list), and a refused word, however many attest it (cpt).
    // Each file: the familiar words, most common first (maison, manger;
    // texto, table), then the forms of the most common lemmas (chats,
    // tables, mangeons), then in alphabetical order; a word of the later
    // list after them all, though its lemma is common (mangea). A verb's form
    // spelt like a name ranks as its lemma, which the list lacks (rosa).
    const std::map<int, QByteArray> expected = {
        {3, "ETE\n"},
        {4, "CHAT\nROSA\nZEBU\n"},
        {5, "TEXTO\nTABLE\nCHATS\n"},
        {6, "MAISON\nMANGER\nTABLES\nABAQUE\nCAECUM\nOEUVRE\nMANGEA\n"},
        {7, ""},
        {8, "MANGEONS\n"},
    };
    const std::map<int, QByteArray> files = ReadDictionaries(out.path());
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(run.out.contains("39 lignes lues, 1 en UTF-8 invalide, 2 avec majuscule, 2 avec "
                                 "un autre caractère, 1 hors de 3 à 8 lettres; 2 mots d'un seul "
                                 "lexique écartés, 1 gardés pour leur fréquence, 1 refusés"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("6dico.dmp: 7 lignes (2 familières)")) << run.out.toStdString();

    // The same input gives the same bytes, whatever the order of the lexicons.
    QStringList swapped = args;
    swapped.swapItemsAt(1, 3);
    ASSERT_EQ(RunBuilder(swapped).exitCode, 0);
    EXPECT_EQ(ReadDictionaries(out.path()), expected);
}

TEST(Dicobuild, ALexiconThatCarriesAnotherCountsOnlyForItsOwnWords) {
    // The third lexicon carries the second whole: déjà, which only those two
    // list, has one attestation, not two; blog, which the first and the third
    // list, keeps two.
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString third = kFixtures + "dicobuild_lexicon_c.txt";
    QStringList args = BuilderArgs(out.path());
    args << "--lexicon" << third;
    ASSERT_EQ(RunBuilder(args).exitCode, 0);
    EXPECT_EQ(ReadDictionaries(out.path())[4], "CHAT\nBLOG\nDEJA\nROSA\nZEBU\n");

    args << "--carries" << third + "=" + kFixtures + "dicobuild_lexicon_b.txt";
    const Outcome run = RunBuilder(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadDictionaries(out.path())[4], "CHAT\nBLOG\nROSA\nZEBU\n");

    // What it carries must be lexicons of the run.
    args.last() = third + "=" + out.filePath("autre.txt");
    const Outcome wrong = RunBuilder(args);
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_TRUE(wrong.err.contains("--carries")) << wrong.err.toStdString();
}

TEST(Dicobuild, AMissingInputFailsWithItsName) {
    // Each input in turn: a lexicon, the list of words that may stand alone,
    // the refused words, the words that come later, those that rank as their
    // lemma, the frequency list.
    for (const int option : {1, 5, 7, 9, 11, 13}) {
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        const QString missing = out.filePath("absent.txt");
        QStringList args = BuilderArgs(out.path());
        args[option] = missing;
        const Outcome run = RunBuilder(args);
        EXPECT_NE(run.exitCode, 0) << args[option - 1].toStdString();
        EXPECT_TRUE(run.err.contains(missing)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out.filePath("8dico.dmp")));
    }
}
