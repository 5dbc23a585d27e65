#include "ui/PrinterSearch.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <memory>

namespace {

// The toolkit's printer listing (GTK 3, which wxWidgets' printing uses), found
// in the program's own libraries: wxWidgets does not offer it, and the
// toolkit's headers are not needed for these five calls.
using GBoolean = int;
using PrinterFunc = GBoolean (*)(void* printer, void* data);
using DestroyNotify = void (*)(void* data);
using EnumeratePrinters = void (*)(PrinterFunc func, void* data, DestroyNotify destroy, GBoolean wait);
using PrinterTest = GBoolean (*)(void* printer);
using PrinterName = const char* (*)(void* printer);

struct Toolkit {
    EnumeratePrinters enumerate = nullptr;
    PrinterTest isDefault = nullptr;
    PrinterTest isVirtual = nullptr;
    PrinterName name = nullptr;
    bool Ok() const { return enumerate && isDefault && isVirtual && name; }
};

Toolkit FindToolkit()
{
    Toolkit t;
    t.enumerate = reinterpret_cast<EnumeratePrinters>(::dlsym(RTLD_DEFAULT, "gtk_enumerate_printers"));
    t.isDefault = reinterpret_cast<PrinterTest>(::dlsym(RTLD_DEFAULT, "gtk_printer_is_default"));
    t.isVirtual = reinterpret_cast<PrinterTest>(::dlsym(RTLD_DEFAULT, "gtk_printer_is_virtual"));
    t.name = reinterpret_cast<PrinterName>(::dlsym(RTLD_DEFAULT, "gtk_printer_get_name"));
    return t;
}

// What the listing has told so far. It outlives the search: a listing cut
// short by the wait goes on reporting until the toolkit ends it.
struct Listing {
    Toolkit toolkit;
    bool finished = false;
    bool stopped = false;
    std::string defaultPrinter;
    std::string firstPrinter;
};

GBoolean OnPrinter(void* printer, void* data)
{
    Listing& listing = **static_cast<std::shared_ptr<Listing>*>(data);
    if (listing.stopped || listing.toolkit.isVirtual(printer)) return listing.stopped;
    const char* name = listing.toolkit.name(printer);
    const std::string text = name ? name : "";
    if (listing.firstPrinter.empty()) listing.firstPrinter = text;
    if (listing.toolkit.isDefault(printer)) {
        listing.defaultPrinter = text;
        return 1;  // enough: stop the listing
    }
    return 0;
}

void OnListingEnded(void* data)
{
    auto* held = static_cast<std::shared_ptr<Listing>*>(data);
    (*held)->finished = true;
    delete held;
}

} // namespace

PrinterSearchResult FindDefaultPrinter(std::chrono::milliseconds wait)
{
    PrinterSearchResult result;
    const Toolkit toolkit = FindToolkit();
    if (!toolkit.Ok() || !wxTheApp) return result;
    auto listing = std::make_shared<Listing>();
    listing->toolkit = toolkit;
    toolkit.enumerate(&OnPrinter, new std::shared_ptr<Listing>(listing), &OnListingEnded, 0);
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!listing->finished && listing->defaultPrinter.empty() && std::chrono::steady_clock::now() < until) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // Whatever the listing still reports after this is ignored.
    listing->stopped = true;
    result.finished = listing->finished;
    if (!listing->defaultPrinter.empty()) {
        result.found = true;
        result.printer = listing->defaultPrinter;
    } else if (listing->finished && !listing->firstPrinter.empty()) {
        result.found = true;
        result.printer = listing->firstPrinter;
    }
    return result;
}
