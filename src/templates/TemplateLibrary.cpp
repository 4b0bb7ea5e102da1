#include "templates/TemplateLibrary.h"

#include "files/RegularFile.h"
#include "templates/LayoutGrid.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The largest installed file is a few hundred kilobytes; far more is no templates file.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

const QString kPaperSizesFile = QStringLiteral("paper-sizes.xml");

// The line break keeps the two names apart: brand "A" with part "BC" and brand "AB" with part "C"
// would both be "ABC" without it.
QString keyOf(const QString& brand, const QString& part)
{
    return brand + u'\n' + part;
}

std::optional<QByteArray> readBounded(const QString& path)
{
    return readRegularFile(path, kLargestFile);
}

QStringList templateFilesIn(const QString& folder)
{
    QDir dir(folder);
    QStringList paths;
    // The order by name matters: it decides which file of a folder is read first, and so which of
    // two entries with the same brand and part is kept.
    const QStringList names = dir.entryList({QStringLiteral("*-templates.xml"), QStringLiteral("*.template")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names)
        paths << dir.filePath(name);
    return paths;
}

// A file that cannot be read or is too large passes the search on to the next folder; the first
// one read ends it, whatever it holds. Without any, the result is empty and papers go by their
// ids.
PaperSizes firstPaperSizes(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(kPaperSizesFile);
        if (!QFileInfo(path).isFile())
            continue;
        if (const std::optional<QByteArray> bytes = readBounded(path))
            return readPaperSizes(*bytes);
    }
    return {};
}

// Follows equivalents within the brand to the entry that holds the geometry; -1 when one
// is missing or the chain comes back to itself.
int geometryEntry(const std::vector<TemplateEntry>& entries, const QHash<QString, int>& byKey, int index)
{
    QSet<int> visited;
    while (!entries[size_t(index)].equiv.isEmpty()) {
        if (visited.contains(index))
            return -1;
        // Noted before the step to the next entry, so a chain 4 to 7 to 4 stops when 4 comes up
        // again, and an entry naming itself stops on the second round. An entry without an
        // equivalent never enters the loop and is its own geometry.
        visited.insert(index);
        const TemplateEntry& entry = entries[size_t(index)];
        index = byKey.value(keyOf(entry.brand, entry.equiv), -1);
        if (index < 0)
            return -1;
    }
    return index;
}

Unusable unusableShape(LabelShape shape)
{
    switch (shape) {
    case LabelShape::Round: return Unusable::RoundLabels;
    case LabelShape::Ellipse: return Unusable::EllipticalLabels;
    case LabelShape::Cd: return Unusable::CdLabels;
    // A rectangle is not ruled out by its shape; templateOf still checks whether its layouts make
    // one grid.
    case LabelShape::Rectangle: break;
    }
    return Unusable::None;
}

// The id serves as the name until the paper is found among the known ones. A size written in the
// template wins over the known size; a width of 0 means none was given, and then width and height
// are both taken from the known paper.
void namePaper(LabelTemplate& label, const TemplateEntry& geometry, const PaperSizes& papers)
{
    label.paperId = geometry.paperId;
    label.paperName = geometry.paperId;
    label.paperWidthMm = geometry.paperWidthMm;
    label.paperHeightMm = geometry.paperHeightMm;
    const auto known = papers.constFind(geometry.paperId);
    if (known == papers.constEnd())
        return;
    label.paperName = known->name;
    if (label.paperWidthMm <= 0) {
        label.paperWidthMm = known->widthMm;
        label.paperHeightMm = known->heightMm;
    }
}

// Here own gives the brand and part, while geometry may be the same entry or the end of a chain of
// equivalents. With a null geometry the label returns early, with its names and reason but no
// sizes or grid.
LabelTemplate templateOf(const TemplateEntry& own, const TemplateEntry* geometry, const PaperSizes& papers)
{
    LabelTemplate label;
    label.brand = own.brand;
    label.part = own.part;
    label.description = own.description;
    if (!geometry) {
        label.unusable = Unusable::EquivalentMissing;
        return label;
    }
    if (label.description.isEmpty())
        label.description = geometry->description;
    namePaper(label, *geometry, papers);
    label.shape = geometry->shape;
    label.labelWidthMm = geometry->labelWidthMm;
    label.labelHeightMm = geometry->labelHeightMm;
    label.cornerRadiusMm = geometry->cornerRadiusMm;
    label.grid = gridOfLayouts(geometry->layouts);
    label.unusable = unusableShape(geometry->shape);
    // Checked after the shape, and only while the label is still usable, so a round label keeps
    // its shape as the reason even when it has no single grid either.
    if (label.usable() && !label.grid)
        label.unusable = Unusable::NoSingleGrid;
    return label;
}

void sortByBrandAndPart(std::vector<LabelTemplate>& templates)
{
    // A locale of its own: the C locale's collation knows no numeric order.
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    // Digits compare as numbers, which puts part "L9" before "L10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Parts that differ only in case compare equal here; the stable sort leaves them in the order
    // they were read.
    std::stable_sort(templates.begin(), templates.end(), [&](const LabelTemplate& a, const LabelTemplate& b) {
        if (const int brand = collator.compare(a.brand, b.brand); brand != 0)
            return brand < 0;
        return collator.compare(a.part, b.part) < 0;
    });
}

}  // namespace

QStringList standardTemplateFolders()
{
    QStringList folders;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders << QDir(config).filePath(QStringLiteral("libglabels/templates"));
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).filePath(QStringLiteral("libglabels-3.0/templates"));
    // A folder listed twice would have its files counted twice and its templates counted as hidden
    // by themselves. The first occurrence stays, which preserves the precedence.
    folders.removeDuplicates();
    return folders;
}

std::vector<LabelTemplate> resolveTemplates(const std::vector<TemplateEntry>& entries, const PaperSizes& papers)
{
    // The index is complete before the first entry is resolved, since an equivalent may stand
    // before or after the entry it names.
    QHash<QString, int> byKey;
    for (int i = 0; i < int(entries.size()); ++i)
        byKey.insert(keyOf(entries[size_t(i)].brand, entries[size_t(i)].part), i);
    std::vector<LabelTemplate> templates;
    templates.reserve(entries.size());
    for (int i = 0; i < int(entries.size()); ++i) {
        const int geometry = geometryEntry(entries, byKey, i);
        templates.push_back(templateOf(entries[size_t(i)], geometry < 0 ? nullptr : &entries[size_t(geometry)], papers));
    }
    // From here on a label's position no longer matches that of its entry.
    sortByBrandAndPart(templates);
    return templates;
}

TemplateLibrary readTemplateLibrary(const QStringList& folders)
{
    TemplateLibrary library;
    TemplateCounts& counts = library.counts;
    std::vector<TemplateEntry> entries;
    // Shared by all folders, so an entry in an earlier folder also hides one in a later folder.
    QSet<QString> seen;
    for (const QString& folder : folders) {
        for (const QString& path : templateFilesIn(folder)) {
            ++counts.files;
            const std::optional<QByteArray> bytes = readBounded(path);
            if (!bytes) {
                ++counts.damagedFiles;
                continue;
            }
            TemplateFileContents contents = readTemplateFile(*bytes);
            // A file that broke off counts as damaged, yet the templates before the break are
            // still taken.
            counts.damagedFiles += contents.damaged ? 1 : 0;
            counts.skipped += contents.skipped;
            // Hidden templates are included, so read equals skipped + hidden + usable + unusable.
            // A file with 2 skipped and 10 kept, 3 of them hidden, adds 12 here and 7 to the list.
            counts.read += contents.skipped + int(contents.templates.size());
            for (TemplateEntry& entry : contents.templates) {
                const QString key = keyOf(entry.brand, entry.part);
                if (seen.contains(key)) {
                    ++counts.hidden;
                    continue;
                }
                seen.insert(key);
                entries.push_back(std::move(entry));
            }
        }
    }
    library.templates = resolveTemplates(entries, firstPaperSizes(folders));
    for (const LabelTemplate& label : library.templates)
        ++(label.usable() ? counts.usable : counts.unusable);
    return library;
}
