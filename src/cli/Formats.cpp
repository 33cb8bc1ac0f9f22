#include "cli/Formats.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "cli/Output.h"
#include "common/AsciiCase.h"
#include "common/LineBreaks.h"
#include "common/TextClasses.h"
#include "common/Utf8.h"
#include "machines/ListEncoding.h"
#include "machines/MachineEdits.h"
#include "wake/MacText.h"

namespace rousebeam::cli {
namespace {

// One row of an import as read; error tells why the row cannot be read. The texts view the
// text read where they stand in it as they are, else ImportedMachines::texts.
struct ImportRecord {
    std::size_t line = 0;
    std::string_view name;
    std::string_view mac;
    std::optional<std::string_view> subnet;  // nullopt: the row gives none
    std::string error;
};

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with(kUtf8ByteOrderMark) ? text.substr(kUtf8ByteOrderMark.size()) : text;
}

// Lines split at LF, CR LF or CR, each with its number; the callback sees every line.
template <typename Take>
void ForEachLine(std::string_view text, Take&& take) {
    std::size_t number = 1;
    while (!text.empty()) {
        const std::size_t end = FindLineBreak(text);
        take(number++, text.substr(0, end));
        if (end == text.size()) {
            break;
        }
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
}

// Takes each row as the reader finishes it: a machine when it can be saved, else a fault.
// Readers fill one row at a time through emplace_back, as if into a vector of rows.
class Rows {
public:
    Rows(std::string_view text, std::string_view defaultSubnet, std::size_t expected)
        : text_(text), defaultSubnet_(defaultSubnet) {
        result_.machines.reserve(expected);
    }

    ImportRecord& emplace_back(std::size_t line = 0) {
        Flush();
        return row_.emplace(ImportRecord{line, {}, {}, {}, {}});
    }

    // A text of the row that the text read does not hold as it stands, kept for the views.
    std::string_view Keep(std::string text) { return result_.texts.emplace_back(std::move(text)); }

    ImportedMachines Finish() && {
        Flush();
        return std::move(result_);
    }

private:
    // Readers view the text read only within a line, so only a text they kept, which the text
    // read does not hold as it stands, can hold a line break.
    bool HoldsLineBreak(std::string_view s) const {
        const std::less_equal<const char*> notAfter;
        const bool inText = notAfter(text_.data(), s.data()) &&
                            notAfter(s.data() + s.size(), text_.data() + text_.size());
        return !inText && HasLineBreak(s);
    }

    std::string Fault(const ImportRecord& row) const {
        if (!row.error.empty()) {
            return row.error;
        }
        if (row.name.empty()) {
            return "the name is empty";
        }
        if (HoldsLineBreak(row.name) || (row.subnet && HoldsLineBreak(*row.subnet))) {
            return "A line break cannot be saved in a machine name or value";
        }
        if (!IsStrictMacNotation(row.mac)) {
            return "'" + std::string(row.mac) + "' is not a MAC address of six pairs of hex digits";
        }
        if (!row.subnet && defaultSubnet_.empty()) {
            return "no subnet, and no --host to give one";
        }
        if (row.subnet && row.subnet->empty()) {
            return "the subnet is empty";
        }
        return {};
    }

    void Flush() {
        if (!row_) {
            return;
        }
        if (std::string fault = Fault(*row_); !fault.empty()) {
            result_.faults.push_back({row_->line, std::move(fault)});
        } else {
            result_.machines.push_back({MachineEdit::Kind::kWrite, row_->name, row_->mac,
                                        row_->subnet.value_or(defaultSubnet_)});
        }
        row_.reset();
    }

    std::string_view text_;
    std::string_view defaultSubnet_;
    ImportedMachines result_;
    std::optional<ImportRecord> row_;  // the row being read
};

// The bytes of the word equal to c, each marked by its high bit; exact, unlike the quicker
// test that may mark a byte above a true one.
std::uint64_t BytesEqualTo(std::uint64_t word, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kLow7 = 0x7F * kOnes;
    const std::uint64_t x = word ^ (static_cast<unsigned char>(c) * kOnes);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

void ReadTsv(std::string_view text, Rows& records) {
    ForEachLine(text, [&](std::size_t number, std::string_view line) {
        if (line.empty()) {
            return;
        }
        // Tabs and backslashes found eight bytes at a time: a memchr call for each short field
        // costs more than the field. Only a field with a backslash has escapes to undo; the
        // others are views of the text.
        std::string_view fields[3];
        bool escaped[3] = {};
        std::size_t count = 0;
        std::size_t begin = 0;
        auto take = [&](std::size_t at) {
            if (line[at] == '\\') {
                escaped[std::min<std::size_t>(count, 2)] = true;
                return;
            }
            if (count < 3) {
                fields[count] = line.substr(begin, at - begin);
            }
            ++count;
            begin = at + 1;
        };
        std::size_t at = 0;
        for (; at + 8 <= line.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, line.data() + at, 8);
            for (std::uint64_t marks = BytesEqualTo(word, '\t') | BytesEqualTo(word, '\\');
                 marks != 0; marks &= marks - 1) {
                take(at + static_cast<std::size_t>(std::countr_zero(marks)) / 8);
            }
        }
        for (; at < line.size(); ++at) {
            if (line[at] == '\t' || line[at] == '\\') {
                take(at);
            }
        }
        if (count < 3) {
            fields[count] = line.substr(begin);
        }
        ++count;
        ImportRecord& record = records.emplace_back(number);
        if (count < 2 || count > 3) {
            record.error = "needs a name, a MAC and a subnet, tab-separated; found " +
                           std::to_string(count) + " fields";
            return;
        }
        auto unescaped = [&](std::size_t i) {
            return escaped[i] ? records.Keep(UnescapeVisibleText(fields[i])) : fields[i];
        };
        record.name = unescaped(0);
        record.mac = unescaped(1);
        if (count == 3) {
            record.subnet = unescaped(2);
        }
    });
}

struct CsvRecord {
    std::size_t line;
    std::vector<std::string> fields;
    std::string error;
};

// RFC 4180 records, with the line each starts on; a record that breaks the rules ends the
// reading with its error, as nothing after it can be told apart.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    std::vector<CsvRecord> Records() && {
        while (at_ < text_.size()) {
            if (IsLineBreak(text_[at_])) {  // a blank line holds no record
                SkipLineEnd();
                continue;
            }
            CsvRecord& record = records_.emplace_back(CsvRecord{line_, {}, {}});
            if (!ReadRecord(record)) {
                break;
            }
        }
        return std::move(records_);
    }

private:
    void SkipLineEnd() {
        at_ += text_.substr(at_, 2) == "\r\n" ? 2 : 1;
        ++line_;
    }

    // False when the record is in error.
    bool ReadRecord(CsvRecord& record) {
        for (;;) {
            std::optional<std::string> field = at_ < text_.size() && text_[at_] == '"'
                                                   ? ReadQuotedField(record)
                                                   : ReadPlainField(record);
            if (!field) {
                return false;
            }
            record.fields.push_back(UnescapeCsvText(*field));
            if (at_ >= text_.size()) {
                return true;
            }
            if (text_[at_] != ',') {
                SkipLineEnd();
                return true;
            }
            ++at_;
        }
    }

    std::optional<std::string> ReadQuotedField(CsvRecord& record) {
        const std::size_t quoteLine = line_;
        std::string field;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] == '"') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                    field += '"';
                    ++at_;
                    continue;
                }
                ++at_;
                if (at_ < text_.size() && text_[at_] != ',' && !IsLineBreak(text_[at_])) {
                    record.error = "a quoted field goes on after its closing quote";
                    return std::nullopt;
                }
                return field;
            }
            if (IsLineBreak(text_[at_]) && text_.substr(at_, 2) != "\r\n") {
                ++line_;
            }
            field += text_[at_];
        }
        record.error = "a quote opened on line " + std::to_string(quoteLine) + " is never closed";
        return std::nullopt;
    }

    std::optional<std::string> ReadPlainField(CsvRecord& record) {
        const std::size_t end = std::min(text_.find_first_of(",\r\n", at_), text_.size());
        const std::string_view raw = text_.substr(at_, end - at_);
        if (raw.find('"') != std::string_view::npos) {
            record.error = "a quote inside a field that does not start with one";
            return std::nullopt;
        }
        at_ = end;
        return std::string(raw);
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::vector<CsvRecord> records_;
};

// The column of each name in a CSV header, or nullopt.
std::optional<std::size_t> ColumnNamed(const std::vector<std::string>& header,
                                       std::string_view name) {
    const auto column = std::ranges::find_if(header, [&](const std::string& field) {
        return EqualsIgnoringAsciiCase(TrimBlanks(field), name);
    });
    return column == header.end() ? std::nullopt
                                  : std::optional<std::size_t>(column - header.begin());
}

void ReadCsv(std::string_view text, Rows& records) {
    std::vector<CsvRecord> csv = CsvReader(text).Records();
    if (csv.empty()) {
        return;
    }
    const std::vector<std::string>& header = csv.front().fields;
    const std::optional<std::size_t> name = ColumnNamed(header, "name");
    const std::optional<std::size_t> mac = ColumnNamed(header, "mac");
    std::optional<std::size_t> subnet = ColumnNamed(header, "subnet");
    if (!subnet) {
        subnet = ColumnNamed(header, "host");
    }
    if (!csv.front().error.empty() || !name || !mac) {
        ImportRecord& record = records.emplace_back(csv.front().line);
        record.error = !csv.front().error.empty()
                           ? csv.front().error
                           : "the header row names no \"name\" and \"mac\" columns";
        return;
    }
    for (std::size_t i = 1; i < csv.size(); ++i) {
        CsvRecord& row = csv[i];
        ImportRecord& record = records.emplace_back(row.line);
        record.error = row.error;
        if (!record.error.empty()) {
            break;
        }
        const std::size_t needed = std::max({*name, *mac, subnet.value_or(0)}) + 1;
        if (row.fields.size() < needed) {
            record.error = "has " + std::to_string(row.fields.size()) + " fields, not the " +
                           std::to_string(needed) + " that the header row names";
            continue;
        }
        // The columns differ, as their names do.
        record.name = records.Keep(std::move(row.fields[*name]));
        record.mac = records.Keep(std::move(row.fields[*mac]));
        if (subnet) {
            record.subnet = records.Keep(std::move(row.fields[*subnet]));
        }
    }
}

// A small JSON reader: the document must be an array of objects; the string fields of each
// object are kept, other values skipped.
class JsonReader {
    // Where the text stops being JSON; nothing after it can be read.
    struct Fault {
        std::string what;
    };

public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    void Read(Rows& records) {
        try {
            SkipBlanks();
            Expect('[');
            ReadItems(']', [&] {
                ImportRecord record;
                ReadObject(record, records);
                records.emplace_back() = std::move(record);
            });
            SkipBlanks();
            if (at_ < text_.size()) {
                Fail("text after the closing \"]\"");
            }
        } catch (const Fault& fault) {
            ImportRecord& record = records.emplace_back(line_);
            record.error = fault.what;
        }
    }

private:
    [[noreturn]] void Fail(std::string what) { throw Fault{std::move(what)}; }

    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void Expect(char c) {
        if (Peek() != c) {
            Fail(std::string("expected \"") + c + "\"" +
                 (at_ < text_.size() ? "" : " before the end of the text"));
        }
        ++at_;
    }

    void SkipBlanks() {
        while (at_ < text_.size() && (IsBlank(text_[at_]) || IsLineBreak(text_[at_]))) {
            line_ += text_[at_] == '\n' ? 1 : 0;
            ++at_;
        }
    }

    // The items of an array or object, its opening bracket read, up to `close`: each read by
    // `item` between blanks, the items separated by commas.
    template <typename Item>
    void ReadItems(char close, Item&& item) {
        SkipBlanks();
        if (Peek() == close) {
            ++at_;
            return;
        }
        for (;;) {
            SkipBlanks();
            item();
            SkipBlanks();
            if (Peek() != ',') {
                Expect(close);
                return;
            }
            ++at_;
        }
    }

    // An object's key and its colon, up to the value.
    std::string ReadKey() {
        std::string key = ReadString();
        SkipBlanks();
        Expect(':');
        SkipBlanks();
        return key;
    }

    unsigned ReadHex4() {
        unsigned value = 0;
        for (int k = 0; k < 4; ++k) {
            const int digit = at_ < text_.size() ? HexDigitValue(text_[at_]) : -1;
            if (digit < 0) {
                Fail("a \\u escape needs four hex digits");
            }
            value = value * 16 + static_cast<unsigned>(digit);
            ++at_;
        }
        return value;
    }

    std::string ReadString() {
        Expect('"');
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) {
                Fail("a string is never closed");
            }
            const char c = text_[at_++];
            if (c == '"') {
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a control character inside a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            AppendEscape(out);
        }
    }

    // A \\u escape's character; a pair of them for one beyond the first plane.
    char32_t ReadUnicodeEscape() {
        const char32_t code = ReadHex4();
        if (code >= 0xD800 && code <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            const unsigned low = ReadHex4();
            if (low < 0xDC00 || low > 0xDFFF) {
                Fail("a \\u escape of half a character");
            }
            return 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code >= 0xD800 && code <= 0xDFFF) {
            Fail("a \\u escape of half a character");
        }
        return code;
    }

    // The escape after a backslash, as the character it stands for.
    void AppendEscape(std::string& out) {
        constexpr std::string_view kEscapes = "\"\\/bfnrt";
        constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
        const char escape = at_ < text_.size() ? text_[at_++] : '\0';
        if (escape == 'u') {
            AppendUtf8(out, ReadUnicodeEscape());
        } else if (const std::size_t at = kEscapes.find(escape); at != std::string_view::npos) {
            out += kMeanings[at];
        } else {
            Fail("an unknown escape in a string");
        }
    }

    // Any value that is not kept: checked, then dropped.
    void SkipValue(int depth = 0) {
        if (depth > 64) {
            Fail("values nested too deep");
        }
        SkipBlanks();
        const char c = Peek();
        if (c == '"') {
            ReadString();
        } else if (c == '{' || c == '[') {
            ++at_;
            ReadItems(c == '{' ? '}' : ']', [&] {
                if (c == '{') {
                    ReadKey();
                }
                SkipValue(depth + 1);
            });
        } else {
            const std::size_t end =
                std::min(text_.find_first_not_of("+-.0123456789eEtrufalsn", at_), text_.size());
            const std::string_view word = text_.substr(at_, end - at_);
            at_ = end;
            const bool number =
                !word.empty() && (word[0] == '-' || (word[0] >= '0' && word[0] <= '9'));
            if (!number && word != "true" && word != "false" && word != "null") {
                Fail("expected a value");
            }
        }
    }

    void ReadObject(ImportRecord& record, Rows& records) {
        record.line = line_;
        if (Peek() != '{') {
            Fail("each machine is an object in \"{\" and \"}\"");
        }
        ++at_;
        std::map<std::string, std::string, std::less<>> fields;
        std::string notText;
        ReadItems('}', [&] {
            std::string key = ReadKey();
            if (Peek() == '"') {
                fields[std::move(key)] = ReadString();
                return;
            }
            if (key == "name" || key == "mac" || key == "subnet") {
                notText = key;
            }
            SkipValue();
        });
        auto take = [&](std::string_view name) -> std::optional<std::string> {
            // The escaped form holds the bytes that the JSON string could not.
            if (auto escaped = fields.find(std::string(name) + "_escaped");
                escaped != fields.end()) {
                return UnescapeVisibleText(escaped->second);
            }
            if (auto plain = fields.find(name); plain != fields.end()) {
                return plain->second;
            }
            return std::nullopt;
        };
        std::optional<std::string> name = take("name");
        std::optional<std::string> mac = take("mac");
        if (std::optional<std::string> subnet = take("subnet")) {
            record.subnet = records.Keep(std::move(*subnet));
        }
        if (!notText.empty()) {
            record.error = "\"" + notText + "\" is not a string";
        } else if (!name || !mac) {
            record.error = name ? "no \"mac\"" : "no \"name\"";
        } else {
            record.name = records.Keep(std::move(*name));
            record.mac = records.Keep(std::move(*mac));
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

// One or two hex digits per byte, joined by ":", as ethers(5) writes them; or any notation
// that --mac takes. nullopt for anything else.
std::optional<std::string> EthersMac(std::string_view text) {
    std::vector<std::string_view> bytes;
    for (std::size_t start = 0, colon; start <= text.size(); start = colon + 1) {
        colon = std::min(text.find(':', start), text.size());
        bytes.push_back(text.substr(start, colon - start));
    }
    const std::string digits = IsStrictMacNotation(text) ? RemoveMacSeparators(text) : "";
    if (!digits.empty()) {
        bytes.clear();
        for (std::size_t at = 0; at < digits.size(); at += 2) {
            bytes.push_back(std::string_view(digits).substr(at, 2));
        }
    }
    const auto isByte = [](std::string_view byte) {
        return (byte.size() == 1 || byte.size() == 2) &&
               std::ranges::all_of(byte, [](char c) { return HexDigitValue(c) >= 0; });
    };
    if (bytes.size() != 6 || !std::ranges::all_of(bytes, isByte)) {
        return std::nullopt;
    }
    std::string pairs;
    for (std::string_view byte : bytes) {
        pairs += pairs.empty() ? "" : ":";
        pairs += byte.size() == 1 ? "0" : "";
        pairs += byte;
    }
    return pairs;
}

void ReadEthers(std::string_view text, Rows& records) {
    ForEachLine(text, [&](std::size_t number, std::string_view line) {
        line = line.substr(0, line.find('#'));
        std::vector<std::string_view> fields;
        for (std::size_t begin = line.find_first_not_of(" \t"), end;
             begin != std::string_view::npos; begin = line.find_first_not_of(" \t", end)) {
            end = std::min(line.find_first_of(" \t", begin), line.size());
            fields.push_back(line.substr(begin, end - begin));
        }
        if (fields.empty()) {
            return;
        }
        ImportRecord& record = records.emplace_back(number);
        if (fields.size() != 2) {
            record.error = "needs a MAC and a name, not " + std::to_string(fields.size()) +
                           (fields.size() == 1 ? " field" : " fields");
            return;
        }
        std::optional<std::string> mac = EthersMac(fields[0]);
        record.mac = mac ? records.Keep(std::move(*mac)) : fields[0];
        record.name = fields[1];
    });
}

}  // namespace

RecordWriter::RecordWriter(Format format, std::vector<std::string> fields, Output& output)
    : format_(format), fields_(std::move(fields)), output_(output) {
    if (format_ == Format::kJson) {
        for (const std::string& field : fields_) {
            AppendJsonString(jsonKeys_.emplace_back(), field);
            jsonKeys_.back() += ": ";
        }
    }
}

void RecordWriter::Write(const std::vector<std::string>& row) {
    const std::vector<std::string_view> views(row.begin(), row.end());
    Write(views);
}

void RecordWriter::Write(std::span<const std::string_view> row) {
    // One line, its room kept from row to row: a listing writes a row for every machine.
    std::string& line = line_;
    line.clear();
    switch (format_) {
        case Format::kCsv:
            if (!started_) {
                PrintCsvHeader();
            }
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i > 0) {
                    line += ',';
                }
                AppendCsvText(line, row[i]);
            }
            output_.Print(line);
            break;
        case Format::kJson:
            // The object before goes out with its comma now that another follows.
            if (started_) {
                pending_ += ',';
                output_.Print(pending_);
            } else {
                output_.Print("[");
            }
            line += '{';
            for (std::size_t i = 0; i < row.size() && i < fields_.size(); ++i) {
                if (i > 0) {
                    line += ", ";
                }
                line += jsonKeys_[i];
                if (!AppendJsonString(line, row[i])) {
                    line += ", ";
                    AppendJsonString(line, fields_[i] + "_escaped");
                    line += ": ";
                    AppendJsonString(line, VisibleText(row[i]));
                }
            }
            line += '}';
            pending_.swap(line);
            break;
        default:
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i > 0) {
                    line += '\t';
                }
                AppendVisibleText(line, row[i]);
            }
            // What would make an import take the text for another format is escaped: a first
            // name that starts with U+FEFF (a byte order mark) or, after blanks, with "[" (json).
            if (!started_ && line.starts_with(kUtf8ByteOrderMark)) {
                line.replace(0, kUtf8ByteOrderMark.size(), "\\xEF\\xBB\\xBF");
            }
            if (const std::size_t first = line.find_first_not_of(' ');
                !started_ && first != std::string::npos && line[first] == '[') {
                line.replace(first, 1, "\\x5B");
            }
            output_.Print(line);
            break;
    }
    started_ = true;
}

void RecordWriter::PrintCsvHeader() {
    std::string header;
    for (const std::string& field : fields_) {
        if (!header.empty()) {
            header += ',';
        }
        AppendCsvText(header, field);
    }
    output_.Print(header);
}

void RecordWriter::Finish() {
    if (format_ == Format::kCsv && !started_) {
        PrintCsvHeader();
    } else if (format_ == Format::kJson) {
        output_.Print(started_ ? pending_ + "\n]" : "[]");
    }
    started_ = true;
    pending_.clear();
}

Format DetectFormat(std::string_view text) {
    text = WithoutByteOrderMark(text);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '[') {
        return Format::kJson;
    }
    const std::string_view line = text.substr(0, FindLineBreak(text));
    if (line.find('\t') != std::string_view::npos) {
        return Format::kTsv;
    }
    std::vector<CsvRecord> header = CsvReader(line).Records();
    if (!header.empty() && header.front().error.empty() &&
        ColumnNamed(header.front().fields, "name") && ColumnNamed(header.front().fields, "mac")) {
        return Format::kCsv;
    }
    return Format::kEthers;
}

ImportedMachines ReadImport(std::string_view text, Format format, std::string_view defaultSubnet) {
    text = WithoutByteOrderMark(text);
    // Room for a row in every 16 bytes, more than any real import has: pages that stay
    // untouched cost nothing, and growing would copy every machine read so far.
    Rows rows(text, defaultSubnet, text.size() / 16 + 1);
    switch (format) {
        case Format::kTsv:
            ReadTsv(text, rows);
            break;
        case Format::kCsv:
            ReadCsv(text, rows);
            break;
        case Format::kJson:
            JsonReader(text).Read(rows);
            break;
        case Format::kEthers:
            ReadEthers(text, rows);
            break;
    }
    return std::move(rows).Finish();
}

}  // namespace rousebeam::cli
