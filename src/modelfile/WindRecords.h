#pragma once
// The WIND PANEL and WIND AREA records: readers and the wind panel writer (no
// editor writes WIND AREA lines). Stateless free functions; the readers never
// fail and report nothing, the writer needs no model.

#include "model/WindArea.h"
#include "model/WindPanel.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <array>
#include <memory>
#include <string>

// The wind panel's item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CWindPanel>& WindPanelItemReader();
// The wind panel's writer rows (modelfile/RecordItemWriting.h), beside the reader's.
const RecordItemWriter<CWindPanel>& WindPanelItemWriter();

std::unique_ptr<CWindPanel> ParseWindPanelLine(const std::string& line);
std::unique_ptr<CWindArea> ParseWindAreaLine(const std::string& line);

std::string FormatWindPanelLine(int joint1, int joint2, int joint3, int joint4, const std::array<int, 8>& loadJoints,
                                int inclusion, double waf1, double waf2, double waf3, int dir,
                                const std::string& comment);
std::string FormatWindPanelLine(const CWindPanel& panel, const std::string& comment);
