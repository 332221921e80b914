// The program's Windows-1252 texts against Qt's.
#pragma once

#include "runtime/Cp1252.h"

#include <QString>

#include <string>

namespace backends::qt {

inline QString ToQString(const std::string& cp1252) {
    QString s;
    s.reserve(int(cp1252.size()));
    for (unsigned char b : cp1252) s.append(QChar(char16_t(runtime::FromCp1252(b))));
    return s;
}

// Characters the code page lacks become "?".
inline std::string FromQString(const QString& text) {
    return runtime::Utf8ToCp1252(text.toUtf8().toStdString());
}

}  // namespace backends::qt
