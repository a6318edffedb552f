#pragma once
// Facts about the computer the program runs on, for the information window.
// One provider answers for the whole program; a test puts its own in place
// to feed exact values.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

struct TMemoryStatus {
    // Bytes of memory the system manages, and bytes available to programs.
    int64_t TotalPhys = 0;
    int64_t AvailPhys = 0;
};

class TSystemFacts {
  public:
    virtual ~TSystemFacts() = default;
    // Bytes the user may still write on the volume that holds the system; -1
    // when it can't be told.
    virtual int64_t DiskFreeBytes() const = 0;
    // The system's value of that name, nothing when it has none:
    // "Version" (the system's name), "VersionNumber", "RegisteredOwner".
    virtual std::optional<QString> SystemValue(const QString& name) const = 0;
    // The folder for temporary files, ending with '/'; empty when unknown.
    virtual QString TempPath() const = 0;
    // Width and height of the primary screen in pixels.
    virtual QSize ScreenSize() const = 0;
    // The folder of the operating system and the folder of its system
    // libraries; empty when unknown.
    virtual QString WindowsDirectory() const = 0;
    virtual QString SystemDirectory() const = 0;
    virtual TMemoryStatus MemoryStatus() const = 0;
};

// The answers of the Linux system.
class TLinuxSystemFacts : public TSystemFacts {
  public:
    // The space available to the user on the volume of the root '/'.
    int64_t DiskFreeBytes() const override;
    // "Version": the distribution's name (os-release PRETTY_NAME);
    // "VersionNumber": the running kernel's release; "RegisteredOwner": the
    // user's full name from the password database, else the login name.
    std::optional<QString> SystemValue(const QString& name) const override;
    // The user's temporary folder, TMPDIR first.
    QString TempPath() const override;
    QSize ScreenSize() const override;
    // "/usr", where the system's programs and data live.
    QString WindowsDirectory() const override;
    // The folder the system's C library was loaded from.
    QString SystemDirectory() const override;
    // MemTotal and MemAvailable of /proc/meminfo.
    TMemoryStatus MemoryStatus() const override;
};

// The provider in use: the Linux one unless a test has put its own.
const TSystemFacts& SystemFacts();
// Puts a provider in place; nullptr restores the Linux one.
void SetSystemFactsForTesting(const TSystemFacts* facts);

// The memory figures of a /proc/meminfo text, in bytes; MemFree stands in for
// MemAvailable on kernels that don't report it.
TMemoryStatus ParseMemInfo(const QByteArray& text);
// The fields of a password entry that name its user: the login name and the
// comment (the full name first, then other comma-separated fields).
struct TPasswdEntry {
    QString Login;
    QString Comment;
};
// The owner's name from the comment field of a password entry (its first
// comma-separated field), else the login name; nothing when both are empty.
std::optional<QString> OwnerName(const TPasswdEntry& entry);
