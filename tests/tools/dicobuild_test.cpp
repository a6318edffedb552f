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

TEST(Dicobuild, FoldsFiltersAndOrdersTheWords) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QStringList args = {"--words", kFixtures + "dicobuild_words.txt",
                              "--stems", kFixtures + "dicobuild_stems.dic",
                              "--out",   out.path()};
    const Outcome run = RunBuilder(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // Accents and ligatures folded (été, œuvre, cæcum, straße); capitals,
    // hyphens, apostrophes, digits, dots, spaces, broken UTF-8 and lengths
    // outside 3 to 8 left out; ete kept once; base forms first, then plurals
    // of base forms, then the rest, each group in alphabetical order.
    const std::map<int, QByteArray> expected = {
        {3, "ETE\n"},          {4, "CHAT\nDEJA\nZEBU\n"},
        {5, "TABLE\nCHATS\n"}, {6, "MAISON\nMANGER\nTABLES\nCAECUM\nOEUVRE\n"},
        {7, "STRASSE\n"},      {8, "MANGEONS\n"},
    };
    const std::map<int, QByteArray> files = ReadDictionaries(out.path());
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(run.out.contains("26 lignes lues, 2 en UTF-8 invalide, 2 avec majuscule, 5 avec "
                                 "un autre caractère, 3 hors de 3 à 8 lettres, 1 doublons"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("6dico.dmp: 5 lignes")) << run.out.toStdString();

    // The same input gives the same bytes.
    ASSERT_EQ(RunBuilder(args).exitCode, 0);
    EXPECT_EQ(ReadDictionaries(out.path()), expected);
}

TEST(Dicobuild, AMissingInputFailsWithItsName) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString missing = out.filePath("absent.txt");
    const Outcome run = RunBuilder(
        {"--words", missing, "--stems", kFixtures + "dicobuild_stems.dic", "--out", out.path()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(missing)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out.filePath("8dico.dmp")));
}
