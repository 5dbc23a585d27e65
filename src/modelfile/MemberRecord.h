#pragma once
// Reading and writing of MEMBER lines. FormatMemberLine is the writer of the
// editors ("%.12g"); FormatMemberLineExact writes members that program
// operations produce or rearrange ("%.13g", Beta reduced modulo 360);
// FormatMemberLineSorted puts the lower joint label at end A first.
// Every writer keeps the comment and the PS field it is given.

#include "model/Member.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordItemWriting.h"

#include <memory>
#include <string>

// The member's item rows (modelfile/RecordItemReading.h).
const RecordItemReader<CMember>& MemberItemReader();
// The member's writer rows (modelfile/RecordItemWriting.h): the editors' and the
// program operations' (FormatMemberLineExact).
const RecordItemWriter<CMember>& MemberItemWriter();
const RecordItemWriter<CMember>& MemberExactItemWriter();

// The record keeps shared, when given (the same text as line), as its source
// line; else a copy of line.
std::unique_ptr<CMember> ParseMemberLine(const std::string& line, int body, const SharedLine* shared = nullptr);

// ps: the record's PS field; written only when it is not 1.
std::string FormatMemberLine(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz, int jtB,
                             int relBx, int relBy, int relBz, double beta, double temp, double it,
                             const std::string& comment, int ps = 1);
std::string FormatMemberLine(const CMember& member, const std::string& comment);

std::string FormatMemberLineExact(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz,
                                  int jtB, int relBx, int relBy, int relBz, double beta, double temp, double it,
                                  const std::string& comment, int ps = 1);

// Unless keepEnds is 1, the end with the lower joint label becomes end A (each
// end with its releases) and Beta is dropped. IQ is written as given.
std::string FormatMemberLineSorted(const std::string& label, int iq, int jtA, int relAx, int relAy, int relAz,
                                   int jtB, int relBx, int relBy, int relBz, double beta, double temp, double it,
                                   int keepEnds, const std::string& comment, int ps = 1);
