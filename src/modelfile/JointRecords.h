#pragma once
// Reading and writing of JOINT and WIRE ATTACHMENT lines. The readers take any
// line and never report: unknown keys are ignored, numbers are read from their
// leading digits. The writers only format what they are given; the comment is
// the one of the line being rewritten and is kept.

#include "model/Joint.h"
#include "model/WireAttachment.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>
#include <vector>

// The kinds' item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CJoint>& JointItemReader();
const RecordItemReader<CWireAttachment>& WireAttachmentItemReader();
// The kinds' writer rows (modelfile/RecordItemWriting.h).
const RecordItemWriter<CJoint>& JointItemWriter();
const RecordItemWriter<CWireAttachment>& WireAttachmentItemWriter();

// The record keeps shared, when given (the same text as line), as its source
// line; else a copy of line.
std::unique_ptr<CJoint> ParseJointLine(const std::string& line, int body, const SharedLine* shared = nullptr);
std::unique_ptr<CWireAttachment> ParseWireAttachmentLine(const std::string& line, int body);

// Labels and codes are the record's unsigned 16-bit values widened to int: a slope
// joint that is not set is 65535. Coordinates equal to kMissingValue are left out.
std::string FormatJointLine(int joint, int icd, int primary, double x, double y, double z, double r, double d,
                            int slopeJoint1, int slopeJoint2, const std::string& comment);
std::string FormatJointLine(const CJoint& joint, const std::string& comment);

// The joints are the record's 16-bit labels.
std::string FormatWireAttachmentLine(const std::string& label, const std::string& type, int jnt1, int jnt2,
                                     int jnt3, int jnt4, double angle, double h, const std::string& comment);
std::string FormatWireAttachmentLine(const CWireAttachment& attachment, const std::string& comment);

// The wire attachment types, in the order the windows list them, with the text
// the record form and bulk modify show and the number of joints each one uses.
// The one list of them, beside the reader.
struct AttachmentTypeEntry {
    const char* code;  // as written after "Type ="
    const char* text;
    int joints;        // Jnt1 .. JntN are used
};
const std::vector<AttachmentTypeEntry>& AttachmentTypes();
// The entry of a code (letter case ignored), null for any other text.
const AttachmentTypeEntry* FindAttachmentType(const std::string& code);
