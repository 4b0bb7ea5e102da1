#include "cli/LabelArguments.h"

#include <QRegularExpression>
#include <functional>
#include <map>

namespace {

enum Allowed : unsigned {
    Scan = 1,       // drive or folder, --files, --root-only, --title, --save-title, --no-catalogue
    Format = 2,     // --format
    Position = 4,   // --sheet, --position
    Output = 8,     // -o, --printer
    NextFree = 16,  // --next-free
    Home = 32,      // --catalogue
    Copy = 64,      // --from, --to
};

// What the one word after the command names, when it is not a drive.
enum class Operand { Drive, Text, DiskId, DiskIds, None };

// A row of the command table. Operand::Drive also serves commands that take no operand: without
// the Scan group, driveArgument refuses the word.
struct CommandInfo {
    Command command;
    unsigned allowed;
    Operand operand = Operand::Drive;
};

const std::map<QString, CommandInfo>& commands()
{
    static const std::map<QString, CommandInfo> table = {
        {QStringLiteral("list"), {Command::List, Scan | Format | Home}},
        {QStringLiteral("label"), {Command::Label, Scan | Position | Output | Home}},
        {QStringLiteral("labels"), {Command::Labels, Position | NextFree | Output | Home, Operand::DiskIds}},
        {QStringLiteral("mo"), {Command::MoCase, Scan | Output | Home}},
        {QStringLiteral("cd"), {Command::CdCase, Scan | Output | Home}},
        {QStringLiteral("sheets"), {Command::Sheets, 0}},
        {QStringLiteral("find"), {Command::Find, Format | Home, Operand::Text}},
        {QStringLiteral("catalogue list"), {Command::CatalogueList, Format | Home, Operand::Drive}},
        {QStringLiteral("catalogue export"), {Command::CatalogueExport, Format | Home, Operand::DiskId}},
        {QStringLiteral("catalogue remove"), {Command::CatalogueRemove, Home, Operand::DiskId}},
        {QStringLiteral("catalogue copy"), {Command::CatalogueCopy, Copy, Operand::None}},
    };
    return table;
}

// Names match exactly, so CSV in capitals gives nullopt and then the error of setFormat.
std::optional<ListFormat> formatNamed(const QString& name)
{
    if (name == QLatin1String("text"))
        return ListFormat::Text;
    if (name == QLatin1String("csv"))
        return ListFormat::Csv;
    if (name == QLatin1String("json"))
        return ListFormat::Json;
    return std::nullopt;
}

// Reads the arguments of one command into the request; the first error ends it.
class Parser {
public:
    // The command's name takes the first `words` arguments.
    Parser(const QStringList& arguments, const CommandInfo& info, qsizetype words)
        : arguments_(arguments), allowed_(info.allowed), operand_(info.operand),
          name_(arguments.mid(0, words).join(QLatin1Char(' '))), words_(words)
    {
        request_.command = info.command;
    }

    ParsedCommandLine run()
    {
        // An option with a separate value moves index_ on inside take. For list F: --format csv,
        // index_ is 1 at F: and 2 at --format, which uses up 3, so the loop ends at 4.
        for (index_ = words_; index_ < arguments_.size() && error_.isEmpty(); ++index_)
            take(arguments_[index_]);
        // What is missing is looked for only when nothing failed before, so that the first error
        // is the one reported.
        if (error_.isEmpty())
            checkComplete();
        // A half-filled request is dropped here, so a setter may store a value even when it also
        // sets error_.
        if (!error_.isEmpty())
            return {std::nullopt, error_};
        return {request_, QString()};
    }

private:
    void take(const QString& argument)
    {
        QString name = argument;
        inlineValue_.reset();
        if (argument.startsWith(QLatin1String("--")) && argument.contains(QLatin1Char('='))) {
            name = argument.section(QLatin1Char('='), 0, 0);
            inlineValue_ = argument.section(QLatin1Char('='), 1);
        }
        if (name.startsWith(QLatin1Char('-')) && name.size() > 1 && !firstTime(name))
            error_ = QStringLiteral("%1 is given twice").arg(name);
        else if (name == QLatin1String("--files"))
            flag(Scan, request_.plainFiles);
        else if (name == QLatin1String("--root-only"))
            flag(Scan, request_.rootOnly);
        else if (name == QLatin1String("--save-title"))
            flag(Scan, request_.saveTitle);
        else if (name == QLatin1String("--no-catalogue"))
            flag(Scan, request_.noCatalogue);
        else if (name == QLatin1String("--folder"))
            withValue(Scan, [this](const QString& v) { setPlace(QString(), v); });
        else if (name == QLatin1String("--title"))
            withValue(Scan, [this](const QString& v) { request_.title = v; });
        else if (name == QLatin1String("--format"))
            withValue(Format, [this](const QString& v) { setFormat(v); });
        else if (name == QLatin1String("--sheet"))
            withValue(Position, [this](const QString& v) { request_.sheet = v; });
        else if (name == QLatin1String("--position"))
            withValue(Position, [this](const QString& v) { setPosition(v); });
        else if (name == QLatin1String("--next-free"))
            flag(NextFree, request_.nextFree);
        else if (name == QLatin1String("-o") || name == QLatin1String("--output"))
            withValue(Output, [this](const QString& v) { setOutput(v, std::nullopt); });
        else if (name == QLatin1String("--printer"))
            withValue(Output, [this](const QString& v) { setOutput(QString(), v); });
        else if (name == QLatin1String("--paper"))
            withValue(Output, [this](const QString& v) { setPaper(v); });
        else if (name == QLatin1String("--catalogue"))
            withValue(Home, [this, name](const QString& v) { setHome(request_.catalogue, name, v); });
        else if (name == QLatin1String("--from"))
            withValue(Copy, [this, name](const QString& v) { setHome(request_.copyFrom, name, v); });
        else if (name == QLatin1String("--to"))
            withValue(Copy, [this, name](const QString& v) { setHome(request_.copyTo, name, v); });
        else if (name.startsWith(QLatin1Char('-')) && name.size() > 1)
            error_ = QStringLiteral("unknown option %1").arg(name);
        else if (operand_ == Operand::Text)
            setFindText(argument);
        else if (operand_ == Operand::DiskId)
            setDiskId(argument);
        else if (operand_ == Operand::DiskIds)
            addDiskId(argument);
        else if (operand_ == Operand::None)
            error_ = QStringLiteral("unexpected argument %1").arg(argument);
        else
            driveArgument(argument);
    }

    // Whether the option is met for the first time; -o and --output are one option.
    bool firstTime(const QString& name)
    {
        const QString option = name == QLatin1String("--output") ? QStringLiteral("-o") : name;
        if (given_.contains(option))
            return false;
        given_.append(option);
        return true;
    }

    // Sets error_ itself when the group is not allowed, so a caller only has to stop.
    bool allows(unsigned group, const QString& name)
    {
        if ((allowed_ & group) != 0)
            return true;
        error_ = QStringLiteral("%1 does not take %2").arg(name_, name);
        return false;
    }

    void flag(unsigned group, bool& value)
    {
        // A switch can only be turned on: --files=no is an error, not a way to turn it off.
        if (inlineValue_) {
            error_ = QStringLiteral("%1 takes no value").arg(currentName());
            return;
        }
        if (allows(group, currentName()))
            value = true;
    }

    void withValue(unsigned group, const std::function<void(const QString&)>& set)
    {
        const QString name = currentName();
        // Tested before the value is looked for, so an option the command does not take is named
        // as such even when its value is missing too.
        if (!allows(group, name))
            return;
        // An inline value may be empty, as in --title=; the setter decides whether that is an
        // error.
        if (inlineValue_) {
            set(*inlineValue_);
            return;
        }
        // The next argument is taken as the value whatever it looks like: --title --files makes
        // --files the title.
        if (index_ + 1 >= arguments_.size()) {
            error_ = QStringLiteral("%1 needs a value").arg(name);
            return;
        }
        set(arguments_[++index_]);
    }

    // Cuts at the first equals sign, so that messages name --files=yes as --files.
    QString currentName() const { return arguments_[index_].section(QLatin1Char('='), 0, 0); }

    void driveArgument(const QString& argument)
    {
        static const QRegularExpression letter(QStringLiteral("^[A-Za-z]:\\\\?$"));
        if (!letter.match(argument).hasMatch()) {
            error_ = QStringLiteral("unexpected argument %1 (a drive is a letter and a colon, "
                                    "such as F:)").arg(argument);
            return;
        }
        // A command without the Scan group, such as sheets, also comes here with a bare word; a
        // drive is refused by allows.
        if (allows(Scan, argument))
            setPlace(argument.left(2).toUpper(), QString());
    }

    void setFindText(const QString& text)
    {
        if (operandGiven_)
            error_ = QStringLiteral("find takes one text; quote a text with spaces");
        else if (text.trimmed().isEmpty())
            error_ = QStringLiteral("find needs a text to look for");
        // The text is kept with its outer blanks; trimming only serves to refuse a text of blanks
        // alone.
        request_.findText = text;
        operandGiven_ = true;
    }

    void setDiskId(const QString& text)
    {
        bool ok = false;
        // ok is false for a word that is not a whole number or does not fit 64 bits. 0 and
        // negative numbers convert, so they need the test of their own.
        const qlonglong id = text.toLongLong(&ok);
        if (operandGiven_)
            error_ = QStringLiteral("%1 takes one disk number").arg(name_);
        else if (!ok || id <= 0)
            error_ = QStringLiteral("%1 needs a disk number, as catalogue list shows, not %2")
                         .arg(name_, text);
        request_.diskId = id;
        operandGiven_ = true;
    }

    void addDiskId(const QString& text)
    {
        bool ok = false;
        const qlonglong id = text.toLongLong(&ok);
        if (!ok || id <= 0)
            error_ = QStringLiteral("%1 takes disk numbers, as catalogue list shows, not %2").arg(name_, text);
        request_.diskIds.append(id);
    }

    void setPlace(const QString& drive, const QString& folder)
    {
        // A place set earlier makes scans() true, so a second one is refused whichever kind it is,
        // and drive and folder are never both filled.
        if (request_.scans()) {
            error_ = QStringLiteral("give one drive or one --folder");
            return;
        }
        // An empty --folder value comes here with both texts empty. Stored as it is, it would look
        // as if no place had been given.
        if (drive.isEmpty() && folder.isEmpty()) {
            error_ = QStringLiteral("--folder needs a folder");
            return;
        }
        request_.drive = drive;
        request_.folder = folder;
    }

    void setFormat(const QString& value)
    {
        // Giving --format twice is no error; the last one stands.
        if (const std::optional<ListFormat> format = formatNamed(value))
            request_.format = *format;
        else
            error_ = QStringLiteral("--format is text, csv or json, not %1").arg(value);
    }

    void setPosition(const QString& value)
    {
        bool ok = false;
        const int position = value.toInt(&ok);
        // Only the lower end can be tested here, as the number of labels depends on a sheet not
        // yet read. A number too large for an int clears ok.
        if (!ok || position < 0)
            error_ = QStringLiteral("--position is a label number from 0, not %1").arg(value);
        else
            request_.position = position;
    }

    // -o passes a file and no printer, --printer an empty file and a name. They exclude each
    // other, and neither may be given twice.
    void setOutput(const QString& file, const std::optional<QString>& printer)
    {
        if (!request_.output.isEmpty() || request_.printer) {
            error_ = QStringLiteral("give one -o FILE or one --printer NAME");
            return;
        }
        // Past this test either the file or the printer's name is not empty, so a printer in the
        // request always has a name.
        if (file.isEmpty() && (!printer || printer->isEmpty())) {
            error_ = QStringLiteral("%1 needs a value").arg(currentName());
            return;
        }
        request_.output = file;
        request_.printer = printer;
    }

    // A catalogue is a postgresql:// URI or an SQLite file's path.
    void setHome(QString& home, const QString& option, const QString& value)
    {
        if (value.trimmed().isEmpty())
            error_ = QStringLiteral("%1 needs a catalogue: postgresql://HOST/DATABASE or an SQLite file").arg(option);
        home = value.trimmed();
    }

    void setPaper(const QString& name)
    {
        if (name.trimmed().isEmpty())
            error_ = QStringLiteral("--paper needs a paper name, such as A4 or jpn_hagaki_100x148mm");
        else
            request_.paper = name.trimmed();
    }

    void checkComplete()
    {
        if (operand_ == Operand::Text && !operandGiven_)
            error_ = QStringLiteral("find needs a text to look for");
        else if (operand_ == Operand::DiskId && !operandGiven_)
            error_ = QStringLiteral("%1 needs a disk number, as catalogue list shows").arg(name_);
        else if (operand_ == Operand::DiskIds && request_.diskIds.isEmpty())
            error_ = QStringLiteral("%1 needs disk numbers, as catalogue list shows").arg(name_);
        else if ((allowed_ & NextFree) != 0 && request_.nextFree && request_.position >= 0)
            error_ = QStringLiteral("give --position N or --next-free, not both");
        else if ((allowed_ & NextFree) != 0 && !request_.nextFree && request_.position < 0)
            error_ = QStringLiteral("%1 needs --position N or --next-free").arg(name_);
        else if ((allowed_ & Scan) != 0 && !request_.scans())
            error_ = QStringLiteral("%1 needs a drive (F:) or --folder DIR").arg(name_);
        else if ((allowed_ & Position) != 0 && (allowed_ & NextFree) == 0 && request_.position < 0)
            error_ = QStringLiteral("%1 needs --position N").arg(name_);
        else if ((allowed_ & Copy) != 0 && (request_.copyFrom.isEmpty() || request_.copyTo.isEmpty()))
            error_ = QStringLiteral("%1 needs --from CATALOGUE and --to CATALOGUE").arg(name_);
        else if ((allowed_ & Copy) != 0 && request_.copyFrom == request_.copyTo)
            error_ = QStringLiteral("%1 needs two catalogues, not one").arg(name_);
        else if (request_.paper && !request_.output.isEmpty())
            error_ = QStringLiteral("--paper chooses a printer's paper; -o writes an A4 file");
    }

    const QStringList& arguments_;
    unsigned allowed_;
    Operand operand_;
    QString name_;
    qsizetype words_;
    bool operandGiven_ = false;
    QStringList given_;
    Request request_;
    qsizetype index_ = 0;
    std::optional<QString> inlineValue_;
    // Empty as long as no error was found; the loop in run stops once it is set.
    QString error_;
};

}  // namespace

namespace {

// The other fields keep their defaults, and the arguments after the first match are not checked.
ParsedCommandLine only(Command command)
{
    Request request;
    request.command = command;
    return {request, QString()};
}

}  // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return {std::nullopt, QStringLiteral("no command given")};
    const QString& first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        return only(Command::Help);
    if (first == QLatin1String("--version"))
        return only(Command::Version);
    // The catalogue's commands are two words: "catalogue list".
    const qsizetype words = first == QLatin1String("catalogue") ? 2 : 1;
    if (words == 2 && arguments.value(1) == QLatin1String("--help"))
        return only(Command::Help);
    if (arguments.size() < words)
        return {std::nullopt, QStringLiteral("catalogue needs list, export, remove or copy")};
    const QString name = arguments.mid(0, words).join(QLatin1Char(' '));
    const auto found = commands().find(name);
    if (found == commands().end())
        return {std::nullopt, QStringLiteral("unknown command %1").arg(name)};
    if (arguments.contains(QLatin1String("--help")))
        return only(Command::Help);
    return Parser(arguments, found->second, words).run();
}

QString usageText()
{
    return QStringLiteral(
        "Usage:\n"
        "  miltena-label list   F: | --folder DIR  [--files] [--root-only] [--title TEXT]\n"
        "                       [--format text|csv|json] [--save-title] [--no-catalogue]\n"
        "                       [--catalogue CATALOGUE]\n"
        "  miltena-label label  F: | --folder DIR  [--files] [--root-only] [--title TEXT]\n"
        "                       [--sheet NAME] --position N  [-o FILE.pdf | --printer NAME]\n"
        "                       [--paper NAME] [--save-title] [--no-catalogue]\n"
        "                       [--catalogue CATALOGUE]\n"
        "  miltena-label labels ID... [--sheet NAME] --position N | --next-free\n"
        "                       [-o FILE.pdf | --printer NAME] [--paper NAME]\n"
        "                       [--catalogue CATALOGUE]\n"
        "  miltena-label mo|cd  F: | --folder DIR  [--files] [--root-only] [--title TEXT]\n"
        "                       [-o FILE.pdf | --printer NAME] [--paper NAME] [--save-title]\n"
        "                       [--no-catalogue] [--catalogue CATALOGUE]\n"
        "  miltena-label sheets\n"
        "  miltena-label find TEXT [--format text|csv|json] [--catalogue CATALOGUE]\n"
        "  miltena-label catalogue list [--format text|csv|json] [--catalogue CATALOGUE]\n"
        "  miltena-label catalogue export ID [--format text|csv|json] [--catalogue CATALOGUE]\n"
        "  miltena-label catalogue remove ID [--catalogue CATALOGUE]\n"
        "  miltena-label catalogue copy --from CATALOGUE --to CATALOGUE\n"
        "  miltena-label --help | --version\n"
        "\n"
        "list prints the list a scan of the drive or folder makes; label prints it on the\n"
        "label at position N of the sheet (counted from 0, row by row); mo and cd print the\n"
        "MO-case and CD-case inserts; sheets shows the sheet files with their values.\n"
        "labels prints the lists of the catalogue's disks ID... (as catalogue list shows\n"
        "them) on labels one after another in one document, from position N or from the\n"
        "sheet's first label not yet used (--next-free), on a new page from position 0 when\n"
        "the sheet runs out; each list as it was last printed, else as it was scanned.\n"
        "Each scan, and each printout that was delivered, is kept in the disk catalogue as\n"
        "the window program keeps it, unless --no-catalogue is given.\n"
        "find looks through the disk catalogue the window program keeps of every scan and\n"
        "prints each matching line with its disk's title, scan date and parent folder;\n"
        "catalogue list shows the disks (ID, title, scan date, drive, lines), catalogue\n"
        "export ID prints one disk's list as list does, catalogue remove ID forgets a disk.\n"
        "The catalogue is Catalogue.db in the program folder, or the PostgreSQL server that\n"
        "the folder's Catalogue.conf names (server=postgresql://HOST/DATABASE);\n"
        "--catalogue CATALOGUE names another, a postgresql:// URI or an SQLite file. A URI\n"
        "never holds a password: libpq reads it from ~/.pgpass, PGPASSFILE or a service file.\n"
        "catalogue copy puts every disk, list and print of one catalogue into another; run\n"
        "twice, it doubles nothing.\n"
        "Without -o or --printer, printouts go to the default printer, or, with no printer\n"
        "installed, to a PDF in the program folder whose path is printed.\n"
        "-o FILE replaces a regular file of that name whole once the PDF is complete, or a\n"
        "link of that name (never the file it names), and makes the file when there is none;\n"
        "a folder, FIFO, socket or device of that name is refused. -o - writes the PDF to\n"
        "standard output.\n"
        "A printer prints on its default paper; --paper NAME picks another of its papers by\n"
        "its PWG or PPD name (A4, Letter, jis_b5_182x257mm, jpn_hagaki_100x148mm).\n"
        "Exit status: 0 done, 1 failed (the message on standard error) or find found\n"
        "nothing, 2 usage error.\n");
}
