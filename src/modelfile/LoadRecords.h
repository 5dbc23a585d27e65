#pragma once
// The JOINT LOAD, VSTRING LOAD and WIRE LOAD records: readers, writers and the
// expansion of a joint load for load case ALL. Stateless free functions; the
// readers never fail and report nothing, the writers need no model.

#include "model/Common.h"
#include "model/JointLoad.h"
#include "model/VStringLoad.h"
#include "model/WireLoad.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>
#include <vector>

// The kinds' item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CJointLoad>& JointLoadItemReader();
const RecordItemReader<CVStringLoad>& VStringLoadItemReader();
const RecordItemReader<CWireLoad>& WireLoadItemReader();
// The kinds' writer rows (modelfile/RecordItemWriting.h).
const RecordItemWriter<CJointLoad>& JointLoadItemWriter();
const RecordItemWriter<CVStringLoad>& VStringLoadItemWriter();
const RecordItemWriter<CWireLoad>& WireLoadItemWriter();

std::unique_ptr<CJointLoad> ParseJointLoadLine(const std::string& line);
std::unique_ptr<CVStringLoad> ParseVStringLoadLine(const std::string& line);
std::unique_ptr<CWireLoad> ParseWireLoadLine(const std::string& line);

// Joints are the record's 16-bit labels; an Inc flag is written 1 for any value but 0.
std::string FormatJointLoadLine(const std::string& loadCase, int joint, double fx, double fy, double fz, double mx,
                                double my, double mz, int incX, int incY, int incZ, const std::string& comment);
std::string FormatJointLoadLine(const CJointLoad& load, const std::string& comment);

std::string FormatVStringLoadLine(const std::string& loadCase, int jnt1, int jnt2, double angle, double h, double px,
                                  double py, double pz, int incX, int incY, int incZ, const std::string& comment);
std::string FormatVStringLoadLine(const CVStringLoad& load, const std::string& comment);

std::string FormatWireLoadLine(const std::string& loadCase, const std::string& attach, double fx, double fy,
                               double fz, const std::string& comment);
std::string FormatWireLoadLine(const CWireLoad& load, const std::string& comment);

// True for the load-case label ALL in any letter case (blanks around it ignored).
bool IsAllLoadCasesLabel(const std::string& label);

// The label a JOINT LOAD line contributes to the model's load-case label list:
// the record's label, or empty for ALL, which the body's adder expands over the
// list and which names no load case of its own.
std::string LoadCaseLabelForList(const std::string& label);

// A joint load for ALL as one joint load per label of the list (ALL itself
// skipped), each read back from the line written for it without comment, in
// list order. Any other joint load gives a single load read from the line.
std::vector<std::unique_ptr<CJointLoad>> ExpandJointLoadLine(const std::string& line, const StringList& loadCaseLabels);
