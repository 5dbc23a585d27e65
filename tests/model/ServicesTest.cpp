#include "model/Services.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ActiveDocGuard {
    explicit ActiveDocGuard(IActiveDocument* doc) { SetActiveDoc(doc); }
    ~ActiveDocGuard() { SetActiveDoc(nullptr); }
};

} // namespace

TEST(Services, ModelPathWithExtension)
{
    SetActiveDoc(nullptr);
    EXPECT_EQ(GetModelPathWithExtension("rpt"), "");

    FakeDocument doc("/towers/t1/Tower A.quarb");
    ActiveDocGuard guard(&doc);
    EXPECT_EQ(GetModelPathWithExtension("rpt"), "/towers/t1/Tower A.rpt");
    EXPECT_EQ(GetModelPathWithExtension(".rpt"), "/towers/t1/Tower A.rpt");

    doc.path = "/towers/t1.d/noext";
    EXPECT_EQ(GetModelPathWithExtension("rpt"), "/towers/t1.d/noext.rpt");

    doc.path.clear();
    EXPECT_EQ(GetModelPathWithExtension("rpt"), (std::filesystem::current_path() / "untitled.rpt").string());
}

TEST(Services, TraceWithoutListenerIsDropped)
{
    LogMessage("Memory - %s", "analysis complete");
    ScopedFakeServices services;
    LogMessage("Process - %d", 7);
    ASSERT_EQ(services.trace.lines.size(), 1u);
    EXPECT_EQ(services.trace.lines[0], "Process - 7");
}
