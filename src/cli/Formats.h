#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Options.h"
#include "cli/Output.h"
#include "machines/MachineEdits.h"

namespace rousebeam::cli {

// Rows of texts under field names, printed for scripts. tsv: each field as VisibleText, joined
// by tabs, no header. csv: a header row of the field names, then the rows, RFC 4180 quoting
// (AppendCsvText). json: one array of objects, a field's text as a JSON string, and a text
// that is not UTF-8 also escaped in a second field named with "_escaped".
class RecordWriter {
public:
    RecordWriter(Format format, std::vector<std::string> fields, Output& output);
    void Write(const std::vector<std::string>& row);
    void Write(std::span<const std::string_view> row);
    // Ends the document (json's closing bracket); the writer takes no rows after it.
    void Finish();

private:
    Format format_;
    std::vector<std::string> fields_;
    std::vector<std::string> jsonKeys_;  // json: each field's name as a key, with its colon
    Output& output_;
    void PrintCsvHeader();

    bool started_ = false;
    std::string pending_;  // the last json object, printed with its comma later
    std::string line_;
};

// The format of an import, from its content: json when the first character that is not blank
// is "[", tsv when the first line holds a tab, csv when the first line is a header naming
// "name" and "mac", else ethers.
Format DetectFormat(std::string_view text);

// A row that cannot be taken, and why.
struct RowFault {
    std::size_t line;
    std::string reason;
};

// The machines of an import in their order, or the faults of the rows that cannot be saved (a
// bad MAC, an empty name or subnet, a line break, a broken row). A fault of the whole text (a
// json syntax error, a csv header without "name" or "mac") is a fault of the line it shows on.
// The machines' texts view the text read and the default subnet where they stand there as
// they are, so that a large import copies none of them; texts holds the others.
struct ImportedMachines {
    std::vector<MachineEdit> machines;
    std::vector<RowFault> faults;
    std::deque<std::string> texts;  // a deque: its texts stay in place as more are added
};

// Reads an import in the format; rows without a subnet take defaultSubnet, or are faults when
// it is empty. An ethers MAC is brought to six pairs joined by ":" where its bytes are one or
// two hex digits. The text and defaultSubnet must outlive the machines, which view them.
ImportedMachines ReadImport(std::string_view text, Format format, std::string_view defaultSubnet);
ImportedMachines ReadImport(std::string&& text, Format format,
                            std::string_view defaultSubnet) = delete;

}  // namespace rousebeam::cli
