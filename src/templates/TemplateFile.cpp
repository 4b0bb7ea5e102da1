/*
 * Walks a template document in one forward pass and collects its entries, counting the templates
 * it has to leave out. Header, label and layouts are read by nested methods sharing one XML
 * reader, so each must leave it where the caller's loop can go on. Attributes remembers malformed
 * values in a flag, which is tested once an element's values are read instead of after each value.
 */
#include "templates/TemplateFile.h"

#include "templates/TemplateLength.h"

#include <QXmlStreamReader>
#include <optional>

namespace {

// Attributes of one element, read the way every template value is read.
class Attributes {
public:
    explicit Attributes(const QXmlStreamAttributes& attributes) : attributes_(attributes) {}

    bool has(const char* name) const { return attributes_.hasAttribute(QLatin1String(name)); }
    QString text(const char* name) const { return attributes_.value(QLatin1String(name)).toString(); }

    // A required length; a malformed one marks the element as malformed.
    double length(const char* name) { return take(templateLengthMm(attributes_.value(QLatin1String(name)))); }
    // A length that may be left out; written, it must be well formed.
    double optionalLength(const char* name, double absent)
    {
        return has(name) ? length(name) : absent;
    }
    double positiveLength(const char* name)
    {
        // A malformed length arrives here as 0, already flagged; zero and negative values that are
        // well formed are flagged below.
        const double value = length(name);
        if (value <= 0)
            malformed_ = true;
        return value;
    }
    int count(const char* name) { return take(templateCount(attributes_.value(QLatin1String(name)))); }

    bool malformed() const { return malformed_; }

private:
    // A failure sets the flag for good and yields zero, so reading can go on; callers must test
    // malformed() before they trust the values.
    template <class T>
    T take(const std::optional<T>& value)
    {
        if (!value) {
            malformed_ = true;
            return T{};
        }
        return *value;
    }

    QXmlStreamAttributes attributes_;
    bool malformed_ = false;
};

// Good for a single read(), since the XML reader only moves forward and the contents build up in a
// member.
class TemplateFileReader {
public:
    explicit TemplateFileReader(const QByteArray& xml) : xml_(xml) {}

    TemplateFileContents read()
    {
        if (xml_.readNextStartElement() && xml_.name() == u"Glabels-templates") {
            while (xml_.readNextStartElement()) {
                if (xml_.name() == u"Template")
                    readTemplate();
                else
                    xml_.skipCurrentElement();
            }
        }
        // Templates completed before an XML error stay in the contents, with this flag beside
        // them.
        contents_.damaged = xml_.hasError();
        return contents_;
    }

private:
    void readTemplate()
    {
        // Comes before the loop, because the attributes belong to the start tag the reader stands
        // on now.
        std::optional<TemplateEntry> entry = templateHeader();
        bool labelSeen = false;
        while (xml_.readNextStartElement()) {
            // Only the first label counts, and none is read for an entry that names an equivalent.
            // Once the entry is reset, the remaining children are just skipped.
            if (entry && entry->equiv.isEmpty() && !labelSeen && xml_.name().startsWith(u"Label-")) {
                labelSeen = true;
                if (!readLabel(*entry))
                    entry.reset();
            } else {
                xml_.skipCurrentElement();
            }
        }
        // When the XML breaks inside a template, it is neither kept nor counted as skipped; read()
        // reports the damage instead.
        if (xml_.hasError())
            return;
        if (entry && (labelSeen || !entry->equiv.isEmpty()))
            contents_.templates.push_back(*entry);
        else
            ++contents_.skipped;
    }

    std::optional<TemplateEntry> templateHeader()
    {
        Attributes attributes(xml_.attributes());
        TemplateEntry entry;
        entry.brand = attributes.text("brand");
        entry.part = attributes.text("part");
        entry.equiv = attributes.text("equiv");
        // Users' own files write the plain name; the installed ones mark it for translation.
        entry.description = attributes.has("description") ? attributes.text("description")
                                                            : attributes.text("_description");
        if (entry.brand.isEmpty() || entry.part.isEmpty())
            return std::nullopt;
        // An entry with an equivalent needs only brand and part; its paper attributes are not
        // looked at.
        if (!entry.equiv.isEmpty())
            return entry;
        entry.paperId = attributes.text("size");
        if (entry.paperId.isEmpty())
            return std::nullopt;
        // Only the size "Other" has its dimensions read here; any other id leaves the paper's
        // width and height unset.
        if (entry.paperId == u"Other") {
            entry.paperWidthMm = attributes.positiveLength("width");
            entry.paperHeightMm = attributes.positiveLength("height");
        }
        if (attributes.malformed())
            return std::nullopt;
        return entry;
    }

    bool readLabel(TemplateEntry& entry)
    {
        // Read before the loop moves the reader off the label's start tag, and remembered so that
        // the children are still consumed when the size is bad.
        const bool sized = labelSize(entry);
        bool layoutsWell = true;
        while (xml_.readNextStartElement()) {
            // readLayout stands first in the && because it must run even after an earlier failure:
            // it moves the reader past the element. One bad layout spoils the whole label.
            if (xml_.name() == u"Layout")
                layoutsWell = readLayout(entry) && layoutsWell;
            else
                xml_.skipCurrentElement();
        }
        return sized && layoutsWell && !entry.layouts.empty();
    }

    bool labelSize(TemplateEntry& entry)
    {
        Attributes attributes(xml_.attributes());
        const QStringView kind = xml_.name();
        if (kind == u"Label-rectangle") {
            entry.shape = LabelShape::Rectangle;
            entry.labelWidthMm = attributes.positiveLength("width");
            entry.labelHeightMm = attributes.positiveLength("height");
            entry.cornerRadiusMm = attributes.optionalLength("round", 0);
        } else if (kind == u"Label-ellipse") {
            entry.shape = LabelShape::Ellipse;
            entry.labelWidthMm = attributes.positiveLength("width");
            entry.labelHeightMm = attributes.positiveLength("height");
        } else if (kind == u"Label-round" || kind == u"Label-cd") {
            entry.shape = kind == u"Label-round" ? LabelShape::Round : LabelShape::Cd;
            // The radius is required even where width and height are written. A radius of 58 mm
            // gives 116 mm both ways; a written width of 60 mm makes it 60 × 116.
            const double diameter = 2 * attributes.positiveLength("radius");
            // A CD label may be clipped to a narrower box.
            entry.labelWidthMm = attributes.optionalLength("width", diameter);
            entry.labelHeightMm = attributes.optionalLength("height", diameter);
        } else {
            // Any other "Label-" kind fails, so its template ends up in the skipped count.
            return false;
        }
        return !attributes.malformed();
    }

    bool readLayout(TemplateEntry& entry)
    {
        // The attributes are copied before the skip moves the reader on; skipping at once leaves
        // it past the element on either return below.
        Attributes attributes(xml_.attributes());
        xml_.skipCurrentElement();
        TemplateLayout layout;
        // The counts come first because they decide whether a pitch is required: without dx, one
        // column gets 0, while three columns make the layout malformed.
        layout.nx = attributes.count("nx");
        layout.ny = attributes.count("ny");
        layout.x0 = attributes.length("x0");
        layout.y0 = attributes.length("y0");
        // A pitch means nothing along a single column or row, and files leave it out there.
        layout.dx = layout.nx == 1 ? attributes.optionalLength("dx", 0) : attributes.length("dx");
        layout.dy = layout.ny == 1 ? attributes.optionalLength("dy", 0) : attributes.length("dy");
        if (attributes.malformed())
            return false;
        entry.layouts.push_back(layout);
        return true;
    }

    QXmlStreamReader xml_;
    TemplateFileContents contents_;
};

}  // namespace

TemplateFileContents readTemplateFile(const QByteArray& xml)
{
    return TemplateFileReader(xml).read();
}
