#include "app/ModelDocument.h"

#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(ModelDocument, NewModelComesFromTheTemplate)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ASSERT_TRUE(doc.New());
    EXPECT_EQ(GetActiveDoc(), &doc);
    EXPECT_EQ(doc.Model().LoadCaseCount(), 1);
    ModelTreeNode tree = doc.BuildTree();
    ASSERT_FALSE(tree.Children.empty());
    EXPECT_EQ(doc.LinesOf(tree.Children[0]).size(), 3u); // General Info, Analysis, Bolt
}

TEST(ModelDocument, OpenKeepsTheModelAndReportsCheckerErrors)
{
    ScopedFakeServices services;
    services.messages.answers.push_back(MessageResult::Ok);
    const auto path = std::filesystem::temp_directory_path() / "quarb_document_test.quarb";
    {
        std::ofstream out(path, std::ios::binary);
        out << "QUARB Input File - Version 9\r\n"
               "General Info = T; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
               "Load Case = 1; Angle = -90; Vel = 0; Bogus = 3;\r\n";
    }
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(path.string(), check));
    EXPECT_FALSE(check.passed);
    EXPECT_TRUE(check.showErrorList);
    EXPECT_EQ(doc.Model().LoadCaseCount(), 1);
    EXPECT_EQ(doc.GetPathName(), path.string());
    std::filesystem::remove(path);
}

TEST(ModelDocument, AMissingFileIsRefused)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ModelFileCheckResult check;
    EXPECT_FALSE(doc.Open("/nonexistent/folder/model.quarb", check));
}
