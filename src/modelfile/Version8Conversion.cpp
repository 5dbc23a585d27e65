#include "modelfile/Version8Conversion.h"

#include "model/TextFiles.h"

#include <exception>
#include <new>

bool ConvertVersion8File(const std::string& oldPath, const std::string& newPath, std::string* errorText)
{
    return ConvertVersion8File(oldPath, newPath, DatabaseImportSections(), errorText);
}

bool ConvertVersion8File(const std::string& oldPath, const std::string& newPath,
                         const ImportSectionList& referenceSections, std::string* errorText)
{
    // The caller learns of every failure: a conversion that did not write its
    // file must never be opened as if it had.
    try {
        StringList oldLines;
        ReadTextFile(oldPath, oldLines);

        CImportQuarbFile conversion;
        conversion.ParseLines(oldLines, referenceSections);
        StringList newLines;
        conversion.WriteLines(newLines);

        WriteTextFile(newPath, newLines);
    } catch (const std::bad_alloc&) {
        if (errorText) *errorText = "Not enough memory to convert " + oldPath;
        return false;
    } catch (const std::exception& error) {
        if (errorText) *errorText = error.what();
        return false;
    }
    if (errorText) errorText->clear();
    return true;
}
