#pragma once
// Generation of bodies and configurations on first request: the seam between
// the model (which decides when) and configuration generation (which decides
// how). The model calls these once per body and once per component
// configuration and marks the result generated; an exception thrown here is
// reported by the model's caller and the result is then null.
//
// Until the generators arrive, a body stays as its records were read and a
// configuration stays as the model created it (empty).

class CModelData;
class CBody;
class CConfig;
class CComponentConfiguration;

// Recovery, joints and members by symmetry code, derived data and limit curves.
void GenerateBody(CModelData& model, CBody& body);
// Copies the body into the configuration and generates the record's legs into it.
void GenerateComponentConfiguration(CModelData& model, CComponentConfiguration& record, CBody& body,
                                    CConfig& config);
