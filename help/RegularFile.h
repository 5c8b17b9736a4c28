// Reading a whole regular file of bounded size without ever blocking: a named pipe, a device,
// a folder or a socket given in its place is named for what it is and never opened for reading.
#pragma once

#include <QByteArray>
#include <QString>

#include "FileRead.h"

namespace veltrano::help {

struct RegularFileRead {
    QByteArray bytes;
    QString problem;  // empty when read; else why not, as "it is a folder" or "no such file"
    bool ok() const { return problem.isEmpty(); }
};

using files::Links;

// Reads at most maxBytes; a larger file is refused, not cut. With Links::Refuse a symbolic link
// is refused too, so the file read is the one in the folder named.
RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes, Links links = Links::Follow);

}  // namespace veltrano::help
