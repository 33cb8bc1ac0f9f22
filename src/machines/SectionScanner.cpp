#include "machines/SectionScanner.h"

#include <algorithm>
#include <cstring>

#include "common/LineBreaks.h"
#include "common/TextClasses.h"
#include "machines/IniSyntax.h"
#include "machines/ListEncoding.h"

namespace rousebeam {
namespace {

// Offsets only: a view stored in two halves and loaded whole stalls the load on every line.
struct Line {
    std::size_t begin = 0;         // offset of the first byte
    std::size_t end = 0;           // offset after the line end
    std::size_t contentBegin = 0;  // past a byte order mark
    std::size_t contentEnd = 0;    // before the line end
};

class LineReader {
public:
    // A piece of a text other than its first starts with a whole line, but with no byte order
    // mark.
    explicit LineReader(std::string_view text, bool atTextStart = true)
        : text_(text), atTextStart_(atTextStart) {}

    bool Next(Line& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        // A line ends at LF, CR LF or, as on Windows, a CR alone.
        line.begin = pos_;
        std::size_t contentEnd = FindLineBreak(text_, pos_);
        bool crLf = contentEnd + 1 < text_.size() && text_[contentEnd] == '\r' &&
                    text_[contentEnd + 1] == '\n';
        line.end = std::min(contentEnd + (crLf ? 2 : 1), text_.size());
        line.contentBegin = pos_;
        line.contentEnd = contentEnd;
        if (pos_ == 0 && atTextStart_ &&
            text_.substr(0, contentEnd).starts_with(kUtf8ByteOrderMark)) {
            line.contentBegin = kUtf8ByteOrderMark.size();
        }
        pos_ = line.end;
        return true;
    }

    // Skips to the next line whose first byte other than blanks is "[". One memchr per "["
    // instead of one per line is what makes skipping other sections cheap.
    bool NextHeaderCandidate(Line& line) {
        for (std::size_t at = pos_; (at = Find('[', at, text_.size())) < text_.size(); ++at) {
            std::size_t lineStart = at;
            while (lineStart > pos_ && IsBlank(text_[lineStart - 1])) {
                --lineStart;
            }
            if (lineStart == pos_ || IsLineBreak(text_[lineStart - 1])) {
                pos_ = lineStart;
                return Next(line);
            }
            if (lineStart == kUtf8ByteOrderMark.size() && pos_ == 0 && atTextStart_ &&
                text_.starts_with(kUtf8ByteOrderMark)) {
                return Next(line);
            }
        }
        pos_ = text_.size();
        return false;
    }

private:
    // Offset of the first c in [from, to), or to when there is none.
    std::size_t Find(char c, std::size_t from, std::size_t to) const {
        const void* found = std::memchr(text_.data() + from, c, to - from);
        return found == nullptr
                   ? to
                   : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
    }

    std::string_view text_;
    bool atTextStart_;
    std::size_t pos_ = 0;
};

enum class LineKind { kOther, kHeader, kEntry };

struct ParsedLine {
    LineKind kind = LineKind::kOther;
    std::string_view name;  // section name or key
    std::string_view value;
    std::size_t valueBegin = 0;  // offset in the line's content where the raw value starts
};

ParsedLine Parse(std::string_view content) {
    ParsedLine parsed;
    std::size_t start = 0;
    while (start < content.size() && IsBlank(content[start])) {
        ++start;
    }
    if (start == content.size() || content[start] == ';' || content[start] == '#') {
        return parsed;
    }
    if (content[start] == '[') {
        std::size_t close = content.rfind(']');
        if (close != std::string_view::npos && close > start) {
            parsed.kind = LineKind::kHeader;
            parsed.name = UnquoteSection(TrimBlanks(content.substr(start + 1, close - start - 1)));
        }
        return parsed;
    }
    std::size_t equals = content.find('=', start);
    if (equals == std::string_view::npos) {
        return parsed;
    }
    parsed.kind = LineKind::kEntry;
    parsed.name = UnquoteKey(TrimBlanks(content.substr(start, equals - start)));
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && IsBlank(content[valueBegin])) {
        ++valueBegin;
    }
    parsed.valueBegin = valueBegin;
    parsed.value = UnquoteValue(TrimBlanks(content.substr(valueBegin)));
    return parsed;
}

}  // namespace

[[gnu::hot]] bool SectionScanner::Scan(std::string_view piece, bool atTextStart) {
    if (stopped_) {
        return false;
    }
    Line line;
    LineReader lines(piece, atTextStart);
    while (readingEntries_ ? lines.Next(line) : lines.NextHeaderCandidate(line)) {
        const std::string_view content =
            piece.substr(line.contentBegin, line.contentEnd - line.contentBegin);
        ParsedLine parsed = Parse(content);
        if (parsed.kind == LineKind::kHeader) {
            const AfterHeader after =
                handler_.header(handler_.handler, {parsed.name, line.begin, line.end});
            if (after == AfterHeader::kStop) {
                stopped_ = true;
                return false;
            }
            readingEntries_ = after == AfterHeader::kReadEntries;
        } else if (parsed.kind == LineKind::kEntry && readingEntries_) {
            const std::size_t contentBegin = line.contentBegin;
            const EntryLine entry{parsed.name,
                                  parsed.value,
                                  line.begin,
                                  line.end,
                                  contentBegin + parsed.valueBegin,
                                  line.contentEnd};
            if (!handler_.entry(handler_.handler, entry)) {
                stopped_ = true;
                return false;
            }
        }
    }
    return true;
}

}  // namespace rousebeam
