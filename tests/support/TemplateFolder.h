#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A folder of template library files made by a test, removed afterwards.
class TemplateFolder {
public:
    QString path() const { return dir_.path(); }
    void write(const QString& name, const QByteArray& bytes) const;
    // Writes the templates inside the root element of a templates file.
    void writeTemplates(const QString& name, const QString& templates) const;
    // A paper sizes file with A4 and US Letter.
    void writePaperSizes() const;

    // A templates file holding these templates.
    static QByteArray templatesFile(const QString& templates);
    // A rectangle template of one layout, lengths in millimetres.
    static QString rectangle(const QString& brand, const QString& part, const QString& label,
                             const QString& layout, const QString& paper = QStringLiteral("A4"));

private:
    QTemporaryDir dir_;
};
