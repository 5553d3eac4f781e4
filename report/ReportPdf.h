#pragma once

#include <QByteArray>

struct RunReport;

// A run report as a PDF of A4 pages, made by Qt's own PDF writer from the
// report's Print HTML, its fonts embedded. Needs a QGuiApplication.
namespace report_pdf {

QByteArray Of(const RunReport& report);

}  // namespace report_pdf
