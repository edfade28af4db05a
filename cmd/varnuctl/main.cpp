// Entry of varnuctl: streams, the factory, the command tree, and the one
// place that prints a failing command's error. Unlike vrn it reads no
// environment, has no global flags and no configuration loader.

#include <string>
#include <vector>

#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/varnuctl/root/root.h"

int main(int argc, char** argv) {
  using namespace vrn;
  auto streams = iostreams::IOStreams::System();
  streams->ApplyColorProfile();

  cmdutil::Factory factory{streams, "", nullptr};
  auto root = varnuctl::root::NewCmdRoot(factory);
  root->SetOut(streams->Out());

  auto status = root->Execute(std::vector<std::string>(argv + 1, argv + argc));
  streams->Out().flush();
  if (!status) {
    streams->ErrOut() << "Error: " << status.error().message() << "\n";
    streams->ErrOut().flush();
    return 1;
  }
  streams->ErrOut().flush();
  return 0;
}
