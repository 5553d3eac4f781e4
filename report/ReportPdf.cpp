#include "report/ReportPdf.h"

#include "report/ReportHtml.h"
#include "report/RunReport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace report_pdf {

namespace {

constexpr int kDotsPerInch = 96;
constexpr double kMarginMm = 12.0;
constexpr int kFontPoints = 8;

// Room a heading keeps below it on its page: a few lines of what it heads.
constexpr double kKeptBelowHeading = 60.0;

// A heading that would stand at the foot of a page, its section on the next,
// begins the next page instead.
void KeepHeadingsWithTheirSections(QTextDocument& document) {
    const double page = document.pageSize().height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        const int top = static_cast<int>(rect.top() / page);
        const int below = static_cast<int>((rect.bottom() + kKeptBelowHeading) / page);
        if (top == below)
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
}

void Print(const RunReport& report, QIODevice& out) {
    QPdfWriter writer(&out);
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setTitle(QFileInfo(report.path).fileName());
    writer.setCreator(QStringLiteral("Korvel"));

    QTextDocument document;
    // Laid out on the page's printable area as it is, without margins of its own.
    document.setPageSize(writer.pageLayout().paintRectPixels(kDotsPerInch).size());
    document.setDocumentMargin(0);
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), kFontPoints));
    document.addResource(QTextDocument::ImageResource,
                         QUrl(QString::fromLatin1(report_html::kPictureName)), report.picture);
    document.setHtml(report_html::Of(report, report_html::Flavour::Print));
    KeepHeadingsWithTheirSections(document);
    document.print(&writer);
}

}  // namespace

QByteArray Of(const RunReport& report) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    // The writer ends the file when it goes.
    Print(report, buffer);
    return pdf;
}

}  // namespace report_pdf
