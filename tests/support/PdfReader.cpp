/*
 * Reads a PDF by running poppler's command-line tools as child processes and parsing what they
 * print. Run returns their standard output, or an empty string when the tool cannot start, runs
 * past 60 seconds or exits non-zero, so every reader then gives an empty result: no text, no
 * words, a null image or zero pages. PageRange limits a tool to one page with -f and -l; a page of
 * 0 or less leaves the range out so the tool covers the whole file.
 */
#include "support/PdfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList PageRange(int page) {
    if (page <= 0) return {};
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page)};
}

} // namespace

QString PdfText(const QString& file, int page) {
    return Run(QStringLiteral("pdftotext"),
               QStringList{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")}
                   << PageRange(page) << file << QStringLiteral("-"));
}

std::vector<TPdfWord> PdfWords(const QString& file, int page) {
    const QString html =
        Run(QStringLiteral("pdftotext"),
            QStringList{QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8")}
                << PageRange(page) << file << QStringLiteral("-"));
    // With -bbox pdftotext prints an HTML page with one word element per word; the first four
    // captures are its corners in points, y growing downward, and the fifth its still escaped
    // text.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    std::vector<TPdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // Reading the text as HTML turns entities such as &amp; back into characters.
        words.push_back({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), box});
    }
    return words;
}

TPdfWord FindWord(const std::vector<TPdfWord>& words, const QString& text, double below) {
    for (const TPdfWord& w : words)
        if (w.Text == text && w.Box.top() > below) return w;
    return {};
}

QImage PdfPage(const QString& file, int page, int dpi) {
    QTemporaryDir dir;
    // With -singlefile pdftoppm writes prefix.png with no page suffix; the image is loaded before
    // the temporary folder goes on return.
    const QString prefix = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"), QStringList{QStringLiteral("-png"), QStringLiteral("-r"),
                                                QString::number(dpi), QStringLiteral("-singlefile")}
                                        << PageRange(page) << file << prefix);
    return QImage(prefix + QStringLiteral(".png"));
}

TPdfInfo PdfInformation(const QString& file) {
    const QString text = Run(QStringLiteral("pdfinfo"), {file});
    TPdfInfo info;
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    if (const auto m = pages.match(text); m.hasMatch()) info.Pages = m.captured(1).toInt();
    if (const auto m = size.match(text); m.hasMatch()) {
        info.Width = m.captured(1).toDouble();
        info.Height = m.captured(2).toDouble();
    }
    return info;
}
