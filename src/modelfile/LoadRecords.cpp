/*
 * Reads and writes three kinds of load line, for joints, V-strings and wires, each through its own
 * static pair of row tables. The parse functions keep the raw line in the record and let the
 * reader fill the rest; the format functions that take loose values first build a temporary
 * record, then use the same writer as the overload that takes a record. ExpandJointLoadLine joins
 * both directions: it parses a joint load meant for all load cases, writes it out again under each
 * usable label and parses each of those lines into a load of its own.
 */
#include "modelfile/LoadRecords.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/RecordNumbers.h"
#include "modelfile/RecordWriting.h"

// A load's Inc flags are only ever set: an element that is not exactly "1" leaves its flag.
const RecordItemReader<CJointLoad>& JointLoadItemReader()
{
    // Inc is a single item with three elements, for X, Y and Z in that order: elements 1, 0, 1 set
    // Inc[0] and Inc[2] and leave Inc[1] as it was. The item names must agree with those in
    // JointLoadItemWriter, because ExpandJointLoadLine reads back what that writer produces.
    static const RecordItemReader<CJointLoad> reader({
        {"Joint Load", 0, ItemRead::Text, ReadInto<&CJointLoad::JointLoad>()},
        {"Joint", 0, ItemRead::Label, ReadInto<&CJointLoad::Joint>()},
        {"FX", 0, ItemRead::Real, ReadInto<&CJointLoad::FX>()},
        {"FY", 0, ItemRead::Real, ReadInto<&CJointLoad::FY>()},
        {"FZ", 0, ItemRead::Real, ReadInto<&CJointLoad::FZ>()},
        {"MX", 0, ItemRead::Real, ReadInto<&CJointLoad::MX>()},
        {"MY", 0, ItemRead::Real, ReadInto<&CJointLoad::MY>()},
        {"MZ", 0, ItemRead::Real, ReadInto<&CJointLoad::MZ>()},
        {"Inc", 0, ItemRead::Flags, ReadInto<&CJointLoad::Inc>()},
    });
    return reader;
}

const RecordItemReader<CVStringLoad>& VStringLoadItemReader()
{
    // Both joints are read as labels but written as plain integers by VStringLoadItemWriter, so a
    // change to either row has to suit the other.
    static const RecordItemReader<CVStringLoad> reader({
        {"VString Load", 0, ItemRead::Text, ReadInto<&CVStringLoad::VStringLoad>()},
        {"Jnt1", 0, ItemRead::Label, ReadInto<&CVStringLoad::Jnt1>()},
        {"Jnt2", 0, ItemRead::Label, ReadInto<&CVStringLoad::Jnt2>()},
        {"Angle", 0, ItemRead::Real, ReadInto<&CVStringLoad::Angle>()},
        {"H", 0, ItemRead::Real, ReadInto<&CVStringLoad::H>()},
        {"PX", 0, ItemRead::Real, ReadInto<&CVStringLoad::PX>()},
        {"PY", 0, ItemRead::Real, ReadInto<&CVStringLoad::PY>()},
        {"PZ", 0, ItemRead::Real, ReadInto<&CVStringLoad::PZ>()},
        {"Inc", 0, ItemRead::Flags, ReadInto<&CVStringLoad::Inc>()},
    });
    return reader;
}

const RecordItemReader<CWireLoad>& WireLoadItemReader()
{
    // The attachment is read as text, not as a joint label, and a wire load has neither moments
    // nor Inc flags.
    static const RecordItemReader<CWireLoad> reader({
        {"Wire Load", 0, ItemRead::Text, ReadInto<&CWireLoad::WireLoad>()},
        {"Attach", 0, ItemRead::Text, ReadInto<&CWireLoad::Attach>()},
        {"FX", 0, ItemRead::Real, ReadInto<&CWireLoad::FX>()},
        {"FY", 0, ItemRead::Real, ReadInto<&CWireLoad::FY>()},
        {"FZ", 0, ItemRead::Real, ReadInto<&CWireLoad::FZ>()},
    });
    return reader;
}

std::unique_ptr<CJointLoad> ParseJointLoadLine(const std::string& line)
{
    auto load = std::make_unique<CJointLoad>();
    // Holds the text exactly as passed in, which for a load made by ExpandJointLoadLine is the
    // generated line and not the ALL line it came from.
    load->SourceLine = line;
    JointLoadItemReader().Read(line, *load);
    return load;
}

std::unique_ptr<CVStringLoad> ParseVStringLoadLine(const std::string& line)
{
    auto load = std::make_unique<CVStringLoad>();
    load->SourceLine = line;
    VStringLoadItemReader().Read(line, *load);
    return load;
}

std::unique_ptr<CWireLoad> ParseWireLoadLine(const std::string& line)
{
    auto load = std::make_unique<CWireLoad>();
    load->SourceLine = line;
    WireLoadItemReader().Read(line, *load);
    return load;
}

// The load case label trimmed; the joint always written; zero forces and moments left out.
// The Inc flags are written 1 or 0 whatever non-zero value is held, since the reader sets a
// flag only from "1".
const RecordItemWriter<CJointLoad>& JointLoadItemWriter()
{
    static const RecordItemWriter<CJointLoad> writer({
        {"Joint Load", 0, ItemWrite::Trimmed, WriteFrom<&CJointLoad::JointLoad>()},
        {"Joint", 0, ItemWrite::Integer, WriteFrom<&CJointLoad::Joint>()},
        {"FX", 0, ItemWrite::Real, WriteFrom<&CJointLoad::FX>(), ItemLeftOut::Zero},
        {"FY", 0, ItemWrite::Real, WriteFrom<&CJointLoad::FY>(), ItemLeftOut::Zero},
        {"FZ", 0, ItemWrite::Real, WriteFrom<&CJointLoad::FZ>(), ItemLeftOut::Zero},
        {"MX", 0, ItemWrite::Real, WriteFrom<&CJointLoad::MX>(), ItemLeftOut::Zero},
        {"MY", 0, ItemWrite::Real, WriteFrom<&CJointLoad::MY>(), ItemLeftOut::Zero},
        {"MZ", 0, ItemWrite::Real, WriteFrom<&CJointLoad::MZ>(), ItemLeftOut::Zero},
        {"Inc", 0, ItemWrite::Flags, WriteFrom<&CJointLoad::Inc>()},
    });
    return writer;
}

// Every value written, zero included, but the Inc flags (as a joint load's).
const RecordItemWriter<CVStringLoad>& VStringLoadItemWriter()
{
    static const RecordItemWriter<CVStringLoad> writer({
        {"VString Load", 0, ItemWrite::Trimmed, WriteFrom<&CVStringLoad::VStringLoad>()},
        {"Jnt1", 0, ItemWrite::Integer, WriteFrom<&CVStringLoad::Jnt1>()},
        {"Jnt2", 0, ItemWrite::Integer, WriteFrom<&CVStringLoad::Jnt2>()},
        {"Angle", 0, ItemWrite::Real, WriteFrom<&CVStringLoad::Angle>()},
        {"H", 0, ItemWrite::Real, WriteFrom<&CVStringLoad::H>()},
        {"PX", 0, ItemWrite::Real, WriteFrom<&CVStringLoad::PX>()},
        {"PY", 0, ItemWrite::Real, WriteFrom<&CVStringLoad::PY>()},
        {"PZ", 0, ItemWrite::Real, WriteFrom<&CVStringLoad::PZ>()},
        {"Inc", 0, ItemWrite::Flags, WriteFrom<&CVStringLoad::Inc>()},
    });
    return writer;
}

std::string FormatJointLoadLine(const std::string& loadCase, int joint, double fx, double fy, double fz, double mx,
                                double my, double mz, int incX, int incY, int incZ, const std::string& comment)
{
    CJointLoad load;
    load.JointLoad = loadCase;
    // The cast keeps the low 16 bits, so joint 65537 would be written as 1 and -1 as 65535.
    // Callers have to pass 0 to 65535.
    load.Joint = static_cast<std::uint16_t>(joint);
    load.FX = fx;
    load.FY = fy;
    load.FZ = fz;
    load.MX = mx;
    load.MY = my;
    load.MZ = mz;
    // The flags are stored as given; an incX of 2 stays 2 in the record and becomes 1 only when
    // the writer puts it on the line.
    load.Inc[0] = incX;
    load.Inc[1] = incY;
    load.Inc[2] = incZ;
    return JointLoadItemWriter().Write(load, comment);
}

// Writes from the record's fields and not from its SourceLine, so changed fields show in the
// result, and a comment that stood on the source line is kept only if the caller passes it in.
std::string FormatJointLoadLine(const CJointLoad& load, const std::string& comment)
{
    return JointLoadItemWriter().Write(load, comment);
}

std::string FormatVStringLoadLine(const std::string& loadCase, int jnt1, int jnt2, double angle, double h, double px,
                                  double py, double pz, int incX, int incY, int incZ, const std::string& comment)
{
    CVStringLoad load;
    load.VStringLoad = loadCase;
    // Both joint numbers are cut to 16 bits, as in FormatJointLoadLine: 70000 would be written as
    // 4464.
    load.Jnt1 = static_cast<std::uint16_t>(jnt1);
    load.Jnt2 = static_cast<std::uint16_t>(jnt2);
    load.Angle = angle;
    load.H = h;
    load.PX = px;
    load.PY = py;
    load.PZ = pz;
    load.Inc[0] = incX;
    load.Inc[1] = incY;
    load.Inc[2] = incZ;
    return VStringLoadItemWriter().Write(load, comment);
}

std::string FormatVStringLoadLine(const CVStringLoad& load, const std::string& comment)
{
    return VStringLoadItemWriter().Write(load, comment);
}

// The labels trimmed; an empty attachment is left out (the input check refuses an empty
// label, and an absent item reads back as the same empty label), so are zero forces.
const RecordItemWriter<CWireLoad>& WireLoadItemWriter()
{
    static const RecordItemWriter<CWireLoad> writer({
        {"Wire Load", 0, ItemWrite::Trimmed, WriteFrom<&CWireLoad::WireLoad>()},
        {"Attach", 0, ItemWrite::Trimmed, WriteFrom<&CWireLoad::Attach>(), ItemLeftOut::Empty},
        {"FX", 0, ItemWrite::Real, WriteFrom<&CWireLoad::FX>(), ItemLeftOut::Zero},
        {"FY", 0, ItemWrite::Real, WriteFrom<&CWireLoad::FY>(), ItemLeftOut::Zero},
        {"FZ", 0, ItemWrite::Real, WriteFrom<&CWireLoad::FZ>(), ItemLeftOut::Zero},
    });
    return writer;
}

std::string FormatWireLoadLine(const std::string& loadCase, const std::string& attach, double fx, double fy,
                               double fz, const std::string& comment)
{
    CWireLoad load;
    load.WireLoad = loadCase;
    load.Attach = attach;
    load.FX = fx;
    load.FY = fy;
    load.FZ = fz;
    return WireLoadItemWriter().Write(load, comment);
}

std::string FormatWireLoadLine(const CWireLoad& load, const std::string& comment)
{
    return WireLoadItemWriter().Write(load, comment);
}

// Surrounding blanks and letter case are ignored but the whole label must match: " all " counts,
// "ALL CASES" and an empty label do not.
bool IsAllLoadCasesLabel(const std::string& label)
{
    return ToUpper(Trim(label)) == "ALL";
}

// A label other than ALL comes back unchanged, blanks included. An empty label also gives an empty
// string, so the result alone does not tell it from ALL.
std::string LoadCaseLabelForList(const std::string& label)
{
    return IsAllLoadCasesLabel(label) ? std::string() : label;
}

// Gives the loads that one JOINT LOAD line stands for, in the order of the labels. A line for a
// single load case gives one load without its label being looked up in loadCaseLabels, so an
// unknown or empty label still passes through.
std::vector<std::unique_ptr<CJointLoad>> ExpandJointLoadLine(const std::string& line, const StringList& loadCaseLabels)
{
    std::vector<std::unique_ptr<CJointLoad>> loads;
    std::unique_ptr<CJointLoad> load = ParseJointLoadLine(line);
    // The load is moved into the result here, so this branch must return before the loop below,
    // which still reads the load's fields.
    if (!IsAllLoadCasesLabel(load->JointLoad)) {
        loads.push_back(std::move(load));
        return loads;
    }
    // Labels "LC1", "", "all", "LC2" give two loads, for LC1 and LC2. A label listed twice gives
    // two loads, and an empty list gives none, so the ALL load itself then disappears from the
    // result.
    for (const std::string& label : loadCaseLabels) {
        // A LOAD CASE may itself be labelled ALL; expanding into it would make
        // another ALL load.
        if (label.empty() || IsAllLoadCasesLabel(label)) continue;
        // Going through text makes each load the same as one read from a line of its own: the
        // label is trimmed, zero forces are left out and the values are those the writer prints.
        // The empty last argument means that a comment on the ALL line is not repeated on its
        // copies.
        const std::string expanded = FormatJointLoadLine(label, load->Joint, load->FX, load->FY, load->FZ, load->MX,
                                                         load->MY, load->MZ, load->Inc[0], load->Inc[1], load->Inc[2],
                                                         std::string());
        // Parsing the new line also sets SourceLine to it, so each load's stored text carries its
        // own load case label and not ALL.
        loads.push_back(ParseJointLoadLine(expanded));
    }
    return loads;
}
