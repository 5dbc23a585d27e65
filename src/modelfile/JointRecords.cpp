#include "modelfile/JointRecords.h"

#include "modelfile/RecordWriting.h"

#include <cstdint>

const RecordItemReader<CJoint>& JointItemReader()
{
    static const RecordItemReader<CJoint> reader({
        {"Joint", 0, ItemRead::Label, ReadInto<&CJoint::Joint>()},
        {"ICD", 0, ItemRead::Label, ReadInto<&CJoint::ICD>()},
        // Anything but 1 is a secondary joint.
        {"PS", 0, ItemRead::IsOne, ReadInto<&CJoint::PS>()},
        {"X", 0, ItemRead::Real, ReadInto<&CJoint::X>()},
        {"Y", 0, ItemRead::Real, ReadInto<&CJoint::Y>()},
        {"Z", 0, ItemRead::Real, ReadInto<&CJoint::Z>()},
        {"R", 0, ItemRead::Real, ReadInto<&CJoint::R>()},
        {"D", 0, ItemRead::Real, ReadInto<&CJoint::D>()},
        // The two slope joints; an empty element names no joint, so its field keeps
        // what it held (none, unless an earlier SJ item set it), and a third is passed over.
        {"SJ", 0, ItemRead::Label, ReadInto<&CJoint::SJ>(), {}, kReadKeeps, true},
    });
    return reader;
}

const RecordItemReader<CWireAttachment>& WireAttachmentItemReader()
{
    static const RecordItemReader<CWireAttachment> reader({
        {"Wire Attachment", 0, ItemRead::Text, ReadInto<&CWireAttachment::WireAttachment>()},
        // The type as written (FindAttachmentType compares it without case).
        {"Type", 0, ItemRead::Text, ReadInto<&CWireAttachment::Type>()},
        {"Jnt1", 0, ItemRead::Label, ReadInto<&CWireAttachment::Jnt1>()},
        {"Jnt2", 0, ItemRead::Label, ReadInto<&CWireAttachment::Jnt2>()},
        {"Jnt3", 0, ItemRead::Label, ReadInto<&CWireAttachment::Jnt3>()},
        {"Jnt4", 0, ItemRead::Label, ReadInto<&CWireAttachment::Jnt4>()},
        {"Angle", 0, ItemRead::Real, ReadInto<&CWireAttachment::Angle>()},
        {"H", 0, ItemRead::Real, ReadInto<&CWireAttachment::H>()},
    });
    return reader;
}

std::unique_ptr<CJoint> ParseJointLine(const std::string& line, int body, const SharedLine* shared)
{
    auto joint = std::make_unique<CJoint>();
    joint->SourceLine = shared ? *shared : SharedLine(line);
    joint->BodyNumber = static_cast<std::uint16_t>(body);
    JointItemReader().Read(line, *joint);
    return joint;
}

std::unique_ptr<CWireAttachment> ParseWireAttachmentLine(const std::string& line, int body)
{
    auto wa = std::make_unique<CWireAttachment>();
    wa->SourceLine = line;
    wa->BodyNumber = static_cast<std::uint16_t>(body);
    WireAttachmentItemReader().Read(line, *wa);
    return wa;
}

namespace {

// The input checker wants a joint after every comma, so a lone first slope joint is
// written without one; a lone second keeps its comma so that it does not read back as
// the first. Both joints are written without a blank between them.
bool SlopeJointsText(const CJoint& joint, std::string& text)
{
    const bool hasFirst = joint.SJ[0] != kNoSlopeJoint;
    const bool hasSecond = joint.SJ[1] != kNoSlopeJoint;
    if (!hasFirst && !hasSecond) return false;
    text = (hasFirst ? std::to_string(joint.SJ[0]) : std::string()) +
           (hasSecond ? "," + std::to_string(joint.SJ[1]) : std::string());
    return true;
}

} // namespace

// ICD left out at 1 (the usual code) and at 0; PS written as 2 for a secondary joint
// (anything but 1); coordinates, ratio and distance left out only when missing.
const RecordItemWriter<CJoint>& JointItemWriter()
{
    static const RecordItemWriter<CJoint> writer({
        {"Joint", 0, ItemWrite::Integer, WriteFrom<&CJoint::Joint>()},
        {"ICD", 0, ItemWrite::Integer, WriteFrom<&CJoint::ICD>(), ItemLeftOut::ZeroOrUsual, {}, 1},
        {"PS", 0, ItemWrite::Word, WriteFrom<&CJoint::PS>(), ItemLeftOut::Usual, {"2"}, 1},
        {"X", 0, ItemWrite::Real, WriteFrom<&CJoint::X>(), ItemLeftOut::Missing},
        {"Y", 0, ItemWrite::Real, WriteFrom<&CJoint::Y>(), ItemLeftOut::Missing},
        {"Z", 0, ItemWrite::Real, WriteFrom<&CJoint::Z>(), ItemLeftOut::Missing},
        {"R", 0, ItemWrite::Real, WriteFrom<&CJoint::R>(), ItemLeftOut::Missing},
        {"D", 0, ItemWrite::Real, WriteFrom<&CJoint::D>(), ItemLeftOut::Missing},
        {"SJ", 0, ItemWrite::Rule, WriteBy<CJoint>(&SlopeJointsText)},
    });
    return writer;
}

std::string FormatJointLine(int joint, int icd, int primary, double x, double y, double z, double r, double d,
                            int slopeJoint1, int slopeJoint2, const std::string& comment)
{
    CJoint record;
    record.Joint = static_cast<std::uint16_t>(joint);
    record.ICD = static_cast<std::uint16_t>(icd);
    record.PS = primary;
    record.X = x;
    record.Y = y;
    record.Z = z;
    record.R = r;
    record.D = d;
    record.SJ[0] = static_cast<std::uint16_t>(slopeJoint1);
    record.SJ[1] = static_cast<std::uint16_t>(slopeJoint2);
    return JointItemWriter().Write(record, comment);
}

std::string FormatJointLine(const CJoint& joint, const std::string& comment)
{
    return JointItemWriter().Write(joint, comment);
}

// The label as held; the type trimmed (the editors pass one of the six words, a type read
// in another spelling is written as read) and left out when empty; zero joints and reals
// left out.
const RecordItemWriter<CWireAttachment>& WireAttachmentItemWriter()
{
    static const RecordItemWriter<CWireAttachment> writer({
        {"Wire Attachment", 0, ItemWrite::Text, WriteFrom<&CWireAttachment::WireAttachment>()},
        {"Type", 0, ItemWrite::Trimmed, WriteFrom<&CWireAttachment::Type>(), ItemLeftOut::Empty},
        {"Jnt1", 0, ItemWrite::Integer, WriteFrom<&CWireAttachment::Jnt1>(), ItemLeftOut::Zero},
        {"Jnt2", 0, ItemWrite::Integer, WriteFrom<&CWireAttachment::Jnt2>(), ItemLeftOut::Zero},
        {"Jnt3", 0, ItemWrite::Integer, WriteFrom<&CWireAttachment::Jnt3>(), ItemLeftOut::Zero},
        {"Jnt4", 0, ItemWrite::Integer, WriteFrom<&CWireAttachment::Jnt4>(), ItemLeftOut::Zero},
        {"Angle", 0, ItemWrite::Real, WriteFrom<&CWireAttachment::Angle>(), ItemLeftOut::Zero},
        {"H", 0, ItemWrite::Real, WriteFrom<&CWireAttachment::H>(), ItemLeftOut::Zero},
    });
    return writer;
}

std::string FormatWireAttachmentLine(const std::string& label, const std::string& type, int jnt1, int jnt2,
                                     int jnt3, int jnt4, double angle, double h, const std::string& comment)
{
    CWireAttachment attachment;
    attachment.WireAttachment = label;
    attachment.Type = type;
    attachment.Jnt1 = static_cast<std::uint16_t>(jnt1);
    attachment.Jnt2 = static_cast<std::uint16_t>(jnt2);
    attachment.Jnt3 = static_cast<std::uint16_t>(jnt3);
    attachment.Jnt4 = static_cast<std::uint16_t>(jnt4);
    attachment.Angle = angle;
    attachment.H = h;
    return WireAttachmentItemWriter().Write(attachment, comment);
}

std::string FormatWireAttachmentLine(const CWireAttachment& attachment, const std::string& comment)
{
    return WireAttachmentItemWriter().Write(attachment, comment);
}

const std::vector<AttachmentTypeEntry>& AttachmentTypes()
{
    static const std::vector<AttachmentTypeEntry> types = {
        {"S1", "Suspension - Single Joint", 1}, {"S2", "Suspension - Double Joint", 2},
        {"SV", "Suspension - VString", 2},      {"D1", "Deadend - Single Joint", 1},
        {"D2", "Deadend - Double Joint", 2},    {"D4", "Deadend - Four Joint", 4},
    };
    return types;
}

const AttachmentTypeEntry* FindAttachmentType(const std::string& code)
{
    const std::string upper = ToUpper(Trim(code));
    for (const AttachmentTypeEntry& type : AttachmentTypes())
        if (upper == type.code) return &type;
    return nullptr;
}
