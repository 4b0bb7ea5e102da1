/*
 * Turns the paper sizes document into a table by id; another root element gives an empty table,
 * and broken XML gives the entries read before the break.
 */
#include "templates/PaperSizes.h"

#include "templates/TemplateLength.h"

#include <QXmlStreamReader>

namespace {

void addPaperSize(const QXmlStreamAttributes& attributes, PaperSizes& sizes)
{
    const QString id = attributes.value(QLatin1String("id")).toString();
    const std::optional<double> width = templateLengthMm(attributes.value(QLatin1String("width")));
    const std::optional<double> height = templateLengthMm(attributes.value(QLatin1String("height")));
    // The first entry with an id wins; later ones are dropped. The lengths are tested for presence
    // before they are dereferenced.
    if (id.isEmpty() || sizes.contains(id) || !width || !height || *width <= 0 || *height <= 0)
        return;
    QString name = attributes.value(QLatin1String("name")).toString();
    if (name.isEmpty())
        name = attributes.value(QLatin1String("_name")).toString();
    sizes.insert(id, PaperSize{name.isEmpty() ? id : name, *width, *height});
}

}  // namespace

PaperSizes readPaperSizes(const QByteArray& xml)
{
    PaperSizes sizes;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"Glabels-paper-sizes")
        return sizes;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"Paper-size")
            addPaperSize(reader.attributes(), sizes);
        // Moves past the entry's end tag; otherwise the next readNextStartElement would meet that
        // tag, return false and end the loop early.
        reader.skipCurrentElement();
    }
    return sizes;
}
