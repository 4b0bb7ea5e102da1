#pragma once

#include <QString>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <optional>

enum class Command {
    List, Label, Labels, MoCase, CdCase, Sheets, Find, CatalogueList, CatalogueExport, CatalogueRemove,
    CatalogueCopy, Help, Version
};
enum class ListFormat { Text, Csv, Json };

// What one call of miltena-label asks for.
struct Request {
    Command command = Command::Help;
    QString drive;   // "F:" when a drive letter is given
    QString folder;  // --folder DIR otherwise
    bool plainFiles = false;
    bool rootOnly = false;
    bool saveTitle = false;
    bool noCatalogue = false;  // the scan and its print are not kept in the catalogue
    std::optional<QString> title;
    std::optional<QString> sheet;
    int position = -1;  // the label's position, from 0
    QString output;     // -o FILE.pdf
    std::optional<QString> printer;
    std::optional<QString> paper;  // --paper NAME, a printer's paper by its PWG or PPD name
    ListFormat format = ListFormat::Text;
    QString findText;    // find TEXT
    int64_t diskId = 0;  // catalogue export|remove ID
    QList<int64_t> diskIds;  // labels ID…
    bool nextFree = false;   // labels --next-free: from the sheet's first label not used
    QString catalogue;       // --catalogue: a URI or an SQLite file in place of the folder's own
    QString copyFrom;        // catalogue copy --from
    QString copyTo;          // catalogue copy --to

    bool usesCatalogue() const { return command == Command::Find || command == Command::CatalogueList
                                        || command == Command::CatalogueExport
                                        || command == Command::CatalogueRemove
                                        || command == Command::CatalogueCopy; }

    bool scans() const { return !drive.isEmpty() || !folder.isEmpty(); }
    bool prints() const { return command == Command::Label || command == Command::Labels
                                 || command == Command::MoCase || command == Command::CdCase; }
};

// The request, or the reason the arguments are not one (a usage error).
struct ParsedCommandLine {
    std::optional<Request> request;
    QString error;
};

// The arguments after the program's name.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// The text of --help.
QString usageText();
