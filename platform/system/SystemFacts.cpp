#include "platform/system/SystemFacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <dlfcn.h>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

namespace {

// Not owned: whoever sets a provider keeps it alive until it is replaced or reset to nullptr.
const TSystemFacts* g_facts = nullptr;

std::optional<QString> DistributionName() {
    // Qt reads os-release (and the older release files); without any of them
    // it knows no product and names the kernel instead, which is no name.
    if (QSysInfo::productType() == QLatin1String("unknown")) return std::nullopt;
    QString name = QSysInfo::prettyProductName();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> KernelRelease() {
    QString release = QSysInfo::kernelVersion();
    if (release.isEmpty()) return std::nullopt;
    return release;
}

std::optional<QString> UserName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return OwnerName({.Login = QString::fromLocal8Bit(found->pw_name ? found->pw_name : ""),
                      .Comment = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "")});
}

} // namespace

std::optional<QString> OwnerName(const TPasswdEntry& entry) {
    const QString full = entry.Comment.section(QLatin1Char(','), 0, 0).trimmed();
    if (!full.isEmpty()) return full;
    if (!entry.Login.isEmpty()) return entry.Login;
    return std::nullopt;
}

TMemoryStatus ParseMemInfo(const QByteArray& text) {
    TMemoryStatus status;
    int64_t freeBytes = -1, available = -1;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        const QByteArray key = line.left(colon);
        // "MemTotal:       16314372 kB"
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        int64_t value = parts.value(0).toLongLong(&ok);
        if (!ok) continue;
        if (parts.value(1) == "kB") value *= 1024;
        if (key == "MemTotal")
            status.TotalPhys = value;
        else if (key == "MemFree")
            freeBytes = value;
        else if (key == "MemAvailable")
            available = value;
    }
    status.AvailPhys = available >= 0 ? available : qMax<int64_t>(freeBytes, 0);
    return status;
}

int64_t TLinuxSystemFacts::DiskFreeBytes() const {
    // Asked of the file system itself, afresh each time: QStorageInfo looks
    // for "/" among the mounts, and in a chroot none is listed there.
    struct statvfs fs {};
    if (::statvfs("/", &fs) != 0) return -1;
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

std::optional<QString> TLinuxSystemFacts::SystemValue(const QString& name) const {
    if (name == QLatin1String("Version")) return DistributionName();
    if (name == QLatin1String("VersionNumber")) return KernelRelease();
    if (name == QLatin1String("RegisteredOwner")) return UserName();
    return std::nullopt;
}

QString TLinuxSystemFacts::TempPath() const {
    // Qt honours TMPDIR and drops the trailing separator; the line shows it.
    QString path = QDir::tempPath();
    // An empty path stays empty; adding the '/' would turn "unknown" into the root folder.
    if (path.isEmpty()) return path;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

QSize TLinuxSystemFacts::ScreenSize() const {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return QSize(0, 0);
    // Device pixels, as a player counts a resolution.
    const QSize logical = s->size();
    // Qt's size is in logical pixels: 1536 x 864 at a ratio of 1.25 is 1920 x 1080 on the device.
    const qreal ratio = s->devicePixelRatio();
    return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

QString TLinuxSystemFacts::WindowsDirectory() const {
    return QStringLiteral("/usr");
}

QString TLinuxSystemFacts::SystemDirectory() const {
    // The C library is the one every program of the system loads.
    void* symbol = dlsym(RTLD_DEFAULT, "getpwuid_r");
    Dl_info info{};
    // dladdr names the loaded file that contains the function's address; the folder of that file
    // is the answer. Any failed step gives an empty string.
    if (!symbol || dladdr(symbol, &info) == 0 || !info.dli_fname) return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).path();
}

TMemoryStatus TLinuxSystemFacts::MemoryStatus() const {
    QFile f(QStringLiteral("/proc/meminfo"));
    // An unreadable file gives zero for both figures.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return ParseMemInfo(f.readAll());
}

const TSystemFacts& SystemFacts() {
    // Built once, on the first call, and kept for the rest of the run even while a test's provider
    // is in use.
    static const TLinuxSystemFacts system;
    return g_facts ? *g_facts : system;
}

void SetSystemFactsForTesting(const TSystemFacts* facts) {
    g_facts = facts;
}
