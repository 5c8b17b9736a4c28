// Reading a regular file with POSIX calls: the type is checked before the file is opened and
// again on the open descriptor by files::ReadLimited, whose open never waits for a writer.
#include "RegularFile.h"

#include <cerrno>
#include <cstring>

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace veltrano::help {

namespace {

QString SizeText(qint64 bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString TooLarge(qint64 maxBytes) {
    return QStringLiteral("it is larger than %1").arg(SizeText(maxBytes));
}

#ifdef Q_OS_UNIX
// What a path that is not a regular file is, in words.
QString KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(mode)) return QStringLiteral("it is a named pipe (FIFO), not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(mode)) return QStringLiteral("it is a socket, not a file");
    if (S_ISLNK(mode)) return QStringLiteral("it is a symbolic link");
    return QStringLiteral("it is not a regular file");
}

QString ErrnoText(int error) {
    switch (error) {
    case ENOENT: return QStringLiteral("no such file");
    case EACCES: return QStringLiteral("permission denied");
    case ELOOP: return QStringLiteral("it is a symbolic link");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}
#endif

}  // namespace

RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes, Links links) {
    RegularFileRead result;
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    const int statResult = links == Links::Follow ? ::stat(native.constData(), &before)
                                                  : ::lstat(native.constData(), &before);
    if (statResult != 0) {
        result.problem = ErrnoText(errno);
        return result;
    }
    if (!S_ISREG(before.st_mode)) {
        result.problem = KindOf(before.st_mode);
        return result;
    }
    if (before.st_size > maxBytes) {
        result.problem = TooLarge(maxBytes);
        return result;
    }
    // The path may have changed since the look: the read checks the open file once more.
    const files::LimitedRead read =
        files::ReadLimited(native.toStdString(), static_cast<std::size_t>(maxBytes), links);
    switch (read.Failed) {
    case files::LimitedRead::Failure::None:
        result.bytes = QByteArray(read.Bytes.data(), qsizetype(read.Bytes.size()));
        break;
    case files::LimitedRead::Failure::Open:
    case files::LimitedRead::Failure::Read: result.problem = ErrnoText(read.Error); break;
    case files::LimitedRead::Failure::NotRegular: result.problem = KindOf(read.Mode); break;
    case files::LimitedRead::Failure::TooLarge: result.problem = TooLarge(maxBytes); break;  // grew while being read
    }
#else
    QFile file(path);
    if (!file.exists()) {
        result.problem = QStringLiteral("no such file");
    } else if (!file.open(QIODevice::ReadOnly)) {
        result.problem = file.errorString();
    } else if (file.size() > maxBytes) {
        result.problem = TooLarge(maxBytes);
    } else {
        result.bytes = file.read(maxBytes + 1);
        if (result.bytes.size() > maxBytes) {
            result.bytes.clear();
            result.problem = TooLarge(maxBytes);
        }
    }
    Q_UNUSED(links);
#endif
    return result;
}

}  // namespace veltrano::help
