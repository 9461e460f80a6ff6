// What the window tests share: the fixture files, a file's bytes, and the core's own listing
// that the memo must show and save.
#pragma once

#include "common/separators.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace window_test {

inline QString fixture(const char* name) {
    return QStringLiteral(RETORNO_TEST_DATA "/") + QLatin1String(name);
}

inline QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The core's listing of a file, also when it fails part way: the bytes a save of the unedited
// memo must give back.
inline QByteArray coreListing(const QString& path) {
    returnfile::TextListing listing;
    try {
        returnfile::ListReturnFile(QFile::encodeName(path).toStdString(), listing,
                                   common::systemRegionalSettings());
    } catch (const returnfile::Error&) {
    }
    return QByteArray::fromStdString(listing.text());
}

} // namespace window_test
