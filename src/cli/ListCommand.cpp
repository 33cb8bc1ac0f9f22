#include "cli/ListCommand.h"

#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/Formats.h"
#include "machines/IniFile.h"
#include "machines/ListEncoding.h"
#include "machines/MachineKeys.h"

namespace rousebeam::cli {

int PrintMachines(const Options& options, const MachineListFiles& list, Output& output) {
    // Row by row as the list is read, in large writes: a listing holds no more than a row.
    output.StartBuffering();
    RecordWriter writer(options.format.value_or(Format::kTsv), {"name", "mac", "subnet"}, output);
    std::string shown[3];  // for texts in code page 1252
    CommandStore(list).ForEachSection({kMacKey, kSubnetKey}, [&](const SectionValues& section) {
        std::string_view row[3] = {section.name, section.values[0], section.values[1]};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!IsUtf8(row[i])) {
                row[i] = shown[i] = ShownText(row[i]);
            }
        }
        writer.Write(row);
    });
    writer.Finish();
    output.Flush();
    return 0;
}

}  // namespace rousebeam::cli
