/*
 * Parses kiosk report definition files, a line-based text format headed "ZVRAV 1", into named
 * report definitions. parse decodes UTF-8, strips each line and hands every non-blank, non-comment
 * line to handle, which splits off a caption after " : " and dispatches on the first word. Between
 * "report" and "end" the parser fills current_, keeps a running font and colour in style_ that
 * each text element copies, and grows the band over every placed rectangle. Any error throws
 * ReportError naming the file and line; fillPlaceholders later replaces the {name} slots that
 * checkPlaceholders verified.
 */
#include "platform/reports/KioskReportFile.h"

#include "platform/files/DataFile.h"
#include "platform/reports/ReportError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <optional>

namespace zv::reports {

namespace {

// Upper bound for every left, top, width and height in the file, in band pixels.
constexpr int kMaxCoordinate = 4000;

class Parser {
public:
    explicit Parser(QString fileName) : fileName_(std::move(fileName)) {}

    std::vector<KioskReportDefinition> parse(const QByteArray& data)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(data);
        // Invalid UTF-8 is treated as a foreign file rather than as an error on some line.
        if (decoder.hasError())
            throw notOurs();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The header may carry a byte order mark and a trailing carriage return; both are removed
        // before the comparison.
        if (lines.isEmpty() || stripped(lines.front()).remove(QChar(0xFEFF)) != QLatin1String("ZVRAV 1"))
            throw notOurs();
        for (int i = 1; i < lines.size(); ++i) {
            // line_ is 1-based: lines[1] is the file's second line, right after the header.
            line_ = i + 1;
            const QString line = stripped(lines[i]);
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            handle(line);
        }
        // A report still open at the end is reported at the line of its "report" keyword, not at
        // the last line.
        if (current_) {
            line_ = reportLine_;
            fail(QCoreApplication::translate("zv::reports", "the report \"%1\" has no \"end\"").arg(current_->name));
        }
        return std::move(reports_);
    }

private:
    static QString stripped(const QString& line)
    {
        QString s = line;
        // Dropping a trailing carriage return lets files with CRLF endings read like LF ones.
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
        return s.trimmed();
    }

    ReportError notOurs() const
    {
        return ReportError(
            QCoreApplication::translate("zv::reports", "\"%1\" is not a report definition file of this program.")
                .arg(fileName_));
    }

    [[noreturn]] void fail(const QString& why) const
    {
        throw ReportError(
            QCoreApplication::translate("zv::reports", "\"%1\", line %2: %3.").arg(fileName_).arg(line_).arg(why));
    }

    void handle(const QString& line)
    {
        QString head = line;
        QString caption;
        // The caption begins after the first " : " and keeps its own spaces: "text 0 0 100 20 :
        // Total : {sum}" gives head "text 0 0 100 20" and caption "Total : {sum}". A line ending
        // in " :" has an empty caption.
        const qsizetype colon = line.indexOf(QLatin1String(" : "));
        if (colon >= 0) {
            head = line.left(colon);
            caption = line.mid(colon + 3);
        } else if (line.endsWith(QLatin1String(" :"))) {
            head = line.left(line.size() - 2);
        }
        QStringList words = head.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString keyword = words.takeFirst();
        if (keyword == QLatin1String("report")) {
            // Reports don't nest; a second "report" before "end" is an error.
            if (current_)
                fail(QCoreApplication::translate("zv::reports", "\"report\" inside the report \"%1\"")
                         .arg(current_->name));
            if (words.size() != 1)
                fail(QCoreApplication::translate("zv::reports", "\"report\" takes one name"));
            // Names must be unique among the finished reports, so a short name selects one report.
            const bool taken =
                std::any_of(reports_.begin(), reports_.end(), [&](const auto& r) { return r.name == words[0]; });
            if (taken)
                fail(QCoreApplication::translate("zv::reports", "the report \"%1\" is defined twice").arg(words[0]));
            current_.emplace();
            current_->name = words[0];
            reportLine_ = line_;
            // Each report starts from the default style; fonts and colours don't carry over from
            // the previous report.
            style_ = TextStyle{};
            return;
        }
        if (!current_)
            fail(QCoreApplication::translate("zv::reports", "\"%1\" outside a report").arg(keyword));
        if (keyword == QLatin1String("end")) {
            // Only reports closed by "end" reach the result.
            reports_.push_back(std::move(*current_));
            current_.reset();
        } else if (keyword == QLatin1String("title")) {
            // The title is the whole rest of the line, caption part included: "title Sales :
            // March" gives "Sales : March".
            current_->title = line.mid(keyword.size()).trimmed();
        } else if (keyword == QLatin1String("param")) {
            // One line may declare several names, and param lines add up.
            current_->parameters.append(words);
        } else if (keyword == QLatin1String("font")) {
            parseFont(words);
        } else if (keyword == QLatin1String("color")) {
            if (words.size() != 1)
                fail(QCoreApplication::translate("zv::reports", "\"color\" takes one colour"));
            style_.color = colour(words[0]);
        } else if (keyword == QLatin1String("text")) {
            // Each element copies the style as it stands now, so a later font or color line
            // changes only the elements after it.
            TextStyle style = style_;
            const QRect r = rect(words);
            parseTextOptions(words, style, true);
            checkPlaceholders(caption);
            current_->band.add(Label(r, caption, style));
            grow(r);
        } else if (keyword == QLatin1String("date") || keyword == QLatin1String("time")) {
            TextStyle style = style_;
            const QRect r = rect(words);
            // Date and time take the same options but wrap, which falls through to the
            // unknown-option error.
            parseTextOptions(words, style, false);
            current_->band.add(SystemData(
                r, keyword == QLatin1String("date") ? SystemData::Kind::Date : SystemData::Kind::Time, style));
            grow(r);
        } else if (keyword == QLatin1String("box")) {
            const QRect r = rect(words);
            // The first word after the rectangle is the fill; round and pen then come as
            // name-value pairs in any order, a repeated one overriding the earlier.
            if (words.isEmpty())
                fail(QCoreApplication::translate("zv::reports", "\"box\" needs a fill colour"));
            Shape shape(r, colour(words.takeFirst()));
            while (!words.isEmpty()) {
                const QString option = words.takeFirst();
                if (words.isEmpty())
                    fail(QCoreApplication::translate("zv::reports", "\"%1\" needs a value").arg(option));
                if (option == QLatin1String("round")) {
                    bool ok = false;
                    shape.roundFactor = words.takeFirst().toDouble(&ok);
                    if (!ok || shape.roundFactor < 0 || shape.roundFactor > 1)
                        fail(QCoreApplication::translate("zv::reports", "the round factor lies from 0 to 1"));
                } else if (option == QLatin1String("pen")) {
                    shape.pen = colour(words.takeFirst());
                } else {
                    fail(QCoreApplication::translate("zv::reports", "unknown option \"%1\"").arg(option));
                }
            }
            current_->band.add(shape);
            grow(r);
        } else {
            fail(QCoreApplication::translate("zv::reports", "unknown keyword \"%1\"").arg(keyword));
        }
    }

    void parseFont(QStringList words)
    {
        // "font 14 bold Times New Roman" gives a 14-pixel bold "Times New Roman"; bold and italic
        // go between the height and the family.
        if (words.size() < 2)
            fail(QCoreApplication::translate("zv::reports", "\"font\" takes a pixel height and a family"));
        bool ok = false;
        const int height = words.takeFirst().toInt(&ok);
        if (!ok || height < 1 || height > 500)
            fail(QCoreApplication::translate("zv::reports", "the font height lies from 1 to 500 pixels"));
        style_.pixelHeight = height;
        // Bold and italic are reset, so each font line states them afresh.
        style_.bold = style_.italic = false;
        while (!words.isEmpty()
               && (words.front() == QLatin1String("bold") || words.front() == QLatin1String("italic"))) {
            (words.takeFirst() == QLatin1String("bold") ? style_.bold : style_.italic) = true;
        }
        if (words.isEmpty())
            fail(QCoreApplication::translate("zv::reports", "\"font\" needs a family"));
        style_.family = words.join(QLatin1Char(' '));
    }

    void parseTextOptions(QStringList& words, TextStyle& style, bool wrapAllowed)
    {
        while (!words.isEmpty()) {
            const QString option = words.takeFirst();
            if (option == QLatin1String("left")) {
                style.alignment = Qt::AlignLeft;
            } else if (option == QLatin1String("center")) {
                style.alignment = Qt::AlignHCenter;
            } else if (option == QLatin1String("right")) {
                style.alignment = Qt::AlignRight;
            } else if (option == QLatin1String("wrap") && wrapAllowed) {
                style.wordWrap = true;
            } else if (option == QLatin1String("back") && !words.isEmpty()) {
                style.background = colour(words.takeFirst());
            } else {
                fail(QCoreApplication::translate("zv::reports", "unknown option \"%1\"").arg(option));
            }
        }
    }

    QRect rect(QStringList& words)
    {
        // Takes the first four words off the list and leaves the options for the caller.
        if (words.size() < 4)
            fail(QCoreApplication::translate("zv::reports", "left, top, width and height expected"));
        int v[4];
        for (int& value : v) {
            bool ok = false;
            value = words.takeFirst().toInt(&ok);
            // Zero is allowed, so an element may have an empty size.
            if (!ok || value < 0 || value > kMaxCoordinate)
                fail(QCoreApplication::translate("zv::reports", "positions and sizes lie from 0 to %1")
                         .arg(kMaxCoordinate));
        }
        return QRect(v[0], v[1], v[2], v[3]);
    }

    QColor colour(const QString& word)
    {
        // Only # with six hex digits passes; colour names and eight-digit forms are refused.
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!hex.match(word).hasMatch())
            fail(QCoreApplication::translate("zv::reports", "\"%1\" is not a colour of the form #RRGGBB").arg(word));
        return QColor(word);
    }

    void checkPlaceholders(const QString& caption)
    {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i];
            // A doubled brace stands for one literal brace and is skipped as a pair.
            if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < caption.size() && caption[i + 1] == c) {
                ++i;
            } else if (c == QLatin1Char('{')) {
                // The name runs to the next "}" and must already be declared by a param line,
                // since lines are read in file order.
                const qsizetype close = caption.indexOf(QLatin1Char('}'), i);
                if (close < 0)
                    fail(QCoreApplication::translate("zv::reports", "a \"{\" without its \"}\""));
                const QString name = caption.mid(i + 1, close - i - 1);
                if (!current_->parameters.contains(name))
                    fail(QCoreApplication::translate("zv::reports", "\"{%1}\" names no declared parameter").arg(name));
                i = close;
            } else if (c == QLatin1Char('}')) {
                fail(QCoreApplication::translate("zv::reports", "a \"}\" without its \"{\""));
            }
        }
    }

    // QRect's bottom is top plus height minus one, so the band reaches top plus height: top 10 and
    // height 20 make it at least 30 high. It never shrinks.
    void grow(const QRect& r) { current_->band.height = std::max(current_->band.height, r.bottom() + 1); }

    QString fileName_;
    // Current line for messages; reportLine_ holds where the open report began.
    int line_ = 1;
    int reportLine_ = 1;
    std::vector<KioskReportDefinition> reports_;
    std::optional<KioskReportDefinition> current_;
    TextStyle style_;
};

} // namespace

std::vector<KioskReportDefinition> parseKioskReportFile(const QByteArray& data, const QString& fileName)
{
    return Parser(fileName).parse(data);
}

std::vector<KioskReportDefinition> loadKioskReportFile(const QString& path)
{
    // Messages name only the file, except an open failure, which shows the whole path.
    const QString name = QFileInfo(path).fileName();
    // Opened without blocking and refused unless it is a regular file; one too large is
    // no report file of ours.
    QByteArray data;
    try {
        zv::files::DataFile file(path, std::numeric_limits<qint64>::max());
        // An oversized file is refused before its content is read.
        if (file.size() > kMaxKioskReportFileSize) {
            throw ReportError(
                QCoreApplication::translate("zv::reports", "\"%1\" is not a report definition file of this program.")
                    .arg(name));
        }
        data = file.readAll();
    } catch (const zv::files::DataFileError& e) {
        throw ReportError(QCoreApplication::translate("zv::reports", "The report file \"%1\" could not be opened: %2")
                              .arg(path, e.reason()));
    }
    return parseKioskReportFile(data, name);
}

QString fillPlaceholders(const QString& caption, const QHash<QString, QString>& values)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        // Same escape rule as checkPlaceholders: "{{" and "}}" each give one brace.
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < caption.size() && caption[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == QLatin1Char('{')) {
            const qsizetype close = caption.indexOf(QLatin1Char('}'), i);
            // An unclosed "{" and everything after it are copied as written.
            if (close < 0) {
                out += caption.mid(i);
                break;
            }
            // A name without a given value becomes empty: "{{x}} {name}" with name set to Ann
            // gives "{x} Ann".
            out += values.value(caption.mid(i + 1, close - i - 1));
            i = close;
        } else {
            // A lone "}" is copied unchanged.
            out += c;
        }
    }
    return out;
}

} // namespace zv::reports
