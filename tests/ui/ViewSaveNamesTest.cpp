// The export prompts under a display, through the one save prompt: the typed
// name gets its extension before the question about an existing file, an
// existing final name is replaced only when the user says Yes, and a folder
// named outside ASCII works for every export.
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "view/ui/ExportCommands.h"
#include "view/ui/MainView.h"
#include "view/ui/ModelExportDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ViewSaveNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadReferenceData());
        ASSERT_TRUE(file_.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
        // A folder with Latin and CJK letters in its name, as a user's may have.
        dir_ = fs::temp_directory_path() / ("quarb_save_names_" + std::to_string(::getpid())) / "Türme 塔";
        fs::create_directories(dir_);
        document_.path = (dir_ / "tower.quarb").string();
        frame_ = new wxFrame(nullptr, wxID_ANY, "main view");
        view_ = new CMainView(frame_);
        // The document whose path the export names propose, as the frame hands it.
        view_->SetDocument(&document_);
        frame_->SetClientSize(600, 700);
        frame_->Show();
        wxTheApp->ProcessPendingEvents();
        view_->SetSize(0, 0, 600, 700);
        view_->SetModel(&model_);
        previousHook_ = SetSaveDialogHook([this](const wxString& folder, const wxString& name) {
            offered.push_back({folder, name});
            if (typed.empty()) return wxString();
            const wxString answer = typed.front();
            typed.erase(typed.begin());
            return answer;
        });
    }
    void TearDown() override
    {
        SetSaveDialogHook(previousHook_);
        frame_->Destroy();
        wxTheApp->ProcessPendingEvents();
        fs::remove_all(dir_.parent_path());
    }
    wxString InFolder(const std::string& name) const { return wxString::FromUTF8((dir_ / name).string()); }

    std::vector<std::pair<wxString, wxString>> offered;
    std::vector<wxString> typed;  // what the user types at each prompt (empty: cancel)
    ScopedFakeServices services_;
    FakeDocument document_;
    SaveDialogHook previousHook_;
    CModelData model_;
    CModelFile file_{&model_};
    fs::path dir_;
    wxFrame* frame_ = nullptr;
    CMainView* view_ = nullptr;
};

} // namespace

TEST_F(ViewSaveNamesTest, EveryExportAddsItsExtensionFirstAndAsksBeforeReplacing)
{
    struct Case {
        int id;
        const char* extension;
    };
    const Case cases[] = {
        {kCmdExportBitmap, "bmp"}, {kCmdExportIgs2D, "igs"}, {kCmdExportIgs3D, "igs"},
        {kCmdExportDxf2D, "dxf"},  {kCmdExportDxf3D, "dxf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const fs::path target = dir_ / (std::string("tower.") + c.extension);
        fs::remove(target);
        services_.messages.shown.clear();
        // The prompt proposes the model's own folder and name.
        offered.clear();
        typed = {InFolder("tower")};
        ASSERT_TRUE(RunExportCommand(*view_, c.id, {}));
        ASSERT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0].first, wxString::FromUTF8(dir_.string()));
        EXPECT_EQ(offered[0].second, wxString::FromUTF8(std::string("tower.") + c.extension));
        ASSERT_TRUE(fs::exists(target));
        EXPECT_TRUE(services_.messages.shown.empty());

        // "tower" again: the final name exists, so the user is asked. No shows
        // the prompt again, and cancelling it writes nothing.
        std::ofstream(target, std::ios::binary) << "the user's own file";
        services_.messages.answers = {MessageResult::No};
        typed = {InFolder("tower"), wxString()};
        ASSERT_TRUE(RunExportCommand(*view_, c.id, {}));
        EXPECT_EQ(ReadBytes(target), "the user's own file");
        ASSERT_EQ(services_.messages.shown.size(), 1u);
        EXPECT_EQ(services_.messages.shown[0].text,
                  "The file " + target.string() + " already exists. Do you want to replace it?");
        EXPECT_TRUE(typed.empty());

        // Yes replaces it.
        services_.messages.answers = {MessageResult::Yes};
        typed = {InFolder("tower")};
        ASSERT_TRUE(RunExportCommand(*view_, c.id, {}));
        EXPECT_NE(ReadBytes(target), "the user's own file");
    }
    // The model exports' dialogs use the same prompt.
    services_.messages.shown.clear();
    CExportSAP2000Dlg sap(frame_, &model_);
    typed = {InFolder("sap")};
    EXPECT_TRUE(sap.OnOk());
    EXPECT_GT(ReadBytes(dir_ / "sap.s2k").size(), 100u);
    // A name typed with the extension in capitals keeps it as typed.
    typed = {InFolder("SAP2.S2K")};
    CExportSAP2000Dlg again(frame_, &model_);
    EXPECT_TRUE(again.OnOk());
    EXPECT_TRUE(fs::exists(dir_ / "SAP2.S2K"));
    EXPECT_FALSE(fs::exists(dir_ / "SAP2.S2K.s2k"));
    // Only the two "has been created" messages: no question about a new name.
    ASSERT_EQ(services_.messages.shown.size(), 2u);
    EXPECT_EQ(services_.messages.shown[0].text, "SAP input file " + (dir_ / "sap.s2k").string() + " has been created.");
    EXPECT_EQ(services_.messages.shown[1].text,
              "SAP input file " + (dir_ / "SAP2.S2K").string() + " has been created.");
}
