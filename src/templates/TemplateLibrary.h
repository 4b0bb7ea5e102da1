#pragma once

#include "templates/LabelTemplate.h"
#include "templates/PaperSizes.h"
#include "templates/TemplateFile.h"

#include <QStringList>
#include <vector>

struct TemplateCounts {
    int files = 0;         // templates files found
    int damagedFiles = 0;  // files cut short, too large or unreadable
    int read = 0;          // templates met in the files
    int usable = 0;
    int unusable = 0;      // listed, but not as a sheet of equal rectangles on one grid
    int skipped = 0;       // left out for a malformed or missing value
    int hidden = 0;        // the same brand and part again in a later file
};

// The label products of every templates file found, sorted by brand and part.
struct TemplateLibrary {
    std::vector<LabelTemplate> templates;
    TemplateCounts counts;

    // Whether any templates file was there at all; without one the chooser says how to
    // get the library.
    bool found() const { return counts.files > 0; }
};

// Where templates files are looked for, in order of precedence: the user's own template
// folder first, then the library's folder under each data folder.
QStringList standardTemplateFolders();

// Reads every "*-templates.xml" (and a user's "*.template") of the folders, and the first
// "paper-sizes.xml" among them for the papers' names and sizes. A brand and part met
// again in a later file is hidden by the first.
TemplateLibrary readTemplateLibrary(const QStringList& folders);

// The entries of all files as the library lists them: equivalents resolved within their
// brand (through chains), layouts merged into one grid, papers named. The first entry of
// a brand and part counts; the entries are expected without such repeats.
std::vector<LabelTemplate> resolveTemplates(const std::vector<TemplateEntry>& entries,
                                            const PaperSizes& papers);
