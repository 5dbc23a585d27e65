/*
 * Turns model text into a generated model for the checker tests and supplies one small tower as
 * that text, so a test can edit the line list before it is read.
 */
#include "CheckerTestModel.h"

#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"

// Whatever the model held before is dropped, so one model can be read again with changed lines.
// Lines are parsed in list order.
void ReadCheckerModel(CModelData& model, const StringList& lines)
{
    model.ClearAndReset();
    for (const std::string& line : lines) model.ParseLine(line);
    model.ApplyAutoRestraints();
    // Generation happens on first request: ask for every body and configuration.
    for (int b = 1; b <= model.BodyCount(); ++b) model.GetBody(b);
    // Body and configuration numbers start at 1. A number without a record is skipped, and the
    // returned configuration is ignored because the request itself is what triggers generation.
    for (int c = 1; c <= model.ComponentConfigurationCount(); ++c)
        if (CComponentConfiguration* record = model.GetComponentConfiguration(c)) record->GetConfig();
}

StringList CleanModelLines()
{
    // Order matters: joints, members and groups carry no body name, so they follow their Body
    // line. Joints 1 to 4 are pinned, which leaves 12 movements at joints 5 to 8 for the 13
    // members to hold. Member labels repeat the group names L, H, D and P.
    return {
        "General Info = Checker test tower; SType = Standard;",
        "Analysis = Truss;",
        "Bolt = A325, 0.625, 120, N, 2, 1.25, 1.25, D, Y;",
        "Load Case = W; Type = QVR; Angle = 0; Vel = 90;",
        "Body = Tower;",
        "Joint = 1; ICD = 4; X = -5; Y = 5; Z = 0;",
        "Joint = 2; ICD = 4; X = 5; Y = 5; Z = 0;",
        "Joint = 3; ICD = 4; X = 5; Y = -5; Z = 0;",
        "Joint = 4; ICD = 4; X = -5; Y = -5; Z = 0;",
        "Joint = 5; ICD = 4; X = -3; Y = 3; Z = 20;",
        "Joint = 6; ICD = 4; X = 3; Y = 3; Z = 20;",
        "Joint = 7; ICD = 4; X = 3; Y = -3; Z = 20;",
        "Joint = 8; ICD = 4; X = -3; Y = -3; Z = 20;",
        "Member = L; JtA = 1; JtB = 5;",
        "Member = L; JtA = 2; JtB = 6;",
        "Member = L; JtA = 3; JtB = 7;",
        "Member = L; JtA = 4; JtB = 8;",
        "Member = H; JtA = 5; JtB = 6;",
        "Member = H; JtA = 6; JtB = 7;",
        "Member = H; JtA = 7; JtB = 8;",
        "Member = H; JtA = 8; JtB = 5;",
        "Member = D; JtA = 1; JtB = 6;",
        "Member = D; JtA = 2; JtB = 7;",
        "Member = D; JtA = 3; JtB = 8;",
        "Member = D; JtA = 4; JtB = 5;",
        "Member = P; JtA = 5; JtB = 7;",
        "Member Group = L; Section = L3-1/2x3-1/2x1/2; Mat = 1;",
        "Member Group = H; Section = L3-1/2x3-1/2x1/4; Mat = 1;",
        "Member Group = D; Section = L3-1/2x3-1/2x1/4; Mat = 1;",
        "Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1;",
        "Support = 1; Type = Pin;",
        "Support = 2; Type = Pin;",
        "Support = 3; Type = Pin;",
        "Support = 4; Type = Pin;",
        "Joint Load = W; Joint = 5; FX = 1; FY = 1; FZ = -1;",
        "Wind Panel = 1, 2, 6, 5; Dir = T;",
        "Wind Panel = 2, 3, 7, 6; Dir = L;",
        "Component Configuration = C1; Body = Tower;",
    };
}
