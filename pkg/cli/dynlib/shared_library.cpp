#include "pkg/cli/dynlib/shared_library.h"

#include <fmt/format.h>

namespace vrn::dynlib {
namespace {

std::string LastDlError() {
  const char* message = dlerror();
  return message != nullptr ? message : "unknown error";
}

}  // namespace

Result<SharedLibrary> SharedLibrary::Open(const char* file, std::string what) {
  // Lazily bound: the functions taken are found by dlsym in any case, and
  // binding all that the library's own dependencies export up front costs
  // more than a short command's whole run of them.
  void* handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return Fail("cannot load {}: {}", what, LastDlError());
  return SharedLibrary(handle, std::move(what));
}

Error SharedLibrary::LoadError() const {
  return Error(fmt::format("cannot load {}: {}", what_, LastDlError()));
}

void SharedLibrary::Close() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace vrn::dynlib
