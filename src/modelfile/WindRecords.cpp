#include "modelfile/WindRecords.h"

#include "model/Common.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/RecordNumbers.h"

namespace {

std::uint16_t ReadLabel16(const std::string& value)
{
    return static_cast<std::uint16_t>(static_cast<unsigned int>(ParseLeadingInt(value)) & 0xFFFFu);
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

namespace {

// The panel's joints "1,2,3,4" with no blanks, the first two always, the third where the
// third or the fourth is set (a two-joint panel, a guy panel above all, keeps to its two:
// the input check allows a guy panel no more, and a missing joint reads back as 0 just the
// same).
bool WindPanelJointsText(const CWindPanel& panel, std::string& text)
{
    text = Format("%d,%d", panel.WindPanel[0], panel.WindPanel[1]);
    if (panel.WindPanel[3] != 0) text += Format(",%d,%d", panel.WindPanel[2], panel.WindPanel[3]);
    else if (panel.WindPanel[2] != 0) text += Format(",%d", panel.WindPanel[2]);
    return true;
}

// The load joints that are set, in order, joined by ","; the item left out when none is.
bool WindPanelLoadJointsText(const CWindPanel& panel, std::string& text)
{
    for (std::uint16_t joint : panel.LdJnt) {
        if (joint == 0) continue;
        if (!text.empty()) text += ",";
        text += Format("%d", joint);
    }
    return !text.empty();
}

// Each layout carries every factor that is not 0 in its own place (a value left out reads
// back as 0; negative values are kept too): all three; the first two where the third is 0;
// the first and the third around an empty second; an empty first before the second and
// the third. Left out when all three are 0.
bool WindPanelFactorsText(const CWindPanel& panel, std::string& text)
{
    const double* waf = panel.WAF;
    const bool has1 = waf[0] != 0.0;
    const bool has2 = waf[1] != 0.0;
    const bool has3 = waf[2] != 0.0;
    const auto g = [](double value) { return FormatRecordReal(value); };
    if (has1 && has2 && has3) text = g(waf[0]) + ", " + g(waf[1]) + ", " + g(waf[2]);
    else if (has1 && !has3) text = g(waf[0]) + ", " + g(waf[1]);
    else if (has3 && !has2) text = g(waf[0]) + ", , " + g(waf[2]);
    else if (has2) text = ", " + g(waf[1]) + ", " + g(waf[2]);
    else return false;
    return true;
}

// "L" for a longitudinal panel, "T" for any other direction.
bool WindPanelDirectionText(const CWindPanel& panel, std::string& text)
{
    text = panel.Dir == 1 ? "L" : "T";
    return true;
}

} // namespace

const RecordItemWriter<CWindPanel>& WindPanelItemWriter()
{
    static const RecordItemWriter<CWindPanel> writer({
        {"Wind Panel", 0, ItemWrite::Rule, WriteBy<CWindPanel>(&WindPanelJointsText)},
        {"LdJnt", 0, ItemWrite::Rule, WriteBy<CWindPanel>(&WindPanelLoadJointsText)},
        {"Inc", 0, ItemWrite::Integer, WriteFrom<&CWindPanel::Inc>(), ItemLeftOut::Zero},
        {"WAF", 0, ItemWrite::Rule, WriteBy<CWindPanel>(&WindPanelFactorsText)},
        {"Dir", 0, ItemWrite::Rule, WriteBy<CWindPanel>(&WindPanelDirectionText)},
    });
    return writer;
}

std::string FormatWindPanelLine(int joint1, int joint2, int joint3, int joint4, const std::array<int, 8>& loadJoints,
                                int inclusion, double waf1, double waf2, double waf3, int dir,
                                const std::string& comment)
{
    CWindPanel panel;
    const int joints[4] = {joint1, joint2, joint3, joint4};
    for (int i = 0; i < 4; ++i) panel.WindPanel[i] = static_cast<std::uint16_t>(joints[i]);
    // A load joint below 1 names no joint.
    for (std::size_t i = 0; i < loadJoints.size(); ++i)
        panel.LdJnt[i] = static_cast<std::uint16_t>(loadJoints[i] > 0 ? loadJoints[i] : 0);
    panel.Inc = static_cast<std::uint16_t>(inclusion);
    panel.WAF[0] = waf1;
    panel.WAF[1] = waf2;
    panel.WAF[2] = waf3;
    panel.Dir = dir;
    return WindPanelItemWriter().Write(panel, comment);
}

std::string FormatWindPanelLine(const CWindPanel& panel, const std::string& comment)
{
    return WindPanelItemWriter().Write(panel, comment);
}
