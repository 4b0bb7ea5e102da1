#include "CommandLineJobs.h"

#include "ChildProcess.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char* const Printouts[] = {"label", "mo", "cd"};

// None, some two thousand, and some sixty thousand of the 500,000 lines.
struct Query {
    const char* text;
    const char* what;
};
const Query Queries[] = {{"zzz", "nothing"}, {"source_決", "some"}, {"rep", "many"}};

std::string sqliteStart()
{
    return "sqlite3 :memory: 'select 1'";
}

// The FTS5 trigram query find starts with: the disks whose lists hold the text.
std::vector<std::string> shellMatch(const fs::path& catalogue, const std::string& text)
{
    return {"/usr/bin/sqlite3", catalogue.string(),
            "SELECT rowid FROM disk_words WHERE disk_words MATCH '\"" + text + "\"' ORDER BY rowid DESC"};
}

// The same query with what find reads of each disk it matches, the stored lists, written out.
std::vector<std::string> shellLists(const fs::path& catalogue, const std::string& text)
{
    return {"/usr/bin/sqlite3", catalogue.string(),
            "SELECT l.folded FROM disk_words w JOIN disk_lists l ON l.disk = w.rowid WHERE disk_words MATCH '\""
                + text + "\"' ORDER BY w.rowid DESC"};
}

std::vector<std::string> findOf(const CommandLineSetup& setup, const std::string& text)
{
    return {setup.catalogueDisk->commandLine().string(), "find", text};
}

std::vector<std::string> printoutOf(const CommandLineSetup& setup, const std::string& printout)
{
    std::vector<std::string> arguments{setup.printDisk->commandLine().string(), printout, "F:"};
    if (printout == "label")
        arguments.insert(arguments.end(), {"--position", "0"});
    arguments.insert(arguments.end(), {"-o", setup.output.string()});
    return arguments;
}

// The lines a scan of the disk lists, roots with their sub-entries indented, one a line.
void writeItems(const fs::path& disk, const fs::path& items)
{
    std::ofstream out(items);
    std::vector<fs::path> roots(fs::directory_iterator(disk), fs::directory_iterator{});
    std::sort(roots.begin(), roots.end());
    for (const fs::path& root : roots) {
        if (root.filename().string().front() == '.')
            continue;
        out << root.filename().string() << "\n";
        std::vector<fs::path> subs(fs::directory_iterator(root), fs::directory_iterator{});
        std::sort(subs.begin(), subs.end());
        for (const fs::path& sub : subs)
            out << "   " << sub.filename().string() << "\n";
    }
}

size_t linesOf(const std::vector<std::string>& arguments)
{
    ChildProcess child(arguments, {}, true);
    child.wait();
    return size_t(std::count(child.output().begin(), child.output().end(), '\n'));
}

std::string series(const char* figure, const Query& query)
{
    return std::string(figure) + " " + query.text;
}

}  // namespace

void makeCommandLineSetup(CommandLineSetup& setup, const fs::path& top)
{
    setup.items = top / "items.txt";
    setup.output = top / "cli.pdf";
    writeItems(setup.printDisk->disk(), setup.items);
    const fs::path folder = setup.catalogueDisk->programFolder();
    setup.catalogueDisk->forgetCatalogue();
    if (runToEnd({MILTENA_CATALOGUE_BENCH, "fill", folder.string()}) != 0)
        throw std::runtime_error("the catalogue of 1,000 disks could not be filled");
    setup.locateIndex = top / "plocate.db";
    // The paths are the disks' lines, on no file system here: no check that the caller may see them.
    if (runToEnd({"/usr/sbin/plocate-build", "-l", "no", "-p", (folder / "paths.txt").string(),
                  setup.locateIndex.string()}) != 0)
        throw std::runtime_error("plocate-build made no index");
    for (const Query& query : Queries)
        setup.hitCounts.push_back(std::to_string(linesOf(findOf(setup, query.text))) + " hits");
}

void addCommandLineJobs(std::vector<Job>& jobs, const CommandLineSetup& setup)
{
    const std::string label = setup.printDisk->commandLine().string();
    const auto add = [&](const std::string& name, std::vector<std::string> arguments, int status = 0) {
        jobs.push_back({"cli " + name, [name, arguments, status](Series& s) {
                            s["cli " + name].push_back(processMs(arguments, status));
                        }});
    };
    add("sqlite3 start", {"/usr/bin/sqlite3", ":memory:", "select 1"});
    add("version", {label, "--version"});
    add("list", {label, "list", "F:"});
    add("find", {label, "find", "zzz"}, 1);
    add("catalogue", {label, "catalogue", "list"});
    for (const std::string printout : Printouts)
        add(printout, printoutOf(setup, printout));
    add("cdlabelgen", {"/usr/bin/cdlabelgen", "-c", "ディスク", "-f", setup.items.string(), "-o",
                       (setup.output.parent_path() / "cdlabelgen.ps").string()});
    const fs::path catalogue = setup.catalogueDisk->programFolder() / "Catalogue.db";
    for (const Query& query : Queries) {
        const int found = std::string(query.text) == "zzz" ? 1 : 0;
        add(series("find", query), findOf(setup, query.text), found);
        add(series("match", query), shellMatch(catalogue, query.text));
        add(series("lists", query), shellLists(catalogue, query.text));
        add(series("plocate", query),
            {"/usr/bin/plocate", "-d", setup.locateIndex.string(), "-i", "-b", query.text}, found);
    }
}

void addCommandLineRows(Table& table, Series& s, const CommandLineSetup& setup)
{
    table.heading("the command line, whole process; floor: the sqlite3 shell's start, " + sqliteStart());
    const std::vector<double>& start = s["cli sqlite3 start"];
    table.add({"miltena-label --version", "ms", s["cli version"], start, {3.0, 0}});
    table.add({"miltena-label list, 174 lines", "ms", s["cli list"], start, {3.0, 0}});
    table.add({"miltena-label find, one disk, nothing found", "ms", s["cli find"], start, {3.0, 0}});
    table.add({"miltena-label catalogue list, one disk", "ms", s["cli catalogue"], start, {3.0, 0}});
    table.heading("command-line printouts of 174 lines to a PDF; floor: cdlabelgen writing its PostScript");
    const std::map<std::string, std::string> captions{{"label", "label"}, {"mo", "MO insert"}, {"cd", "CD insert"}};
    for (const std::string printout : Printouts)
        table.add({"miltena-label " + printout + ", " + captions.at(printout), "ms", s["cli " + printout],
                   s["cli cdlabelgen"], {1.0, 0}});
    table.heading("find over 1,000 disks of 500 lines, whole process; floors: the sqlite3 shell, plocate");
    for (size_t n = 0; n < std::size(Queries); ++n) {
        const Query& query = Queries[n];
        const std::string what = std::string("find \"") + query.text + "\", " + setup.hitCounts.at(n);
        const std::vector<double>& ours = s["cli " + series("find", query)];
        table.add({what + " vs shell MATCH", "ms", ours, s["cli " + series("match", query)], {1.5, 0}});
        table.add({what + " vs plocate -i -b", "ms", ours, s["cli " + series("plocate", query)], {1.0, 0}});
        table.add({what + " vs shell lists", "ms", ours, s["cli " + series("lists", query)], {}});
    }
}
