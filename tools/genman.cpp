// Writes the manual pages of vrn or varnuctl into a folder at build time:
// genman <vrn|varnuctl> <folder>. The folder is emptied first, so that no
// page outlives its command.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/root/root.h"
#include "pkg/varnuctl/root/root.h"
#include "pkg/version/version.h"
#include "tools/manpage/manpage.h"
#include "tools/program_sections.h"

int main(int argc, char** argv) {
  using namespace vrn;
  if (argc != 3 || (std::string_view(argv[1]) != "vrn" && std::string_view(argv[1]) != "varnuctl")) {
    std::cerr << "usage: genman <vrn|varnuctl> <folder>\n";
    return 2;
  }
  const std::string_view program = argv[1];
  const std::filesystem::path dir = argv[2];

  cmdutil::Factory factory{iostreams::IOStreams::Test(), "unknown", nullptr};
  const bool vrn = program == "vrn";
  auto root = vrn ? cmd::root::NewCmdRoot(factory) : varnuctl::root::NewCmdRoot(factory);
  auto pages =
      manpage::Pages(*root, version::GetBuildInfo().Version, vrn ? genman::VrnSections() : genman::VarnuctlSections());

  std::error_code error;
  std::filesystem::remove_all(dir, error);
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "genman: cannot create " << dir << ": " << error.message() << "\n";
    return 1;
  }
  for (const auto& page : pages) {
    const auto path = dir / (page.name + ".1");
    std::ofstream out(path, std::ios::binary);
    out << page.text;
    out.close();
    if (!out) {
      std::cerr << "genman: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
