#include "modelfile/SupportRecord.h"

#include "modelfile/ElementRecordReading.h"
#include "modelfile/RecordWriting.h"

std::unique_ptr<CSupport> ParseSupportLine(const std::string& line)
{
    auto support = std::make_unique<CSupport>();
    support->SourceLine = line;
    ForEachRecordItem(line, [&](const std::string& key, const std::string& rawValue) {
        const std::string value = ToUpper(rawValue);
        if (key == "SUPPORT") {
            support->Support = ReadRecordLabel(value);
        } else if (key == "TYPE") {
            if (value == "PIN") support->Type = CSupport::kPin;
            else if (value == "FIXED") support->Type = CSupport::kFixed;
            else if (value == "SPRING") support->Type = CSupport::kSpring;
            else if (value == "SPECDEF") support->Type = CSupport::kSpecDef;
        } else if (key == "TX") {
            support->Tx = ReadRecordReal(value);
        } else if (key == "TY") {
            support->Ty = ReadRecordReal(value);
        } else if (key == "TZ") {
            support->Tz = ReadRecordReal(value);
        } else if (key == "RX") {
            support->Rx = ReadRecordReal(value);
        } else if (key == "RY") {
            support->Ry = ReadRecordReal(value);
        } else if (key == "RZ") {
            support->Rz = ReadRecordReal(value);
        }
    });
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
