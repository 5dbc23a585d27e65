#pragma once
// A model read from model file lines and the main view's state on it, under
// fake services.

#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "view/MainViewState.h"

struct ViewModel {
    ScopedFakeServices services;
    CModelData model;
    CModelFile file{&model};
    C3DPlot plot;
    CMainViewState view{plot};

    // Reads the lines after the file's first line and gives the model to the
    // view, reset; whether the lines read.
    bool Load(const StringList& lines)
    {
        StringList all{"QUARB Input File - Version 9"};
        all.insert(all.end(), lines.begin(), lines.end());
        if (!file.ParseFileLines(all)) return false;
        view.SetModel(&model);
        view.ResetAll();
        return true;
    }
};
