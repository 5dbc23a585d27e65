#include "modelfile/WindRecords.h"

#include "model/Common.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/RecordNumbers.h"
#include "modelfile/RecordWriting.h"

namespace {

std::uint16_t ReadLabel16(const std::string& value)
{
    return static_cast<std::uint16_t>(static_cast<unsigned int>(ParseLeadingInt(value)) & 0xFFFFu);
}

std::string G(double value)
{
    return FormatRecordReal(value);
}

} // namespace

const RecordItemReader<CWindPanel>& WindPanelItemReader()
{
    // The panel's and the load joints: the last item of each keyword gives the whole list.
    // "L" in any case is a longitudinal panel; another direction leaves it transverse.
    static const RecordItemReader<CWindPanel> reader({
        {"Wind Panel", 0, ItemRead::Label, ReadInto<&CWindPanel::WindPanel>(), {}, kReadKeeps, false, true},
        {"LdJnt", 0, ItemRead::Label, ReadInto<&CWindPanel::LdJnt>(), {}, kReadKeeps, false, true},
        {"Inc", 0, ItemRead::Label, ReadInto<&CWindPanel::Inc>()},
        {"Dir", 0, ItemRead::Code, ReadInto<&CWindPanel::Dir>(), {nullptr, "L"}},
        {"WAF", 0, ItemRead::Real, ReadInto<&CWindPanel::WAF>()},
    });
    return reader;
}

std::unique_ptr<CWindPanel> ParseWindPanelLine(const std::string& line)
{
    auto panel = std::make_unique<CWindPanel>();
    panel->SourceLine = line;
    WindPanelItemReader().Read(line, *panel);
    return panel;
}

std::unique_ptr<CWindArea> ParseWindAreaLine(const std::string& line)
{
    auto area = std::make_unique<CWindArea>();
    area->SourceLine = line;
    ForEachRecordItem(line, [&area](const std::string& keyword, const std::string& text) {
        const std::string value = ToUpper(text);
        if (keyword == "WIND AREA") area->WindArea = ReadLabel16(value);
        // Each only moves away from its default; a later "T" does not move back.
        else if (keyword == "TL") { if (value != "T") area->TL = 1; }
        else if (keyword == "SYM") { if (value != "T") area->SYM = 0; }
        else if (keyword == "AREA") area->Area = ParseLeadingDouble(value);
    });
    return area;
}

std::string FormatWindPanelLine(int joint1, int joint2, int joint3, int joint4, const std::array<int, 8>& loadJoints,
                                int inclusion, double waf1, double waf2, double waf3, int dir,
                                const std::string& comment)
{
    std::string line = "Wind Panel = " + Format("%d,%d", joint1, joint2);
    // A two-joint panel (a guy panel above all) is written with its two joints
    // only: the input checker allows a guy panel no more, and a missing joint
    // reads back as 0 just the same.
    if (joint4 != 0) line += Format(",%d,%d;", joint3, joint4);
    else if (joint3 != 0) line += Format(",%d;", joint3);
    else line += ";";

    std::string loads;
    for (int joint : loadJoints) {
        if (joint <= 0) continue;
        if (!loads.empty()) loads += ",";
        loads += Format("%d", joint);
    }
    if (!loads.empty()) line += " LdJnt = " + loads + ";";

    line = AppendIntegerField(line, " Inc = ", kIntegerItemFormat, inclusion, false);

    // Each form carries every value that is not 0 in its own position; a value
    // left out reads back as 0. Negative values are kept too.
    const bool has1 = waf1 != 0.0;
    const bool has2 = waf2 != 0.0;
    const bool has3 = waf3 != 0.0;
    if (has1 && has2 && has3) line += " WAF = " + G(waf1) + ", " + G(waf2) + ", " + G(waf3) + ";";
    else if (has1 && !has3) line += " WAF = " + G(waf1) + ", " + G(waf2) + ";";
    else if (has3 && !has2) line += " WAF = " + G(waf1) + ", , " + G(waf3) + ";";
    else if (has2) line += " WAF = , " + G(waf2) + ", " + G(waf3) + ";";

    line += dir == 1 ? " Dir = L;" : " Dir = T;";
    return AppendComment(line, comment);
}

std::string FormatWindPanelLine(const CWindPanel& panel, const std::string& comment)
{
    std::array<int, 8> loadJoints{};
    for (std::size_t i = 0; i < loadJoints.size(); ++i) loadJoints[i] = panel.LdJnt[i];
    return FormatWindPanelLine(panel.WindPanel[0], panel.WindPanel[1], panel.WindPanel[2], panel.WindPanel[3],
                               loadJoints, panel.Inc, panel.WAF[0], panel.WAF[1], panel.WAF[2], panel.Dir, comment);
}
