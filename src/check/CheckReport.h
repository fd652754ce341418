#pragma once

// How `tarnwick --check` words what the data check found: the report's lines, in English.

#include <string>

#include "check/DataCheck.h"

// "CR LF", "LF", "CR", "no line end", or "mixed: 3 CR LF, 1 LF".
std::string DescribeLineEnds(const LineEnds& ends);

// One report line: "<file>:<line>: <reason> | <text>", TABs in the text written as "\t".
std::string FormatFinding(const Finding& finding);

// The whole report as `tarnwick --check` prints it (UTF-8): the folder, a line per file read,
// a line per finding, and the summary.
std::string FormatReport(const CheckReport& report);
