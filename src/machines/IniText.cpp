#include "machines/IniText.h"

#include <cstring>
#include <unordered_set>

namespace rousebeam::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

struct Line {
    std::size_t begin = 0;       // offset of the first byte
    std::size_t end = 0;         // offset after the line end
    std::string_view content;    // without the line end and a byte order mark
    bool hasLineEnd = false;
};

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool Next(Line& line) {
        if (pos_ >= text_.size()) {
            return false;
        }
        line.begin = pos_;
        const void* found = std::memchr(text_.data() + pos_, '\n', text_.size() - pos_);
        std::size_t contentEnd = text_.size();
        line.hasLineEnd = found != nullptr;
        if (line.hasLineEnd) {
            contentEnd = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
            line.end = contentEnd + 1;
        } else {
            line.end = text_.size();
        }
        if (contentEnd > pos_ && text_[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        line.content = text_.substr(pos_, contentEnd - pos_);
        if (pos_ == 0 && line.content.starts_with(kByteOrderMark)) {
            line.content.remove_prefix(kByteOrderMark.size());
        }
        pos_ = line.end;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

enum class LineKind { kOther, kHeader, kEntry };

struct ParsedLine {
    LineKind kind = LineKind::kOther;
    std::string_view name;      // section name or key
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
            parsed.name = Unquote(TrimBlanks(content.substr(start + 1, close - start - 1)));
        }
        return parsed;
    }
    std::size_t equals = content.find('=', start);
    if (equals == std::string_view::npos) {
        return parsed;
    }
    parsed.kind = LineKind::kEntry;
    parsed.name = Unquote(TrimBlanks(content.substr(start, equals - start)));
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && IsBlank(content[valueBegin])) {
        ++valueBegin;
    }
    parsed.valueBegin = valueBegin;
    parsed.value = Unquote(TrimBlanks(content.substr(valueBegin)));
    return parsed;
}

// Only a header can be a header: other lines need no parsing while a section is skipped.
bool MayBeHeader(std::string_view content) {
    for (char c : content) {
        if (!IsBlank(c)) {
            return c == '[';
        }
    }
    return false;
}

// Walks the lines of the first section of one name.
class SectionWalker {
public:
    SectionWalker(std::string_view text, std::string_view section)
        : lines_(text), section_(section) {}

    // Finds the header; false when the section is missing.
    bool FindHeader() {
        while (lines_.Next(line_)) {
            if (MayBeHeader(line_.content)) {
                ParsedLine parsed = Parse(line_.content);
                if (parsed.kind == LineKind::kHeader && SameName(parsed.name, section_)) {
                    header_ = line_;
                    return true;
                }
            }
        }
        return false;
    }

    // Next entry line of the section; false at the next header or the end.
    bool NextEntry(ParsedLine& entry) {
        while (lines_.Next(line_)) {
            ParsedLine parsed = Parse(line_.content);
            if (parsed.kind == LineKind::kHeader) {
                return false;
            }
            if (parsed.kind == LineKind::kEntry) {
                entry = parsed;
                return true;
            }
        }
        return false;
    }

    const Line& CurrentLine() const { return line_; }
    const Line& Header() const { return header_; }

private:
    LineReader lines_;
    std::string_view section_;
    Line line_;
    Line header_;
};

struct FoldedHash {
    std::size_t operator()(std::string_view s) const noexcept {
        std::size_t hash = 14695981039346656037ull;
        for (char c : s) {
            hash = (hash ^ static_cast<unsigned char>(FoldCase(c))) * 1099511628211ull;
        }
        return hash;
    }
};

struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return SameName(a, b);
    }
};

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool NeedsQuotes(std::string_view s) {
    return !s.empty() &&
           (IsBlank(s.front()) || IsBlank(s.back()) || s.front() == '"' || s.back() == '"');
}

void AppendQuotedIfNeeded(std::string& out, std::string_view s, bool quote) {
    if (quote) {
        out += '"';
        out += s;
        out += '"';
    } else {
        out += s;
    }
}

void AppendName(std::string& out, std::string_view name) {
    AppendQuotedIfNeeded(out, name, NeedsQuotes(name));
}

void AppendKey(std::string& out, std::string_view key) {
    bool looksLikeOtherLine =
        !key.empty() && (key.front() == '[' || key.front() == ';' || key.front() == '#');
    AppendQuotedIfNeeded(out, key, looksLikeOtherLine || NeedsQuotes(key));
}

// New lines take the file's own line end; a new file gets the platform's.
std::string_view LineEndOf(std::string_view text) {
    std::size_t newline = text.find('\n');
    if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') {
        return "\r\n";
    }
    return "\n";
}

void CheckWritable(std::string_view section, std::string_view key, std::string_view value) {
    // Written as it stands, a line break would forge further headers or entries.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
        throw EIniFormatException("A line break cannot be saved in a machine name or value");
    }
    if (key.find('=') != std::string_view::npos) {
        throw EIniFormatException("An \"=\" cannot be saved in a key name");
    }
}

}  // namespace

std::vector<std::string> ListSections(std::string_view text) {
    std::vector<std::string> names;
    std::unordered_set<std::string_view, FoldedHash, FoldedEqual> seen;
    LineReader lines(text);
    Line line;
    while (lines.Next(line)) {
        if (!MayBeHeader(line.content)) {
            continue;
        }
        ParsedLine parsed = Parse(line.content);
        if (parsed.kind == LineKind::kHeader && seen.insert(parsed.name).second) {
            names.emplace_back(parsed.name);
        }
    }
    return names;
}

bool HasSection(std::string_view text, std::string_view section) {
    SectionWalker walker(text, section);
    ParsedLine entry;
    return walker.FindHeader() && walker.NextEntry(entry);
}

std::optional<std::string_view> ReadEntry(std::string_view text, std::string_view section,
                                          std::string_view key) {
    SectionWalker walker(text, section);
    if (!walker.FindHeader()) {
        return std::nullopt;
    }
    ParsedLine entry;
    while (walker.NextEntry(entry)) {
        if (SameName(entry.name, key)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::string_view, std::string_view>> ReadSection(std::string_view text,
                                                                       std::string_view section) {
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    SectionWalker walker(text, section);
    if (walker.FindHeader()) {
        ParsedLine entry;
        while (walker.NextEntry(entry)) {
            entries.emplace_back(entry.name, entry.value);
        }
    }
    return entries;
}

std::string_view CutToReadLimit(std::string_view value) {
    if (value.size() <= kReadValueLimit) {
        return value;
    }
    auto isContinuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80;
    };
    // Back off to the lead byte of a character that the cut would split.
    std::size_t cut = kReadValueLimit;
    std::size_t start = cut;
    while (start > 0 && cut - start < 3 && isContinuation(start)) {
        --start;
    }
    if (start < cut && static_cast<unsigned char>(value[start]) >= 0xC0) {
        cut = start;
    }
    return value.substr(0, cut);
}

std::string WriteEntry(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
    CheckWritable(section, key, value);
    std::string_view lineEnd = LineEndOf(text);
    std::string result;
    result.reserve(text.size() + section.size() + key.size() + value.size() + 16);

    SectionWalker walker(text, section);
    if (!walker.FindHeader()) {
        result += text;
        if (!result.empty() && result.back() != '\n') {
            // A last line ending in a lone CR only lacks its LF.
            result += result.back() == '\r' ? std::string_view("\n") : lineEnd;
        }
        result += '[';
        AppendName(result, section);
        result += ']';
        result += lineEnd;
        AppendKey(result, key);
        result += '=';
        AppendName(result, value);
        result += lineEnd;
        return result;
    }

    Line after = walker.Header();
    ParsedLine entry;
    while (walker.NextEntry(entry)) {
        const Line& line = walker.CurrentLine();
        if (SameName(entry.name, key)) {
            // Keep the key's spelling and the blanks before the value; replace the value only.
            std::size_t valueBegin =
                static_cast<std::size_t>(line.content.data() - text.data()) + entry.valueBegin;
            std::size_t contentEnd =
                static_cast<std::size_t>(line.content.data() - text.data()) + line.content.size();
            result.append(text.substr(0, valueBegin));
            AppendName(result, value);
            result.append(text.substr(contentEnd));
            return result;
        }
        after = line;
    }

    // A new key goes right after the section's last entry, ahead of comments and blank lines.
    result.append(text.substr(0, after.end));
    if (!after.hasLineEnd) {
        result += result.back() == '\r' ? std::string_view("\n") : lineEnd;
    }
    AppendKey(result, key);
    result += '=';
    AppendName(result, value);
    result += lineEnd;
    result.append(text.substr(after.end));
    return result;
}

std::optional<std::string> RemoveSection(std::string_view text, std::string_view section) {
    // Every section of the name goes, so a repeated one cannot bring a removed machine back.
    // Comments and blank lines after a section's last entry stay: they tend to belong to
    // what follows.
    std::string result;
    std::size_t kept = 0;
    bool removed = false;
    LineReader lines(text);
    Line line;
    bool inRemoved = false;
    std::size_t removeEnd = 0;
    auto finishRemoval = [&] {
        if (inRemoved) {
            kept = removeEnd;
            inRemoved = false;
        }
    };
    while (lines.Next(line)) {
        ParsedLine parsed = Parse(line.content);
        if (parsed.kind == LineKind::kHeader) {
            finishRemoval();
            if (SameName(parsed.name, section)) {
                if (!removed) {
                    result.reserve(text.size());
                }
                result.append(text.substr(kept, line.begin - kept));
                removed = true;
                inRemoved = true;
                removeEnd = line.end;
            }
        } else if (parsed.kind == LineKind::kEntry && inRemoved) {
            removeEnd = line.end;
        }
    }
    finishRemoval();
    if (!removed) {
        return std::nullopt;
    }
    result.append(text.substr(kept));
    return result;
}

}  // namespace rousebeam::ini
