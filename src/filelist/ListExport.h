#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct ListModel;

// One line of a scanned list: a root entry (level 0) or one of its sub-entries (level 1),
// numbered from 1 as the cells number them.
struct ListLine {
    int level = 0;
    QString name;  // without the sub-entries' indent
    int number = 0;
};

// The lines of the last scan with their levels; a line is a root entry when it is the next
// name the root listing kept, so a root name that itself begins with blanks stays a root.
QList<ListLine> listLines(const ListModel& list);

// A name as a terminal can show it and a reader take back: each control character as
// \xNN, each bidirectional control as \uNNNN and a backslash as \\, so that no name can
// recolour the terminal, rewrite its lines or pass for another by reversing its letters.
QString terminalText(QStringView text);
// A CSV field, quoted where it holds a comma, a quotation mark or a line end.
QString csvField(const QString& field);
// A JSON string literal, control characters escaped.
QString jsonString(const QString& text);

// The title line, then every line as the cells show it, each ended by a line feed; names
// written as terminalText writes them.
QByteArray listAsText(const QString& title, const ListModel& list);
// The header "level,name,line", then one record per line, fields quoted where they hold a
// comma, a quotation mark or a line end, records ended by CR LF.
QByteArray listAsCsv(const ListModel& list);
// {"title": …, "lines": [{"level": …, "name": …}, …]}.
QByteArray listAsJson(const QString& title, const ListModel& list);
