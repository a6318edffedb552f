// The facts of the Linux system: the pure readings of the system's texts, and
// the live answers checked against the system's own tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <unistd.h>

#include "platform/system/SystemFacts.h"

namespace {

// Gives a null string when the program can't be started or takes over ten seconds. The exit code
// is not looked at. Trimming drops the final line end, so that one-line answers compare directly.
QString Output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000)) return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

} // namespace

// The name is the part of the comment before its first comma. With ",,," that part is empty and
// the login takes its place; with both empty there is no owner at all.
TEST(SystemFacts, OwnerIsTheFullNameElseTheLogin) {
    struct Case {
        const char* comment;
        const char* login;
        std::optional<QString> owner;
    } cases[] = {
        {"Jean Dupont,Bureau 12,0102030405,", "jdupont", "Jean Dupont"},
        {"Élodie Lefèvre", "elodie", "Élodie Lefèvre"},
        {",,,", "jdupont", "jdupont"},
        {"", "jdupont", "jdupont"},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnerName({.Login = QString::fromUtf8(c.login),
                             .Comment = QString::fromUtf8(c.comment)}),
                  c.owner)
            << c.comment;
}

// The kB figures are multiplied by 1024. A figure that can't be read counts as 0 without spoiling
// the other lines, as "MemTotal: lots" shows. The LL factors matter: 2097152 * 1024 is 2147483648,
// one more than a 32-bit int holds.
TEST(SystemFacts, MemInfoGivesBytesWithFreeMemoryAsTheLastResort) {
    struct Case {
        const char* text;
        int64_t total, available;
    } cases[] = {
        {"MemTotal:       16314372 kB\nMemFree:         1034560 kB\n"
         "MemAvailable:    9876543 kB\nBuffers:          123456 kB\n",
         16314372LL * 1024, 9876543LL * 1024},
        // An old kernel without MemAvailable.
        {"MemTotal:        2097152 kB\nMemFree:          524288 kB\n", 2097152LL * 1024,
         524288LL * 1024},
        {"", 0, 0},
        {"MemTotal: lots\nMemAvailable: 12 kB", 0, 12 * 1024},
    };
    for (const Case& c : cases) {
        const TMemoryStatus m = ParseMemInfo(c.text);
        EXPECT_EQ(m.TotalPhys, c.total) << c.text;
        EXPECT_EQ(m.AvailPhys, c.available) << c.text;
    }
}

TEST(SystemFacts, LinuxAnswersAgreeWithTheSystemsOwnTools) {
    const TLinuxSystemFacts facts;
    EXPECT_EQ(facts.SystemValue("VersionNumber"), Output("uname", {"-r"}));

    const QString freeOutput = Output("free", {"-b"});
    // The second line of the output is the memory row. Once its runs of spaces are reduced to one,
    // field 0 is the label and field 1 the total.
    const QStringList mem = freeOutput.section('\n', 1, 1).simplified().split(' ');
    // Must stop the test here, since mem[1] is read next and a missing tool leaves too few fields.
    ASSERT_GE(mem.size(), 7) << freeOutput.toStdString();
    EXPECT_EQ(facts.MemoryStatus().TotalPhys, mem[1].toLongLong());
    EXPECT_GT(facts.MemoryStatus().AvailPhys, 0);
    EXPECT_LE(facts.MemoryStatus().AvailPhys, facts.MemoryStatus().TotalPhys);

    // Other programs write meanwhile: the two readings agree to within 1 GB.
    const int64_t dfAvail =
        Output("df", {"-B1", "--output=avail", "/"}).section('\n', 1).toLongLong();
    EXPECT_NEAR(double(facts.DiskFreeBytes()), double(dfAvail), 1e9);

    const QString login = Output("id", {"-un"});
    const QString entry = Output("getent", {"passwd", login});
    // In a passwd entry, counted from 0, field 0 is the login and field 4 the comment. OwnerName
    // is checked on its own above, so it can serve as the reference here.
    EXPECT_EQ(facts.SystemValue("RegisteredOwner"),
              OwnerName({.Login = entry.section(':', 0, 0), .Comment = entry.section(':', 4, 4)}));

    EXPECT_EQ(facts.WindowsDirectory(), "/usr");
    const QString libraries = facts.SystemDirectory();
    EXPECT_TRUE(QFileInfo(libraries + "/libc.so.6").exists()) << libraries.toStdString();
    EXPECT_FALSE(libraries.endsWith('/'));
}

TEST(SystemFacts, FreeSpaceIsReadAfreshEachTime) {
    // A file written on the system's volume shows at the next reading.
    QTemporaryFile file(QStringLiteral(LEXIDOR_PROGRAM_DIR "/space-XXXXXX"));
    ASSERT_TRUE(file.open());
    // Writing to another volume would leave the measured free space unchanged, so the test is
    // skipped there.
    if (QStorageInfo(file.fileName()).device() != QStorageInfo(QDir::rootPath()).device())
        GTEST_SKIP() << "the build folder is not on the system's volume";
    const TLinuxSystemFacts facts;
    const int64_t before = facts.DiskFreeBytes();
    file.write(QByteArray(64000000, '\1'));
    file.flush();
    // flush only hands Qt's buffer to the kernel; fsync waits until the data is on the device, so
    // that the blocks are taken before the next reading.
    fsync(file.handle());
    // Only half of the 64,000,000 bytes has to show, which leaves room for other programs freeing
    // space meanwhile.
    EXPECT_LT(facts.DiskFreeBytes(), before - 32000000);
}

TEST(SystemFacts, DistributionNameComesFromOsRelease) {
    QString pretty;
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        // "PRETTY_NAME=" is 12 characters long, hence mid(12); the quotes around the value are
        // then removed.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("PRETTY_NAME="))
                pretty = QString::fromUtf8(line.mid(12)).remove('"');
        // The first file that opens settles it, even if it holds no name. The second is tried only
        // when the first can't be opened.
        break;
    }
    if (pretty.isEmpty())
        EXPECT_EQ(TLinuxSystemFacts().SystemValue("Version"), std::nullopt);
    else
        EXPECT_EQ(TLinuxSystemFacts().SystemValue("Version"), pretty);
}

TEST(SystemFacts, TemporaryFolderHonoursTmpdirAndEndsWithASeparator) {
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("TMPDIR");
    // qgetenv gives an empty array both for an unset variable and for an empty one. This flag
    // tells them apart, so that the end of the test restores the right state.
    const bool had = qEnvironmentVariableIsSet("TMPDIR");
    struct Case {
        std::optional<QString> tmpdir;
        QString path;
    } cases[] = {
        {dir.path(), dir.path() + "/"},
        {dir.path() + "/", dir.path() + "/"},
        {std::nullopt, "/tmp/"},
    };
    // The first two cases differ only by a final slash and expect the same path: a separator is
    // added when missing, never doubled.
    for (const Case& c : cases) {
        if (c.tmpdir)
            qputenv("TMPDIR", c.tmpdir->toLocal8Bit());
        else
            qunsetenv("TMPDIR");
        EXPECT_EQ(TLinuxSystemFacts().TempPath(), c.path);
    }
    if (had)
        qputenv("TMPDIR", saved);
    else
        qunsetenv("TMPDIR");
}
