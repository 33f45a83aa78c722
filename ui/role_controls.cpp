#include "ui/role_controls.h"

#include <QFile>

QString Native(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

std::string Path(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString Spoken(const char* caption) {
    return QString(caption).remove('&');
}
