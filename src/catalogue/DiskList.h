#pragma once

#include "text/LineTexts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A line inside a root folder stands in the list behind this indent.
inline const QString SubEntryIndent = QStringLiteral("   ");

// Appends a line's text as the main window shows it: a sub-entry's name behind SubEntryIndent.
void appendLineText(LineTexts& texts, int level, QStringView name);

// One list line of a scan: level 0 for an entry of the root, 1 for one inside it.
struct CatalogueLine {
    int level = 0;
    QString name;
    friend bool operator==(const CatalogueLine&, const CatalogueLine&) = default;
};

// A disk's list as the main window shows it: each line's text, a sub-entry's behind
// SubEntryIndent, and a byte a line for its level. A scan hands over the list model's own
// texts, shared, so the catalogue's copy of a list costs a byte a line, not every name again.
class DiskList {
public:
    DiskList() = default;
    // The texts must be the lines' texts as append would make them.
    DiskList(LineTexts texts, QByteArray levels) : texts_(std::move(texts)), levels_(std::move(levels)) {}
    DiskList(std::initializer_list<CatalogueLine> lines);
    DiskList(const QList<CatalogueLine>& lines);  // NOLINT: a list of lines is a disk's list

    void reserve(qsizetype lines);
    void append(int level, const QString& name);
    qsizetype size() const { return texts_.size(); }
    bool isEmpty() const { return texts_.isEmpty(); }
    int level(qsizetype position) const { return uchar(levels_.at(position)); }
    // The line's name, its indent left out.
    QStringView name(qsizetype position) const;
    const LineTexts& texts() const { return texts_; }
    const QByteArray& levels() const { return levels_; }
    QList<CatalogueLine> lines() const;

    friend bool operator==(const DiskList&, const DiskList&) = default;

private:
    LineTexts texts_;
    QByteArray levels_;
};
