#pragma once
// Whether the desktop's print service has a printer to print on without a
// dialog, asked with a bounded wait. Printing without a dialog (the command
// line's print) waits for the default printer for as long as the print
// service takes to list its printers; where there is no print service at all
// that is forever, so the command line asks here first.

#include <chrono>
#include <string>

struct PrinterSearchResult {
    bool found = false;      // a real printer to print on: the default one, or the first of a finished list
    bool finished = false;   // every print service listed its printers within the wait
    std::string printer;     // its name when found
};

// Lists the printers of the toolkit's print services while handling the
// program's events, until the default printer is known, every service has
// answered, or `wait` has passed. "Print to File" and other printers that
// only write files never count.
PrinterSearchResult FindDefaultPrinter(std::chrono::milliseconds wait);
