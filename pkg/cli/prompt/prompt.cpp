#include "pkg/cli/prompt/prompt.h"

namespace vrn::prompt {

Error AbortedError() { return Error("user aborted", std::string(kAbortedKind)); }

}  // namespace vrn::prompt
