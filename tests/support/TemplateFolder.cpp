/*
 * Builds the XML of template library files and stores it in a temporary folder. A test joins
 * strings from rectangle(), and writeTemplates() has templatesFile() put them inside the root
 * element before write() stores the bytes.
 */
#include "TemplateFolder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

void TemplateFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile file(QDir(path()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a template file");
}

void TemplateFolder::writeTemplates(const QString& name, const QString& templates) const
{
    write(name, templatesFile(templates));
}

void TemplateFolder::writePaperSizes() const
{
    // One paper is in millimetres and one in inches, so a reader has to convert: 8.5in is 215.9
    // mm.
    write(QStringLiteral("paper-sizes.xml"),
          "<?xml version=\"1.0\"?>\n<Glabels-paper-sizes>\n"
          "  <Paper-size id=\"A4\" _name=\"A4\" pwg_size=\"iso_a4\" width=\"210mm\" height=\"297mm\"/>\n"
          "  <Paper-size id=\"US-Letter\" _name=\"US Letter\" width=\"8.5in\" height=\"11in\"/>\n"
          "</Glabels-paper-sizes>\n");
}

QByteArray TemplateFolder::templatesFile(const QString& templates)
{
    return "<?xml version=\"1.0\"?>\n<Glabels-templates>\n" + templates.toUtf8() + "\n</Glabels-templates>\n";
}

QString TemplateFolder::rectangle(const QString& brand, const QString& part, const QString& label,
                                  const QString& layout, const QString& paper)
{
    // label and layout are raw attribute text, so a caller can leave an attribute out or break
    // one. They fill %4 and %5, while paper, the last parameter, fills %3.
    return QStringLiteral("<Template brand=\"%1\" part=\"%2\" size=\"%3\" _description=\"Rectangular labels\">"
                          "<Meta category=\"label\"/><Label-rectangle id=\"0\" %4><Layout %5/></Label-rectangle>"
                          "</Template>\n")
        .arg(brand, part, paper, label, layout);
}
