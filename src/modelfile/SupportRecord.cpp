#include "modelfile/SupportRecord.h"

#include "modelfile/RecordWriting.h"

const RecordItemReader<CSupport>& SupportItemReader()
{
    // A type word in any case; any other text leaves the type as it was.
    static const RecordItemReader<CSupport> reader({
        {"Support", 0, ItemRead::Label, ReadInto<&CSupport::Support>()},
        {"Type", 0, ItemRead::Code, ReadInto<&CSupport::Type>(), {nullptr, "Pin", "Fixed", "Spring", "SpecDef"}},
        {"Tx", 0, ItemRead::Real, ReadInto<&CSupport::Tx>()},
        {"Ty", 0, ItemRead::Real, ReadInto<&CSupport::Ty>()},
        {"Tz", 0, ItemRead::Real, ReadInto<&CSupport::Tz>()},
        {"Rx", 0, ItemRead::Real, ReadInto<&CSupport::Rx>()},
        {"Ry", 0, ItemRead::Real, ReadInto<&CSupport::Ry>()},
        {"Rz", 0, ItemRead::Real, ReadInto<&CSupport::Rz>()},
    });
    return reader;
}

std::unique_ptr<CSupport> ParseSupportLine(const std::string& line)
{
    auto support = std::make_unique<CSupport>();
    support->SourceLine = line;
    SupportItemReader().Read(line, *support);
    return support;
}

std::string FormatSupportLine(int joint, int type, double tx, double ty, double tz, double rx, double ry, double rz,
                              const std::string& comment)
{
    std::string line = Format("Support = %d;", joint);
    switch (type) {
    case CSupport::kPin: line += " Type = Pin;"; break;
    case CSupport::kFixed: line += " Type = Fixed;"; break;
    case CSupport::kSpring: line += " Type = Spring;"; break;
    case CSupport::kSpecDef: line += " Type = SpecDef;"; break;
    default: break;
    }
    line = AppendDefinedField(line, " Tx = ", kRealItemFormat, tx);
    line = AppendDefinedField(line, " Ty = ", kRealItemFormat, ty);
    line = AppendDefinedField(line, " Tz = ", kRealItemFormat, tz);
    line = AppendDefinedField(line, " Rx = ", kRealItemFormat, rx);
    line = AppendDefinedField(line, " Ry = ", kRealItemFormat, ry);
    line = AppendDefinedField(line, " Rz = ", kRealItemFormat, rz);
    return AppendComment(line, comment);
}

std::string FormatSupportLine(const CSupport& s, const std::string& comment)
{
    return FormatSupportLine(s.Support, s.Type, s.Tx, s.Ty, s.Tz, s.Rx, s.Ry, s.Rz, comment);
}
