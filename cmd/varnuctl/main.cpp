// Entry of varnuctl: streams, the factory and the command tree, run by the
// entry shared with vrn. Unlike vrn it reads no environment, has no global
// flags and no configuration loader; it carries the same stamped version.

#include <string>
#include <vector>

#include "pkg/cmd/entry/entry.h"
#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/varnuctl/root/root.h"

#ifndef VRN_VERSION
#define VRN_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  using namespace vrn;
  entry::OpenClosedStandardDescriptors();
  auto streams = iostreams::IOStreams::System();
  streams->ApplyColorProfile();

  cmdutil::Factory factory{streams, VRN_VERSION, nullptr};
  auto root = varnuctl::root::NewCmdRoot(factory);
  return entry::Run(*root, *streams, std::vector<std::string>(argv + 1, argv + argc));
}
