/*
 * Builds report paths from the document passed in, swapping or adding the extension, and sends
 * trace messages before and after a listener is installed.
 */
#include "model/Services.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Services, ModelPathWithExtension)
{
    EXPECT_EQ(GetModelPathWithExtension(nullptr, "rpt"), "");

    FakeDocument doc("/towers/t1/Tower A.quarb");
    // Another open document changes nothing: the caller names its own.
    FakeDocument other("/elsewhere/other.quarb");
    EXPECT_EQ(GetModelPathWithExtension(&doc, "rpt"), "/towers/t1/Tower A.rpt");
    EXPECT_EQ(GetModelPathWithExtension(&other, "rpt"), "/elsewhere/other.rpt");
    EXPECT_EQ(GetModelPathWithExtension(&doc, ".rpt"), "/towers/t1/Tower A.rpt");

    // The dot belongs to the folder, so the extension is appended to the name and t1.d stays
    // whole.
    doc.path = "/towers/t1.d/noext";
    EXPECT_EQ(GetModelPathWithExtension(&doc, "rpt"), "/towers/t1.d/noext.rpt");

    doc.path.clear();
    // An empty document path falls back to untitled in the current folder, while a null document
    // gives an empty string.
    EXPECT_EQ(GetModelPathWithExtension(&doc, "rpt"), (std::filesystem::current_path() / "untitled.rpt").string());
}

TEST(Services, TraceWithoutListenerIsDropped)
{
    LogMessage("Memory - %s", "analysis complete");
    ScopedFakeServices services;
    LogMessage("Process - %d", 7);
    ASSERT_EQ(services.trace.lines.size(), 1u);
    EXPECT_EQ(services.trace.lines[0], "Process - 7");
}
