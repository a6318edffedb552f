#pragma once
// The clipboard.
#include <QString>

class TClipboard {
  public:
    // The clipboard's plain text; setting it replaces the whole contents.
    QString AsText() const;
    void SetAsText(const QString& text);
};

TClipboard* Clipboard();
