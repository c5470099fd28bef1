// Assembly of the output file: the five temporary streams joined byte for
// byte into NAME.cpp, which is replaced only once it is complete, together
// with NAME.htp; then the temporary files are removed and the run ends with
// status 0.
#pragma once

namespace driver {

[[noreturn]] void assemble_output();

}  // namespace driver
