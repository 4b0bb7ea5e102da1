#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of text lines as the program writes them: CP932, every line ended by CR LF.
QByteArray cp932Line(const QString& line);
QByteArray cp932Lines(const QStringList& lines);
