#pragma once
// A list of byte strings (the ANSI code page, read as Latin-1) that can be
// loaded from a text file. The game reads dictionary files of tens of
// thousands of lines into it several times per round, so the lines live in
// one byte buffer with their offsets, and a QString is built only when a line
// is asked for as one.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

class TStringList {
  public:
    // Replaces the content with the lines of the file. A line ends at CR, LF
    // or CR LF; a line end at the very end adds no empty line; a NUL byte ends
    // the text. Lines are kept byte for byte. When the file can't be opened or
    // read, the list is left empty and EFOpenError is raised with
    // "Ne peut ouvrir le fichier <absolute path>".
    void LoadFromFile(const QString& path);
    // The same, but a file that can't be opened or read only returns false.
    bool TryLoadFromFile(const QString& path);

    int Count() const { return static_cast<int>(FLines.size()); }
    // Line i as text, one character per byte (Latin-1). An index outside the
    // list raises "Index de liste hors limites (i)".
    QString Strings(int i) const;
    // Line i as bytes, without copying or checking i. Valid until the list is
    // next changed.
    std::string_view Bytes(int i) const {
        const Line& l = FLines[static_cast<size_t>(i)];
        return {FData.constData() + l.begin, l.end - l.begin};
    }

    // The index of the first line whose bytes satisfy pred, or -1. Faster
    // than calling Bytes for each line in a loop of one's own.
    template <typename Pred> int FindFirst(Pred pred) const {
        const char* const base = FData.constData();
        const Line* const lines = FLines.data();
        const size_t n = FLines.size();
        for (size_t i = 0; i < n; ++i) {
            const Line l = lines[i];
            if (pred(std::string_view(base + l.begin, l.end - l.begin))) return static_cast<int>(i);
        }
        return -1;
    }

    void Clear();
    // Appends a line; characters beyond Latin-1 are stored as '?', as the
    // ANSI conversion does.
    void Add(const QString& s);

    // All lines, each followed by a line feed.
    QString Text() const;
    // Replaces the content with the lines of the text, by the same rules as
    // LoadFromFile (the text is first converted to bytes as Add does).
    void SetText(const QString& text);

  private:
    struct Line {
        uint32_t begin;
        uint32_t end;
    };

    void SplitLines();

    QByteArray FData;
    std::vector<Line> FLines;
};
