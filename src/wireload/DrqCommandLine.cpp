/*
 * Turns the argument list into a single calculation run without any window. Parsing fills a
 * DrqCommandLine. The run function then swaps in a message service that writes to the error
 * stream, opens the document, turns the tower type and serial numbers into Structure List rows and
 * passes them to the calculation as a request. A failed step ends the run early with its exit
 * code, so the calculation starts only once every name given has been found.
 */
#include "wireload/DrqCommandLine.h"

#include "model/NumberText.h"
#include "model/Services.h"
#include "wireload/CalculationRun.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/DRQDoc.h"
#include "wireload/DRQView.h"

#include <algorithm>
#include <filesystem>

namespace {

// Messages to the error stream; a Yes/No question gets the answer the command
// line chose.
class CConsoleMessages : public IMessageService {
public:
    CConsoleMessages(std::ostream& err, bool yes) : Err(err), Yes(yes) {}
    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon) override
    {
        Err << text << "\n";
        switch (buttons) {
        case MessageButtons::Ok: return MessageResult::Ok;
        case MessageButtons::OkCancel:
            Err << (Yes ? "(answered OK)\n" : "(answered Cancel)\n");
            return Yes ? MessageResult::Ok : MessageResult::Cancel;
        // Both kinds share the answer below the switch, so a question that also offers Cancel gets
        // No without --yes, not Cancel.
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel: break;
        }
        Err << (Yes ? "(answered Yes)\n" : "(answered No)\n");
        return Yes ? MessageResult::Yes : MessageResult::No;
    }

private:
    std::ostream& Err;
    bool Yes;
};

// Progress and errors go to separate streams, so a caller can redirect one without the other.
class CConsoleSink : public ICalculationRunSink {
public:
    CConsoleSink(std::ostream& out, std::ostream& err) : Out(out), Err(err) {}
    void AddProgressLine(const std::string& line) override { Out << line << "\n"; }
    void ShowCalculationErrors(const StringList& errors) override
    {
        Err << "Error detected\n";
        for (const std::string& e : errors) Err << e << "\n";
    }

private:
    std::ostream& Out;
    std::ostream& Err;
};

// Restores the services that were installed before.
class CScopedServices {
public:
    // Keeps the set that InstallServices hands back, so the destructor can reinstall it on
    // whichever return path ends the run.
    explicit CScopedServices(const ServiceSet& services) : Previous(InstallServices(services)) {}
    ~CScopedServices() { InstallServices(Previous); }

private:
    ServiceSet Previous;
};

} // namespace

std::string DrqUsage()
{
    return "Usage: drq --calculate FILE.drq --type LABEL [--serial S]... [--calculations] [--output PATH] [--yes]\n"
           "  --calculate FILE.drq  the wire-load document to calculate\n"
           "  --type LABEL          the tower type (a Label of the Structure Definitions)\n"
           "  --serial S            a structure of that type (repeatable; default: all of them)\n"
           "  --calculations        write the listing of the calculations instead of loads\n"
           "  --output PATH         where a listing goes (default: DRQ.LoadData beside FILE.drq)\n"
           "  --yes                 answer Yes to questions (default: No)\n";
}

bool ParseDrqCommandLine(const std::vector<std::string>& args, DrqCommandLine& line, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value whatever it looks like: in "--type --yes" the tower
        // type becomes "--yes". Advancing the loop's own index keeps the value from being parsed
        // again as an option.
        auto value = [&](std::string& target) {
            if (i + 1 >= args.size()) {
                error = "Missing value after " + a;
                return false;
            }
            target = args[++i];
            return true;
        };
        if (a == "--calculate") {
            line.Calculate = true;
            if (!value(line.DrqPath)) return false;
        } else if (a == "--type") {
            if (!value(line.TowerType)) return false;
        } else if (a == "--serial") {
            std::string serial;
            if (!value(serial)) return false;
            // A serial number given twice is stored twice but selects its rows once, because the
            // list is only searched while the table rows are walked.
            line.Serials.push_back(serial);
        } else if (a == "--output") {
            if (!value(line.OutputPath)) return false;
        } else if (a == "--calculations") {
            line.DisplayCalculations = true;
        } else if (a == "--yes") {
            line.Yes = true;
        } else if (a == "--help" || a == "-h") {
            line.Help = true;
        } else {
            error = "Unknown argument " + a;
            return false;
        }
    }
    if (line.Calculate && line.TowerType.empty()) {
        error = "--calculate needs --type LABEL";
        return false;
    }
    return true;
}

int RunDrqCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    DrqCommandLine line;
    std::string error;
    if (!ParseDrqCommandLine(args, line, error)) {
        err << error << "\n" << DrqUsage();
        return 2;
    }
    // Help takes precedence over a calculation and succeeds on the output stream; arguments that
    // ask for neither count as bad usage and go to the error stream.
    if (line.Help || !line.Calculate) {
        (line.Help ? out : err) << DrqUsage();
        return line.Help ? 0 : 2;
    }

    // Declared before the scoped installation, so it is destroyed after the previous services are
    // back and no installed pointer outlives it. The copy of the current set keeps the other
    // services as they are.
    CConsoleMessages messages(err, line.Yes);
    ServiceSet services = CurrentServices();
    services.messages = &messages;
    CScopedServices scoped(services);

    // Opened only after the console messages are installed, so that what it reports while loading
    // reaches the error stream.
    CDRQDoc document;
    // A file that is not a DRQ document has said so ("Error - invalid file"):
    // nothing after that message would mean anything.
    if (!document.OnOpenDocument(line.DrqPath) || !document.HasValidHeader()) return 1;
    CDRQView view(document);

    StringList types = view.GetTowerTypes();
    if (std::find(types.begin(), types.end(), line.TowerType) == types.end()) {
        err << "The tower type " << line.TowerType << " has no Structure Definition in " << line.DrqPath << ".\n";
        return 1;
    }
    CalculationRunRequest request;
    request.TowerType = line.TowerType;
    request.DisplayCalculations = line.DisplayCalculations;
    StringList found;
    for (const int row : view.GetStructuresOfType(line.TowerType)) {
        // A row without a Serial Number cannot start a structure, since GetStructureRows refuses
        // it as a first row, so it is skipped here.
        const std::string serial = Trim(document.StructureListGrid.GetCellText(row, 1));
        if (serial.empty()) continue;
        if (!line.Serials.empty() && std::find(line.Serials.begin(), line.Serials.end(), serial) == line.Serials.end())
            continue;
        request.SelectedRows.push_back(row);
        found.push_back(serial);
    }
    // One serial number that was not found stops everything: with 12 present and 99 absent,
    // "--serial 12 --serial 99" returns 1 and 12 is not calculated either.
    for (const std::string& serial : line.Serials) {
        if (std::find(found.begin(), found.end(), serial) == found.end()) {
            err << "No structure of tower type " << line.TowerType << " has the serial number " << serial << ".\n";
            return 1;
        }
    }
    // Reached only without --serial, when the type has a definition but no row with a Serial
    // Number uses it.
    if (request.SelectedRows.empty()) {
        err << "No structure has the tower type " << line.TowerType << ".\n";
        return 1;
    }
    // The folder comes from the path as typed: "jobs/a.drq" gives DRQ.LoadData inside jobs, while
    // a bare "a.drq" has an empty parent and gives the current folder.
    request.ListingPath = line.OutputPath.empty()
                              ? (std::filesystem::path(line.DrqPath).parent_path() / "DRQ.LoadData").string()
                              : line.OutputPath;

    CConsoleSink sink(out, err);
    CCalculationRun run(view, GetDRQConfiguration(), sink);
    return run.Run(request) ? 0 : 1;
}
