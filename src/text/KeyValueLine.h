#pragma once

#include <QString>
#include <optional>

// The key = value lines of the history file's switch line and of the sheet files.
struct KeyValue {
    QString key;
    QString value;
};

// Removes leading and trailing blanks. A blank is the ASCII space only: a tab is not a
// blank, so a key keeps it, and neither is the full-width space U+3000, so a Japanese name
// that begins or ends with one keeps it; every existing sheet file reads as it was written.
QString trimBlanks(const QString& text);

// Nothing for a comment (first character "'"), a line without "=" or one that begins with
// "="; otherwise the trimmed text before the first "=" and the trimmed text after it.
std::optional<KeyValue> parseKeyValue(const QString& line);
