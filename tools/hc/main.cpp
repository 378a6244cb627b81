// win16-hc: compiles a help source into a help file for WinHelp (see docs/help-format.md).
//
//   win16-hc [-o file.hlp] source
//
// Errors go to stderr as `source:line: message`; the exit status is 1 when there were any (and no
// output is written), 2 for a wrong command line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "help/format/help_file.h"
#include "help/format/help_source.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::cerr << "usage: win16-hc [-o file.hlp] source\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string source, output;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (arg == "-h" || arg == "--help")
            return Usage();
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else if (source.empty())
            source = arg;
        else
            return Usage();
    }
    if (source.empty()) return Usage();
    if (output.empty()) output = fs::path(source).replace_extension(".hlp").string();

    std::error_code ec;
    auto size = fs::file_size(source, ec);
    if (ec) {
        std::cerr << source << ": cannot read: " << ec.message() << "\n";
        return 1;
    }
    if (size > win16::help::kMaxHelpSourceSize) {
        std::cerr << source << ":1: the source is larger than " << win16::help::kMaxHelpSourceSize
                  << " bytes\n";
        return 1;
    }
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        std::cerr << source << ": cannot read\n";
        return 1;
    }

    win16::help::HelpCompile compiled = win16::help::CompileHelpSource(text.str());
    for (const auto& e : compiled.errors)
        std::cerr << source << ":" << e.line << ": " << e.message << "\n";
    if (!compiled.document) return 1;

    std::vector<std::uint8_t> bytes = win16::help::WriteHelpFile(*compiled.document);
    if (bytes.size() > win16::help::kMaxHelpFileSize) {
        std::cerr << source << ":1: the help file would be larger than " << win16::help::kMaxHelpFileSize
                  << " bytes\n";
        return 1;
    }
    // Written beside the target and renamed, so a failed build never leaves half a file.
    fs::path target(output);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << output << ": cannot write\n";
            fs::remove(temporary, ec);
            return 1;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        std::cerr << output << ": cannot write: " << ec.message() << "\n";
        fs::remove(temporary, ec);
        return 1;
    }
    return 0;
}
