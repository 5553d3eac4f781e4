#pragma once

#include <QString>

struct RunReport;

// A run report as HTML, in the interface's language, in one of two forms:
//  - Browser: one file that holds everything (the picture inline as a data
//    URI, its style sheet), A4 pages when printed, the blanks to fill by
//    hand as fields that can be typed into;
//  - Print: the HTML subset QTextDocument lays out for the PDF, the picture
//    as the resource kPictureName, the blanks as lines.
namespace report_html {

enum class Flavour { Browser, Print };

inline constexpr char kPictureName[] = "report-graph.png";
// The picture's width in the Print form: the text width of an A4 page at
// 96 dots an inch with 12 mm margins.
inline constexpr int kPrintPictureWidth = 700;

QString Of(const RunReport& report, Flavour flavour);

}  // namespace report_html
