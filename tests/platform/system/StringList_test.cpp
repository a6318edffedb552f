/*
 * Checks how a TStringList cuts text into lines, whether it comes from a file or a string, and how
 * it gives those lines back. File tests write exact bytes to a temporary folder, load them and
 * compare the resulting lines. Others go through SetText, Add and Text to check the encoding and
 * the index limits. The failure tests first put a line in the list, so that they can tell an
 * emptied list from an untouched one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/system/StringList.h"
#include "platform/system/SysUtils.h"

namespace {

// The file is opened without text mode, so CR, LF and NUL bytes reach the disk unchanged. A failed
// ASSERT leaves only this helper; the calling test goes on.
void WriteBytes(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::vector<std::string> LinesOf(const TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.emplace_back(list.Bytes(i));
    return lines;
}

} // namespace

// LF, CR and CR LF each end one line, and an end at the very end of the text adds no empty line
// after it. LF CR is two ends, so "A\n\rB" gives "A", "" and "B". A NUL byte ends the whole text.
TEST(StringList, LoadFromFileFollowsTheLineRules) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The s suffix keeps the bytes after a NUL. A plain literal would stop there, and "\0AB" would
    // only repeat the empty case.
    std::vector<Case> cases = {
        {"", {}},
        {"ABC", {"ABC"}},
        {"ABC\n", {"ABC"}},
        {"ABC\r\n", {"ABC"}},
        {"ABC\r", {"ABC"}},
        {"A\nB\rC\r\nD", {"A", "B", "C", "D"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"A\n\nB\n", {"A", "", "B"}},
        {"A\n\r\nB", {"A", "", "B"}},
        {"A\r\rB", {"A", "", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {" A \t\n", {" A \t"}},
        {"AB\0CD\nEF"s, {"AB"}},
        {"AB\n\0CD"s, {"AB"}},
        {"\0AB"s, {}},
        {"\xC9T\xC9\n\xFF\x80", {"\xC9T\xC9", "\xFF\x80"}},
        // Long enough to cross the 16-byte blocks of the fast splitter, with a
        // CR LF cut by a block edge.
        {"ABCDEFGHIJKLMNO\r\nPQRSTUVWXYZ0123\r\r\nXYZ",
         {"ABCDEFGHIJKLMNO", "PQRSTUVWXYZ0123", "", "XYZ"}},
    };
    // Many lines, beyond any first buffer size.
    Case many;
    for (int i = 0; i < 20000; ++i) {
        many.lines.push_back(std::to_string(i));
        many.bytes += many.lines.back() + (i % 3 == 0 ? "\r\n" : "\n");
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("lines.txt");
    TStringList list;
    // The first case is an empty file, so this line would show up there if loading added to the
    // list instead of replacing it.
    list.Add("OLD");
    cases.push_back(many);
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        list.LoadFromFile(path);
        EXPECT_EQ(LinesOf(list), c.lines) << "input: " << testing::PrintToString(c.bytes);
    }
}

TEST(StringList, LinesAreLatin1Text) {
    TStringList list;
    list.SetText(QString::fromUtf8("ÉTÉ\r\nça"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), QString::fromUtf8("ÉTÉ"));
    EXPECT_EQ(list.Bytes(0), "\xC9T\xC9");
    EXPECT_EQ(list.Strings(1), QString::fromUtf8("ça"));
    list.Add("MOT");
    EXPECT_EQ(list.Text(), QString::fromUtf8("ÉTÉ\nça\nMOT\n"));
    // Three lines are held, so 3 is the first index past the end.
    EXPECT_THROW(list.Strings(3), Exception);
    EXPECT_THROW(list.Strings(-1), Exception);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, AFreshListTakesTextsThatHoldNoLine) {
    // A list that has never held a byte has no buffer yet: splitting nothing
    // must not touch it (the sanitizer build catches a null pointer handed on).
    const struct {
        QString text;
        int count;
    } cases[] = {{"", 0}, {QString(QChar(0)) + "MOT", 0}, {"\n", 1}, {"\r\r", 2}};
    for (const auto& c : cases) {
        // A new list for each case: a reused one could already have a buffer.
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(list.Count(), c.count) << testing::PrintToString(c.text.toStdString());
        EXPECT_EQ(list.FindFirst([](std::string_view l) { return !l.empty(); }), -1);
    }
    TStringList empty;
    empty.Add("");
    EXPECT_EQ(empty.Strings(0), "");
    // One empty line is not the same as no line: its copy still writes a line end.
    EXPECT_EQ(TStringList(empty).Text(), "\n");
}

TEST(StringList, MissingFileRaisesTheOpenErrorWithTheFullPathAndEmptiesTheList) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TStringList list;
    list.Add("OLD");
    const QString missing = dir.filePath("absent.dmp");
    try {
        list.LoadFromFile(missing);
        // Without this, a load that raises nothing would skip the catch block and pass unnoticed.
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Ne peut ouvrir le fichier " + missing);
    }
    EXPECT_EQ(list.Count(), 0);

    // A relative name is reported with the full path; a folder can't be read.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_THROW(
        {
            try {
                list.LoadFromFile("absent.dmp");
            } catch (const EFOpenError& e) {
                // The message is checked here, then the error is thrown on so that EXPECT_THROW
                // can check its type.
                EXPECT_EQ(e.Message(), "Ne peut ouvrir le fichier " + missing);
                throw;
            }
        },
        EFOpenError);
    // The current directory belongs to the whole process, so it is put back before other tests
    // run.
    QDir::setCurrent(before);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_THROW(list.LoadFromFile(dir.filePath("folder")), EFOpenError);

    // The quiet form refuses the same files, raises nothing and empties the list too.
    for (const QString& bad : {missing, dir.filePath("folder")}) {
        list.Add("OLD");
        EXPECT_FALSE(list.TryLoadFromFile(bad)) << bad.toStdString();
        EXPECT_EQ(list.Count(), 0);
    }
}
